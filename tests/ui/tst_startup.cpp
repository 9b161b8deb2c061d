// Start-up of the whole application and the board window itself.
#include "UiFixture.h"
#include "board/PanelPicture.h"

#include <QGuiApplication>
#include <QScreen>

// Builds a UiFixture in every test and inspects the windows it brings up: their place and titles,
// the blank cells and default colours, the mask that rounds the corners, and dragging by mouse.
// The expected values are literal pixels, so a change to the panel layout has to be carried over
// here by hand.
class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void windowsComeUpInPlace()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        frmCtl &ctl = ui.ctl();
        QVERIFY(board.isVisible() && ctl.isVisible());
        QVERIFY(!ui.opt().isVisible());
        QVERIFY(board.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(board.size(), QSize(518, 240));
        QCOMPARE(board.windowTitle(), QStringLiteral("ルミカ - 型番:") + ui.ctx.modelName());
        QCOMPARE(ctl.windowTitle(), QStringLiteral("集中操作盤"));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(board.pos(), area.topLeft());
        // frameGeometry takes in the window frame, so the outer edge of the panel, not its client
        // area, must meet the corner of the screen's usable area.
        QCOMPARE(ctl.frameGeometry().bottomRight(), area.bottomRight());
    }

    void boardStartsBlankOnTheBuiltInPanel()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        // Cells in use are numbered 1 to 24. Index 0 exists as well but stays hidden, as checked
        // further down.
        for (int i = 1; i <= 24; ++i) {
            QCOMPARE(ui.fare(i), QString());
            QCOMPARE(ui.small(i), QString());
        }
        // The picture is one pixel narrower than the 518-pixel window.
        QCOMPARE(board.picture().size(), QSize(517, 240));
        QCOMPARE(board.picture(), makePanelPicture());
        QCOMPARE(ui.fareCell(1).geometry(), QRect(124, 40, 57, 29));
        QCOMPARE(ui.fareCell(24).geometry(), QRect(438, 194, 57, 29));
        QCOMPARE(ui.smallCell(7).geometry(), QRect(141, 74, 22, 15));
        QCOMPARE(ui.stopNameColumn().geometry(), QRect(34, 23, 35, 192));
        QVERIFY(ui.fareCell(0).isHidden() && ui.smallCell(0).isHidden());
        QVERIFY(ui.clockDigit(0).isHidden() && ui.clockDigit(1).isHidden());
        QVERIFY(!board.clockRunning());
        // The default colours of the options reach the board.
        QCOMPARE(ui.fareCell(5).BackColor(), 0x858585u);
        QCOMPARE(ui.fareCell(5).DegitForeColor(), 0x79B9FFu);
        QCOMPARE(ui.smallCell(5).DegitForeColor(), 0x6EC87Eu);
        QCOMPARE(ui.stopNameColumn().ForeColor(), 0x00FFFFu);
    }

    void cornersAreRounded()
    {
        UiFixture ui;
        const QRegion mask = ui.board().mask();
        for (QPoint corner : {QPoint(0, 0), QPoint(517, 0), QPoint(0, 239), QPoint(517, 239)})
            QVERIFY(!mask.contains(corner));
        // (1, 0) and (0, 1) touch the cut corner (0, 0), so a larger rounding there fails; (516,
        // 239) does the same beside (517, 239).
        for (QPoint inside : {QPoint(1, 0), QPoint(0, 1), QPoint(259, 120), QPoint(516, 239)})
            QVERIFY(mask.contains(inside));
    }

    void leftButtonDragsTheBoard()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        const QPoint start = board.pos();
        // On the background (left of the fare grid, under the 運賃 caption)
        QTest::mousePress(&board, Qt::RightButton, {}, QPoint(90, 120));
        QTest::mouseMove(&board, QPoint(120, 150));
        QTest::mouseRelease(&board, Qt::RightButton, {}, QPoint(120, 150));
        QCOMPARE(board.pos(), start);
        QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(90, 120));
        // Built by hand so that it carries the held left button and the global position. From (90,
        // 120) to (120, 150) the board must follow by (30, 30).
        QMouseEvent move(QEvent::MouseMove, QPointF(120, 150), board.mapToGlobal(QPointF(120, 150)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&board, &move);
        QTest::mouseRelease(&board, Qt::LeftButton, {}, QPoint(120, 150));
        QCOMPARE(board.pos(), start + QPoint(30, 30));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
