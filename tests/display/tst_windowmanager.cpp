// The windows under a real window manager: run by with-openbox on an X
// server of its own (1920x1080) with openbox drawing the frames. A window's
// place is its frame's top-left, as the settings file keeps it; the console
// is never buried under the board, zoomed or full screen.
#include "DisplayFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

namespace {

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QPoint frameAt(QWidget &w) { return w.frameGeometry().topLeft(); }

QString text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Waits until both windows are shown and framed and have stopped moving
// (the window manager answers each move and resize some time later).
bool settled(UiFixture &ui)
{
    if (!QTest::qWaitForWindowExposed(&ui.ctl()) || !QTest::qWaitForWindowExposed(&ui.board())) return false;
    QElapsedTimer clock;
    clock.start();
    QRect ctl = ui.ctl().frameGeometry(), board = ui.board().frameGeometry();
    qint64 still = clock.elapsed();
    while (clock.elapsed() < 10000) {
        QTest::qWait(50);
        const QRect nowCtl = ui.ctl().frameGeometry(), nowBoard = ui.board().frameGeometry();
        if (nowCtl != ctl || nowBoard != board) {
            ctl = nowCtl;
            board = nowBoard;
            still = clock.elapsed();
        } else if (clock.elapsed() - still >= 400) {
            return true;
        }
    }
    return false;
}

void confirmedExit(UiFixture &ui)
{
    ui.ctl().confirmExit = [] { return true; };
    QVERIFY(ui.ctl().close());
}

QPoint savedConsole(UiFixture &ui)
{
    return QPoint(ui.ctx.settings().console.leftTwips, ui.ctx.settings().console.topTwips);
}
QPoint savedBoard(UiFixture &ui)
{
    return QPoint(ui.ctx.settings().board.leftTwips, ui.ctx.settings().board.topTwips);
}

// What the screen shows where w's inside is, against what w draws: equal
// when nothing covers w.
bool seenWhole(QWidget &w)
{
    const QRect inside(w.mapToGlobal(QPoint(0, 0)), w.size());
    const QImage screen = QGuiApplication::primaryScreen()
                              ->grabWindow(0, inside.x(), inside.y(), inside.width(), inside.height())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QImage own = shot(w);
    const QString difference = firstDifference(screen, own);
    if (!difference.isEmpty())
        qWarning() << w.objectName() << "at" << text(inside) << "differs on screen" << difference;
    return difference.isEmpty();
}

bool haveXdotool() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

// A left-button drag by the real pointer, as the window manager sees it.
bool drag(QPoint from, QPoint to)
{
    // A pause after the press: the board asks the window manager to move it,
    // and the window manager takes the pointer from where it is when it
    // reads that request, so a pointer already on its way (a loaded
    // machine) would leave the board short by the way it had gone.
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                     QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                     QStringLiteral("sleep"), QStringLiteral("0.3")};
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        args << QStringLiteral("sleep") << QStringLiteral("0.03") << QStringLiteral("mousemove")
             << QStringLiteral("--sync") << QString::number(p.x()) << QString::number(p.y());
    }
    args << QStringLiteral("sleep") << QStringLiteral("0.1") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    // Events keep coming to the windows meanwhile.
    QElapsedTimer clock;
    clock.start();
    while (!xdotool.waitForFinished(20) && clock.elapsed() < 10000) QApplication::processEvents();
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
                 "run by tests/display/with-openbox, on an X server with openbox");
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080));
    }

    // Without a settings file the board's frame is at the screen's top-left
    // and the console's at its bottom-right; ten starts and exits later both
    // are still there, to the pixel, and so is what the file says.
    void startAndExitKeepThePlaces()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("FB2400.in4"));
        QPoint console, board;
        {
            UiFixture ui(file);
            QVERIFY(settled(ui));
            const QRect frame = ui.ctl().frameGeometry();
            QVERIFY2(frame.size() != ui.ctl().size(), "openbox frames the console");
            QCOMPARE(frame.bottomRight(), available().bottomRight());
            QCOMPARE(frameAt(ui.board()), available().topLeft());
            console = frame.topLeft();
            board = frameAt(ui.board());
            confirmedExit(ui);
            QCOMPARE(savedConsole(ui), console * 15);
            QCOMPARE(savedBoard(ui), board * 15);
        }
        for (int cycle = 1; cycle <= 10; ++cycle) {
            UiFixture ui(file);
            QVERIFY(settled(ui));
            QCOMPARE(frameAt(ui.ctl()), console);
            QCOMPARE(frameAt(ui.board()), board);
            confirmedExit(ui);
            QCOMPARE(savedConsole(ui), console * 15);
            QCOMPARE(savedBoard(ui), board * 15);
        }
    }

    // Each window dragged with the mouse (the console by its title bar, the
    // board by its background) starts again where it was left.
    void draggedWindowsComeBack()
    {
        if (!haveXdotool())
            QSKIP("xdotool is not installed (scripts/install-deps installs it)");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("FB2400.in4"));
        QPoint console, board;
        {
            UiFixture ui(file);
            QVERIFY(settled(ui));
            const QRect frame = ui.ctl().frameGeometry();
            const QPoint title(frame.center().x(), (frame.top() + ui.ctl().geometry().top()) / 2);
            QVERIFY(drag(title, title - QPoint(700, 400)));
            const QPoint background = ui.board().mapToGlobal(QPoint(90, 120));
            QVERIFY(drag(background, background + QPoint(150, 500)));
            QVERIFY(settled(ui));
            console = frameAt(ui.ctl());
            board = frameAt(ui.board());
            QCOMPARE(console, frame.topLeft() - QPoint(700, 400));
            QCOMPARE(board, QPoint(150, 500));
            confirmedExit(ui);
        }
        UiFixture ui(file);
        QVERIFY(settled(ui));
        QCOMPARE(frameAt(ui.ctl()), console);
        QCOMPARE(frameAt(ui.board()), board);
    }

    // At every zoom the screen holds the console stays whole on the screen
    // and uncovered; 400 % (2072 px wide) is offered disabled and skipped.
    void zoomLeavesTheConsoleClear_data()
    {
        QTest::addColumn<QPoint>("consoleAt");
        QTest::newRow("console at the bottom-right") << QPoint(-1, -1);
        QTest::newRow("console where the board grows") << QPoint(400, 150);
    }
    void zoomLeavesTheConsoleClear()
    {
        QFETCH(QPoint, consoleAt);
        UiFixture ui;
        showSomething(ui);
        QVERIFY(settled(ui));
        if (consoleAt.x() >= 0) {
            ui.ctl().move(consoleAt);
            QVERIFY(settled(ui));
        }
        ui.board().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ui.board()));
        BoardPresenter &presenter = ui.ctx.presenter();
        for (int zoom : {150, 200, 300, 300}) {
            QTest::keyClick(&ui.board(), Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(presenter.zoom(), zoom);
            QVERIFY(settled(ui));
            const QRect ctl = ui.ctl().frameGeometry(), board = ui.board().frameGeometry();
            QVERIFY2(available().contains(board), qPrintable(text(board)));
            QVERIFY2(available().contains(ctl), qPrintable(text(ctl)));
            QVERIFY2(!ctl.intersects(board), qPrintable(text(ctl) + QStringLiteral(" on ") + text(board)));
            QVERIFY(seenWhole(ui.ctl()));
        }
        QStringList offered;
        presenter.runMenu = [&offered](QMenu &menu, QPoint) {
            for (QAction *a : menu.findChild<QMenu *>(QStringLiteral("ZoomMenu"))->actions())
                if (a->isEnabled()) offered << a->objectName();
            return menu.findChild<QAction *>(QStringLiteral("Zoom400"));
        };
        presenter.showContextMenu(ui.board().mapToGlobal(QPoint(20, 20)));
        QCOMPARE(offered, QStringList({QStringLiteral("Zoom100"), QStringLiteral("Zoom150"), QStringLiteral("Zoom200"),
                                       QStringLiteral("Zoom300")}));
        QCOMPARE(presenter.zoom(), 300);
    }

    // In full screen the console stays in front of the board, also once
    // the board has been clicked.
    void fullScreenKeepsTheConsoleInFront()
    {
        UiFixture ui;
        showSomething(ui);
        QVERIFY(settled(ui));
        Form1 &board = ui.board();
        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QTest::keyClick(&board, Qt::Key_F11);
        QVERIFY(ui.ctx.presenter().isFullScreen());
        QTRY_COMPARE(board.frameGeometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(settled(ui));
        QVERIFY2(available().contains(ui.ctl().frameGeometry()), qPrintable(text(ui.ctl().frameGeometry())));
        QVERIFY(seenWhole(ui.ctl()));

        if (!haveXdotool()) QSKIP("xdotool is not installed (scripts/install-deps installs it)");
        QVERIFY(drag(QPoint(40, 40), QPoint(40, 40))); // a click on the board's black
        QTRY_VERIFY(board.isActiveWindow());
        QVERIFY(settled(ui));
        QVERIFY(seenWhole(ui.ctl()));
        QTest::keyClick(&board, Qt::Key_Escape);
        QTRY_COMPARE(board.size(), QSize(518, 240));
    }
};

QTEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
