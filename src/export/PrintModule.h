#pragma once
// Printing on paper: the printer and the print dialog of Qt Print Support,
// in the print module (lumika_print, PrintModule.cpp), the only code of the
// program that links Qt Print Support. It is loaded when the user prints,
// so that a start never maps it (see sound/ModuleLoader.h). The module knows
// no fare table: the caller draws the pages.
#include <QPageLayout>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace printing {

struct Job {
    QPageLayout layout; // the paper size and orientation offered
    QString docName;
    QString dialogTitle;
    QWidget *owner = nullptr;
    // Asks where to print, on a high-resolution printer set up from the
    // fields above; false when the user cancels. Empty: Qt's print dialog.
    std::function<bool(QPrinter &printer, QWidget *owner)> ask;
    // Draws the pages on the printer chosen; false when it cannot be painted on.
    std::function<bool(QPagedPaintDevice &device)> draw;
};

enum class Result { Printed, Cancelled, Failed };

// The module's one export, by this name.
inline constexpr char kPrintModule[] = "lumika_print";
inline constexpr char kPrintEntry[] = "lumika_print_v1";
using PrintEntry = Result (*)(const Job &job);

} // namespace printing
