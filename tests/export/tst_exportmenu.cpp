// The board's context-menu entries that take the route elsewhere, worked
// as a user does: a right click, the entry, the print dialog answered.
#include "UiFixture.h"

#include "app/ExportMenu.h"
#include "board/BoardPresenter.h"
#include "options/ModalDriver.h"

#include <QAction>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QComboBox>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Opens the board's context menu and chooses the entry of that text, which
// the menu then triggers.
void chooseEntry(UiFixture &ui, const QString &text)
{
    // The presenter calls runMenu in place of showing a popup, so no menu loop ever blocks the
    // test. The text is captured by value because the function stays installed in the presenter
    // after chooseEntry has returned.
    ui.ctx.presenter().runMenu = [text](QMenu &menu, QPoint) -> QAction * {
        for (QAction *a : menu.actions())
            if (a->text() == text) {
                // A real popup triggers the chosen action itself; here that has to be done by
                // hand, and the entry's handler runs inside this call.
                a->trigger();
                return a;
            }
        // An entry that isn't found triggers nothing and is not reported here; the caller notices
        // it by the missing message, file or export.
        return nullptr;
    };
    const QPoint pos(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, ui.board().mapToGlobal(pos));
    // The event goes to the innermost child at that point, as a real right click would, and Qt
    // hands it on to the parents while it is ignored. childAt gives null where the board has no
    // child.
    QWidget *under = ui.board().childAt(pos);
    QApplication::sendEvent(under ? under : &ui.board(), &event);
}

// Returns the text pdftotext writes to standard output ("-"). If the tool can't be started or
// takes over 30 s the result is empty, so the callers' contains checks fail.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Points the menu at the boardshot program named by the build. The video tests call this before
// choosing the entry, so that the export starts that program.
ExportMenu &exportMenu(UiFixture &ui)
{
    auto *menu = ui.board().findChild<ExportMenu *>();
    if (menu) menu->boardshotProgram = QStringLiteral(BOARDSHOT_TOOL);
    return *menu;
}

// The video's length in seconds, as ffprobe reads it.
double videoSeconds(const QString &path)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"ffprobe"_s),
            {u"-v"_s, u"error"_s, u"-show_entries"_s, u"format=duration"_s, u"-of"_s, u"csv=p=0"_s, path});
    return p.waitForFinished(30000) ? p.readAllStandardOutput().trimmed().toDouble() : -1;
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
        // Answers in place of the print dialog: keeps the layout the printer came with before
        // changing anything, sends the output to a PDF and returns true for "accepted".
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
        // Would accept the dialog if it were ever asked, so a wrongly started print isn't hidden
        // by a refusal.
        menu->askPrinter = [&](QPrinter &, QWidget *) { return asked = true; };
        chooseEntry(ui, u"運賃表を印刷..."_s);
        QVERIFY(!asked);
        QCOMPARE(ui.messages.size(), 1);
    }

    // Printing needs its module: without it the message box says so and no
    // dialog is shown.
    void withoutThePrintModuleSaysSo()
    {
        UiFixture ui;
        // With a route loaded, the one message expected below can't be the one about a missing
        // route.
        ui.writeRoute(7, UiFixture::route(4));
        ui.setRoute(u"7"_s);
        auto *menu = ui.board().findChild<ExportMenu *>();
        QVERIFY(menu);
        menu->printModule = u"lumika_no_such_module"_s;
        bool asked = false;
        menu->askPrinter = [&](QPrinter &, QWidget *) { return asked = true; };
        chooseEntry(ui, u"運賃表を印刷..."_s);
        QVERIFY(!asked);
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages[0].startsWith(u"印刷できません。\n"_s) && ui.messages[0].contains(u"lumika_no_such_module"_s),
                 qPrintable(ui.messages[0]));
    }

    // The route set is written while the user goes on stepping the board.
    void videoOfTheLoadedRouteWhileTheBoardIsUsed()
    {
        UiFixture ui;
        ui.writeRoute(7, UiFixture::route(4));
        ui.setRoute(u"7"_s);
        ExportMenu &menu = exportMenu(ui);
        const QString out = ui.dir.filePath(u"route 7.mp4"_s);
        VideoChoice offered;
        menu.askVideo = [&](QWidget *, const VideoChoice &initial) {
            offered = initial;
            VideoChoice c;
            c.path = out;
            // Two dwells for four stops: the last one holds for the remaining stops, so 1000 + 3 ×
            // 500 = 2500 ms.
            c.dwellMs = {1000, 500};
            return std::optional<VideoChoice>(c);
        };
        // The spy is made before the export starts, since it records only signals sent after its
        // creation.
        QSignalSpy finished(&menu, &ExportMenu::videoFinished);
        chooseEntry(ui, u"動画として書き出し..."_s);
        QVERIFY(menu.isExporting());
        QCOMPARE(offered.zoom, 100); // the board's own
        // Steps the live board in the middle of the export; the full length checked at the end
        // shows that this did not disturb the video.
        ui.step(1);
        QCOMPARE(ui.ctx.route().CurIndex, 1);
        QVERIFY(finished.wait(120000));
        QCOMPARE(finished.first().first().toBool(), true);
        QCOMPARE(ui.messages, QStringList());
        QVERIFY(std::abs(videoSeconds(out) - 2.5) < 0.05); // 1 s, then 0.5 s for each stop after
    }

    void cancelLeavesNoFile()
    {
        UiFixture ui;
        ui.writeRoute(7, UiFixture::route(4));
        ui.setRoute(u"7"_s);
        ExportMenu &menu = exportMenu(ui);
        const QString out = ui.dir.filePath(u"cancelled.mp4"_s);
        menu.askVideo = [&](QWidget *, const VideoChoice &) {
            VideoChoice c;
            c.path = out;
            return std::optional<VideoChoice>(c);
        };
        QSignalSpy finished(&menu, &ExportMenu::videoFinished);
        chooseEntry(ui, u"動画として書き出し..."_s);
        auto *progress = ui.board().findChild<QProgressDialog *>(u"VideoProgress"_s);
        QVERIFY(progress);
        // Waits for real progress, so that the cancel meets an export at work and not one still
        // starting.
        QTRY_VERIFY_WITH_TIMEOUT(progress->value() > 0, 60000);
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.first().first().toBool(), false);
        QCOMPARE(ui.messages, QStringList()); // a cancel is no failure
        // The trailing * and QDir::Hidden also catch leftovers such as x.mp4.part or .x.mp4, not
        // just the finished file.
        QCOMPARE(QDir(ui.dir.path()).entryList({u"*.mp4*"_s}, QDir::Files | QDir::Hidden), QStringList());
    }

    void aFailureIsSaid()
    {
        UiFixture ui;
        ui.writeRoute(7, UiFixture::route(4));
        ui.setRoute(u"7"_s);
        ExportMenu &menu = exportMenu(ui);
        menu.askVideo = [&](QWidget *, const VideoChoice &) {
            VideoChoice c;
            // The folder is never created, so the output can't be opened.
            c.path = ui.dir.filePath(u"no folder/x.mp4"_s);
            c.dwellMs = {100};
            return std::optional<VideoChoice>(c);
        };
        QSignalSpy finished(&menu, &ExportMenu::videoFinished);
        chooseEntry(ui, u"動画として書き出し..."_s);
        QVERIFY(finished.wait(60000));
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages[0].startsWith(u"動画を書き出せませんでした。"_s), qPrintable(ui.messages[0]));
        QVERIFY2(ui.messages[0].contains(u"書き込めません"_s), qPrintable(ui.messages[0]));
    }

    void dwellTimes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ms");
        QTest::newRow("one") << u"10"_s << QList<int>{10000};
        // Mixes the ASCII comma with the Japanese one, and a fraction: 12.5 s becomes 12500 ms.
        QTest::newRow("list") << u"10, 8、12.5"_s << QList<int>{10000, 8000, 12500};
        // An empty list stands for text that is refused; zero is refused although it is a number.
        QTest::newRow("zero") << u"0"_s << QList<int>{};
        QTest::newRow("word") << u"ten"_s << QList<int>{};
        QTest::newRow("empty") << u" "_s << QList<int>{};
    }
    void dwellTimes()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ms);
        QCOMPARE(dwellFromText(text).value_or(QList<int>{}), ms);
    }

    // The dialog as the user fills it in: shown with the initial choice, and
    // what was chosen comes back; a dwell it cannot read keeps it open.
    void videoDialogGivesWhatWasChosen()
    {
        VideoChoice initial;
        initial.path = u"/tmp/1系統.mp4"_s;
        QString shownPath;
        QStringList warnings;
        // Must be set up before askVideoChoice, which returns only once the dialog has closed.
        whenModal<QDialog>([&](QDialog *d) {
            shownPath = d->findChild<QLineEdit *>(u"VideoFile"_s)->text();
            auto *zoom = d->findChild<QComboBox *>(u"VideoZoom"_s);
            // Chosen by the item's data, not its label, so the wording of the list doesn't matter.
            zoom->setCurrentIndex(zoom->findData(200));
            auto *fps = d->findChild<QComboBox *>(u"VideoFps"_s);
            fps->setCurrentIndex(fps->findData(60));
            d->findChild<QLineEdit *>(u"VideoDwell"_s)->setText(u"nine"_s);
            d->findChild<QCheckBox *>(u"VideoLampTest"_s)->setChecked(true);
            auto *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            // Set up before the click below, because that click doesn't return until the warning
            // box is closed.
            whenModal<QMessageBox>([&, d, ok](QMessageBox *box) {
                warnings << box->text();
                box->accept();
                d->findChild<QLineEdit *>(u"VideoDwell"_s)->setText(u"3, 4"_s);
                // Queued, so that the second OK comes after this callback has returned and not
                // from inside the box's handling.
                QTimer::singleShot(0, ok, &QPushButton::click);
            });
            ok->click();
        });
        const std::optional<VideoChoice> chosen = askVideoChoice(nullptr, initial);
        QCOMPARE(shownPath, initial.path);
        // Exactly one warning: "nine" was refused, and "3, 4" then passed.
        QCOMPARE(warnings.size(), 1);
        QVERIFY(chosen.has_value());
        QCOMPARE(chosen->path, initial.path);
        QCOMPARE(chosen->zoom, 200);
        QCOMPARE(chosen->fps, 60);
        QCOMPARE(chosen->dwellMs, (QList<int>{3000, 4000}));
        QVERIFY(chosen->lampTest);
        // Never touched in the dialog, so it keeps its initial value.
        QVERIFY(!chosen->broadcast);
    }
};

// Widgets and dialogs need a QApplication, which this macro creates; the guiless variant would not
// do.
QTEST_MAIN(TestExportMenu)
#include "tst_exportmenu.moc"
