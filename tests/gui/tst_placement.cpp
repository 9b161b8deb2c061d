// Windows kept where the user can see them.
#include "gui/ScreenPlacement.h"

#include <QTest>

using namespace placement;

// Checks three placement helpers on plain rectangles, so the screens exist only as lists passed in
// by the tests. For each helper a data slot fills the rows, and the slot of the same name runs
// once per row and compares the returned top-left corner. Frames are given as left, top, width,
// height. The expected corners follow from screen edge minus frame size, so changing a screen or a
// frame size means working out the rows again.
class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void ontoNearestScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // Two screens side by side: 1280x1024 and 1920x1080 to its right.
        QTest::newRow("on a screen: stays") << QRect(100, 100, 300, 200) << QPoint(100, 100);
        // A 50 x 50 corner (300 - 250 by 200 - 150) still lies on the left screen, and that is
        // enough to leave the frame alone.
        QTest::newRow("partly on a screen: stays") << QRect(-250, -150, 300, 200) << QPoint(-250, -150);
        QTest::newRow("across both: stays") << QRect(1200, 10, 300, 200) << QPoint(1200, 10);
        QTest::newRow("far left: left screen's edge") << QRect(-5000, 300, 300, 200) << QPoint(0, 300);
        // 2900 is the right screen's edge less the frame's width, 1280 + 1920 - 300; the height
        // 300 already fits and is kept.
        QTest::newRow("far right: right screen's edge") << QRect(9000, 300, 300, 200) << QPoint(2900, 300);
        QTest::newRow("below the left screen") << QRect(500, 1500, 300, 200) << QPoint(500, 824);
        QTest::newRow("below the taller right screen's reach") << QRect(2000, 1500, 300, 200) << QPoint(2000, 880);
        QTest::newRow("above both, nearer the right") << QRect(3000, -900, 300, 200) << QPoint(2900, 0);
        // Lining up the right edges would give 1280 - 1400 = -120, so the left and top edges win
        // when the frame is too large.
        QTest::newRow("larger than the screen: its top-left") << QRect(-9000, 0, 1400, 1100) << QPoint(0, 0);
    }
    void ontoNearestScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, topLeft);
        const QList<QRect> screens{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
        QCOMPARE(placement::ontoNearestScreen(frame, screens), topLeft);
    }

    // With an empty list there is nothing to move towards, so the frame's own corner comes back,
    // even a far-off one.
    void noScreensLeavesTheFrame()
    {
        QCOMPARE(placement::ontoNearestScreen(QRect(-7000, 5, 10, 10), {}), QPoint(-7000, 5));
    }

    void keptInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits") << QRect(100, 50, 600, 200) << QPoint(100, 50);
        QTest::newRow("ends on the edge") << QRect(680, 50, 600, 200) << QPoint(680, 50);
        // The frame would end at 927 + 600 = 1527, past 1280, so it moves left to 1280 - 600 =
        // 680.
        QTest::newRow("passes the edge") << QRect(927, 50, 600, 200) << QPoint(680, 50);
        QTest::newRow("wider than the screen") << QRect(927, 50, 1500, 200) << QPoint(0, 50);
        QTest::newRow("passes the bottom too") << QRect(927, 900, 600, 200) << QPoint(680, 824);
        // Only passing the right or bottom edge moves a frame; one that starts left of the screen
        // keeps its -100.
        QTest::newRow("left of the screen stays") << QRect(-100, 50, 600, 200) << QPoint(-100, 50);
    }
    void keptInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(placement::keptInside(frame, QRect(0, 0, 1280, 1024)), topLeft);
    }

    // The console beside the grown board: 1920x1080 alone, or 1280x1024 with
    // 1920x1080 to its right. The console's frame is 355x194.
    void clearOfBoard_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("board");
        QTest::addColumn<QPoint>("consoleAt");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<bool>("overBoard");
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
        QTest::newRow("clear and whole: stays") << one << QRect(0, 0, 1554, 720) << QPoint(1565, 886)
                                                << QPoint(1565, 886) << false;
        // The console spans 600 to 955 across and 300 to 494 down. Going 180 down clears the
        // board; going right would take 436, and above it there is no room.
        QTest::newRow("under 200 %: just below it") << one << QRect(0, 0, 1036, 480) << QPoint(600, 300)
                                                    << QPoint(600, 480) << false;
        QTest::newRow("under 300 %, nearer its right edge than its foot")
            << one << QRect(0, 0, 1554, 720) << QPoint(1300, 100) << QPoint(1554, 100) << false;
        // The board reaches the screen's foot, and to its right 1654 + 355 passes 1920. Above it
        // the console fits at 500 - 194 = 306.
        QTest::newRow("no room below: above it") << one << QRect(100, 500, 1554, 580) << QPoint(300, 700)
                                                 << QPoint(300, 306) << false;
        QTest::newRow("partly off the screen: back on it") << one << QRect(0, 0, 518, 240) << QPoint(1800, 900)
                                                           << QPoint(1565, 886) << false;
        QTest::newRow("the board's screen full: the other screen") << two << QRect(0, 0, 1280, 1024)
                                                                    << QPoint(900, 800) << QPoint(1280, 800) << false;
        // The console is still brought wholly onto the screen, at 1920 - 355 and 1080 - 194, and
        // the flag reports the overlap.
        QTest::newRow("nowhere clear: over the board, on its screen")
            << one << QRect(0, 0, 1920, 1080) << QPoint(1800, 1000) << QPoint(1565, 886) << true;
    }
    void clearOfBoard()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, board);
        QFETCH(QPoint, consoleAt);
        QFETCH(QPoint, topLeft);
        QFETCH(bool, overBoard);
        const ConsolePlace place = placement::clearOfBoard(QRect(consoleAt, QSize(355, 194)), board, screens);
        QCOMPARE(place.topLeft, topLeft);
        QCOMPARE(place.overBoard, overBoard);
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
