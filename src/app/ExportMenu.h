#pragma once
// The entries of the board's context menu that take the route elsewhere:
// the fare table on paper. The menu's object lives as the board's child.
#include <QObject>
#include <functional>

class AppContext;
class QPrinter;
class QWidget;

class ExportMenu : public QObject {
    Q_OBJECT
public:
    // Adds the entries to the board's context menu (from start-up, once the
    // board's presenter is made).
    explicit ExportMenu(AppContext &ctx);

    // 「運賃表を印刷...」: the loaded route's fare table through the print
    // dialog (a printer, or a PDF file).
    void printFareTable();

    // Shows the print dialog for the printer; false when cancelled. Tests
    // replace it.
    std::function<bool(QPrinter &printer, QWidget *owner)> askPrinter;

private:
    AppContext &ctx_;
};
