// The board's context-menu entries that take the route elsewhere, worked
// as a user does: a right click, the entry, the print dialog answered.
#include "UiFixture.h"

#include "app/ExportMenu.h"
#include "board/BoardPresenter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Opens the board's context menu and chooses the entry of that text, which
// the menu then triggers.
void chooseEntry(UiFixture &ui, const QString &text)
{
    ui.ctx.presenter().runMenu = [text](QMenu &menu, QPoint) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text() == text) {
                a->trigger();
                return a;
            }
        return nullptr;
    };
    const QPoint pos(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, ui.board().mapToGlobal(pos));
    QWidget *under = ui.board().childAt(pos);
    QApplication::sendEvent(under ? under : &ui.board(), &event);
}

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

} // namespace

class TestExportMenu : public QObject {
    Q_OBJECT
private slots:
    void printsTheLoadedRoute()
    {
        UiFixture ui;
        ui.writeRoute(7, UiFixture::route(4));
        ui.setRoute(u"7"_s);
        auto *menu = ui.board().findChild<ExportMenu *>();
        QVERIFY(menu);
        const QString pdf = ui.dir.filePath(u"print.pdf"_s);
        QPageLayout offered;
        menu->askPrinter = [&](QPrinter &printer, QWidget *) {
            offered = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        chooseEntry(ui, u"運賃表を印刷..."_s);
        QCOMPARE(offered.pageSize().id(), QPageSize::A4);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(u"7系統"_s), qPrintable(text));
        QVERIFY2(text.contains(u"停留所4"_s), qPrintable(text));
        QVERIFY(ui.messages.isEmpty());
    }

    void withoutARouteSaysSoAndAsksNothing()
    {
        UiFixture ui;
        auto *menu = ui.board().findChild<ExportMenu *>();
        QVERIFY(menu);
        bool asked = false;
        menu->askPrinter = [&](QPrinter &, QWidget *) { return asked = true; };
        chooseEntry(ui, u"運賃表を印刷..."_s);
        QVERIFY(!asked);
        QCOMPARE(ui.messages.size(), 1);
    }
};

QTEST_MAIN(TestExportMenu)
#include "tst_exportmenu.moc"
