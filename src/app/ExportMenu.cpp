#include "app/ExportMenu.h"

#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "export/FarePrint.h"

#include <QAction>
#include <QDate>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const QString kPrintEntry = QStringLiteral("運賃表を印刷...");
const QString kNoRoute = QStringLiteral("系統が設定されていません。系統を設定してから印刷して下さい。");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。プリンターまたは出力先を確かめて下さい。");

} // namespace

ExportMenu::ExportMenu(AppContext &ctx) : QObject(&ctx.form1()), ctx_(ctx)
{
    setObjectName(QStringLiteral("ExportMenu"));
    askPrinter = [](QPrinter &printer, QWidget *owner) {
        QPrintDialog dialog(&printer, owner);
        dialog.setWindowTitle(kPrintEntry.chopped(3));
        return dialog.exec() == QDialog::Accepted;
    };
    auto *print = new QAction(kPrintEntry, this);
    connect(print, &QAction::triggered, this, &ExportMenu::printFareTable);
    ctx.presenter().addMenuAction(print);
}

void ExportMenu::printFareTable()
{
    const int count = ctx_.route.RecordCount;
    if (count < 1) {
        ctx_.messageBox(kNoRoute, false);
        return;
    }
    std::vector<hy3::Record> records;
    for (int r = 1; r <= count; ++r) records.push_back(ctx_.table.row(r));
    const faresheet::Grid grid = faresheet::gridOf(records);
    QPrinter printer(QPrinter::HighResolution);
    const QPageLayout layout = fareprint::bestLayout(grid, QPageSize::A4);
    printer.setPageSize(layout.pageSize());
    printer.setPageOrientation(layout.orientation());
    printer.setDocName(QStringLiteral("%1系統 運賃表").arg(ctx_.route.RouteNo));
    if (!askPrinter(printer, &ctx_.form1())) return;
    if (!fareprint::printGrid(printer, grid, {ctx_.route.RouteNo, QDate::currentDate()}))
        ctx_.messageBox(kPrintFailed, true);
}
