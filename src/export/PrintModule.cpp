// The print module: a printer, asked for by the print dialog, drawn on by
// the caller (see PrintModule.h).
#include "export/PrintModule.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT printing::Result lumika_print_v1(const printing::Job &job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(job.layout.pageSize());
    printer.setPageOrientation(job.layout.orientation());
    printer.setDocName(job.docName);
    bool chosen = false;
    if (job.ask) {
        chosen = job.ask(printer, job.owner);
    } else {
        QPrintDialog dialog(&printer, job.owner);
        dialog.setWindowTitle(job.dialogTitle);
        chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen) return printing::Result::Cancelled;
    return job.draw && job.draw(printer) ? printing::Result::Printed : printing::Result::Failed;
}
