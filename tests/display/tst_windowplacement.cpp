// The windows stay where the user can see them (the offscreen platform is
// started with a 1280x1024 screen and a 1920x1080 one to its right): the
// widened panel stays on its screen, a window off every screen comes back
// onto the nearest one, and the zoom steps follow the board's screen.
#include "UiFixture.h"
#include "board/BoardPresenter.h"

#include <QMenu>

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
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        const QRect wide = ctl.frameGeometry();
        QCOMPARE(wide.width(), narrow.width() + 241);
        QVERIFY2(leftScreen().contains(wide), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                             .arg(wide.x())
                                                             .arg(wide.y())
                                                             .arg(wide.width())
                                                             .arg(wide.height())));
        QCOMPARE(wide.right(), leftScreen().right());
        QVERIFY(ui.panelControl(QStringLiteral("picSeirikenPrev"))->isVisible());
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QCOMPARE(ctl.frameGeometry(), narrow);
    }

    void roomOnTheRightOrMovedMeanwhile()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        // With room on the right the wide form grows there.
        ctl.move(100, 100);
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QCOMPARE(ctl.pos(), QPoint(100, 100));
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QCOMPARE(ctl.pos(), QPoint(100, 100));
        // Moved by the user while wide: closing the strip leaves it there.
        ctl.move(1000, 100);
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QVERIFY(leftScreen().contains(ctl.frameGeometry()));
        ctl.move(200, 300);
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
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

    // The zoom steps follow the board's screen: up to 200 % on the
    // 1280x1024 one, 300 % on the 1920x1080 one; a remembered 400 % comes
    // back as the largest that fits. The grown board pushes the console off.
    void zoomFollowsTheBoardsScreen()
    {
        UiFixture ui;
        BoardPresenter &presenter = ui.ctx.presenter();
        QStringList offered;
        presenter.runMenu = [&offered](QMenu &menu, QPoint) {
            offered.clear();
            for (QAction *a : menu.findChild<QMenu *>(QStringLiteral("ZoomMenu"))->actions())
                if (a->isEnabled()) offered << a->objectName();
            return menu.findChild<QAction *>(QStringLiteral("Zoom300"));
        };
        ui.ctl().move(300, 100);
        for (int expected : {150, 200, 200}) {
            presenter.zoomIn();
            QCOMPARE(presenter.zoom(), expected);
        }
        QVERIFY(!ui.ctl().frameGeometry().intersects(ui.board().frameGeometry()));
        QVERIFY(leftScreen().contains(ui.ctl().frameGeometry()));
        presenter.showContextMenu(QPoint(20, 20));
        QCOMPARE(offered,
                 QStringList({QStringLiteral("Zoom100"), QStringLiteral("Zoom150"), QStringLiteral("Zoom200")}));
        QCOMPARE(presenter.zoom(), 200); // the disabled 300 % chosen does nothing

        presenter.setZoom(100);
        ui.board().move(1300, 0);
        presenter.showContextMenu(QPoint(1320, 20));
        QCOMPARE(presenter.zoom(), 300);
        QVERIFY(!presenter.zoomFits(400));
        QVERIFY(!ui.ctl().frameGeometry().intersects(ui.board().frameGeometry()));

        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("display.ini"));
        {
            QWidget larger;
            larger.resize(518, 240);
            BoardPresenter(&larger, prefs).setZoom(400);
        }
        QWidget board;
        board.resize(518, 240);
        auto *restored = new BoardPresenter(&board, prefs);
        restored->restoreZoom();
        QCOMPARE(restored->zoom(), 200);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
