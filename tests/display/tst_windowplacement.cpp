// The windows stay where the user can see them (the offscreen platform is
// started with a 1280x1024 screen and a 1920x1080 one to its right): the
// widened panel stays on its screen, and a window off every screen comes
// back onto the nearest one.
#include "UiFixture.h"

#include <QGuiApplication>
#include <QScreen>

class TestWindowPlacement : public QObject {
    Q_OBJECT

    static QRect leftScreen() { return QGuiApplication::screens().value(0)->availableGeometry(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::screens().size() == 2 && leftScreen() == QRect(0, 0, 1280, 1024),
                 "run with QT_QPA_PLATFORM=offscreen:configfile=data/two-screens.json");
    }

    // At start the narrow panel touches the right edge of the 1280x1024 screen.
    void widenedPanelStaysOnItsScreen()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        const QRect narrow = ctl.frameGeometry();
        QCOMPARE(narrow.right(), leftScreen().right());
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        const QRect wide = ctl.frameGeometry();
        QCOMPARE(wide.width(), narrow.width() + 241);
        QVERIFY2(leftScreen().contains(wide), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(wide.x())
                                                             .arg(wide.y())
                                                             .arg(wide.width())
                                                             .arg(wide.height())));
        QCOMPARE(wide.right(), leftScreen().right());
        QVERIFY(ctl.picSeirikenPrev->isVisible());
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.frameGeometry(), narrow);
    }

    void roomOnTheRightOrMovedMeanwhile()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        // With room on the right the wide form grows there.
        ctl.move(100, 100);
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.pos(), QPoint(100, 100));
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.pos(), QPoint(100, 100));
        // Moved by the user while wide: closing the strip leaves it there.
        ctl.move(1000, 100);
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QVERIFY(leftScreen().contains(ctl.frameGeometry()));
        ctl.move(200, 300);
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.pos(), QPoint(200, 300));
    }

    void windowsOffEveryScreenComeBack()
    {
        UiFixture ui;
        ui.board().move(-3000, 200);
        ui.ctl().move(9000, 5000);
        ui.ctx.keepWindowsOnScreens();
        QCOMPARE(ui.board().frameGeometry().topLeft(), QPoint(0, 200));
        const QRect right(1280, 0, 1920, 1080);
        QVERIFY(right.contains(ui.ctl().frameGeometry()));
        QCOMPARE(ui.ctl().frameGeometry().bottomRight(), right.bottomRight());
        // A window on a screen stays where it is.
        ui.board().move(1500, 40);
        ui.ctx.keepWindowsOnScreens();
        QCOMPARE(ui.board().pos(), QPoint(1500, 40));
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
