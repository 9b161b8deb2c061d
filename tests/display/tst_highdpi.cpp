// The board on a screen of device pixel ratio 2 (the offscreen platform
// started with such a screen): drawn with the ratio, not enlarged or blurred,
// and the zoom on top of it.
#include "DisplayFixture.h"

namespace {

// The board as drawn on a plain device of ratio 1.
QImage atRatioOne(Form1 &board)
{
    QImage img(board.size(), QImage::Format_RGB32);
    board.render(&img, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    return img;
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

private slots:
    void drawnWithTheRatio()
    {
        UiFixture ui;
        QVERIFY2(ui.board().devicePixelRatioF() == 2.0,
                 "run with QT_QPA_PLATFORM=offscreen:configfile=data/ratio-two.json");
        showSomething(ui);
        const QImage plain = atRatioOne(ui.board());
        const QImage sharp = shot(ui.board());
        QCOMPARE(sharp.size(), QSize(1036, 480));
        // Only the colours of the plain board: nothing smoothed.
        QCOMPARE(coloursOf(sharp) - coloursOf(plain), QSet<QRgb>());
        // The fare cells are drawn at twice the size, not their pixels doubled;
        // the panel picture around them is a picture and is doubled.
        const QRect cell1(124, 40, 57, 29);
        QVERIFY(sharp.copy(QRect(cell1.topLeft() * 2, cell1.size() * 2)) !=
                boardscale::enlarged(plain.copy(cell1), 2));
        const QRect caption(75, 60, 30, 80); // 運賃
        COMPARE_PICTURES(sharp.copy(QRect(caption.topLeft() * 2, caption.size() * 2)),
                         boardscale::enlarged(plain.copy(caption), 2));
    }

    void zoomOnTopOfTheRatio()
    {
        UiFixture ui;
        showSomething(ui);
        const QImage sharp = shot(ui.board());
        BoardPresenter &presenter = ui.ctx.presenter();
        presenter.setZoom(200);
        QCOMPARE(ui.board().size(), QSize(1036, 480));
        const QImage twice = shot(ui.board());
        QCOMPARE(twice.size(), QSize(2072, 960));
        COMPARE_PICTURES(twice, boardscale::enlarged(sharp, 2));
        presenter.setZoom(150);
        const QImage mid = shot(ui.board());
        QCOMPARE(mid.size(), QSize(1554, 720));
        QCOMPARE(coloursOf(mid) - coloursOf(atRatioOne(ui.board())), QSet<QRgb>());
    }
};

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
