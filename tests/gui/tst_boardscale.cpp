// The zoom steps, the full-screen factor and the pixel-exact enlargement.
#include "gui/BoardScale.h"

#include <QTest>

using namespace boardscale;

class TestBoardScale : public QObject {
    Q_OBJECT

private slots:
    void stepsAndStoredValues()
    {
        QCOMPARE(zoomIn(100), 150);
        QCOMPARE(zoomIn(150), 200);
        QCOMPARE(zoomIn(400), 400);
        QCOMPARE(zoomOut(300), 200);
        QCOMPARE(zoomOut(100), 100);
        // A remembered value outside the steps (an edited file) is the normal size.
        for (int stored : {0, -100, 250, 100000}) QCOMPARE(validZoom(stored), 100);
        for (int step : kZoomSteps) QCOMPARE(validZoom(step), step);
    }

    // Steps the board's screen cannot hold are passed over.
    void stepsThatFitTheScreen_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QList<int>>("fitting");
        QTest::newRow("1920x1080: up to 300 %") << QSize(1920, 1080) << QList<int>{100, 150, 200, 300};
        QTest::newRow("1280x1024: up to 200 %") << QSize(1280, 1024) << QList<int>{100, 150, 200};
        QTest::newRow("800x600: up to 150 %") << QSize(800, 600) << QList<int>{100, 150};
        QTest::newRow("smaller than the board: 100 % all the same") << QSize(400, 200) << QList<int>{100};
    }
    void stepsThatFitTheScreen()
    {
        QFETCH(QSize, room);
        QFETCH(QList<int>, fitting);
        const QSize board(518, 240);
        QList<int> fit;
        for (int step : kZoomSteps)
            if (fits(step, board, room)) fit << step;
        QCOMPARE(fit, fitting);
        // The keys walk the fitting steps and stop at the last one.
        QList<int> up{100};
        for (int z = zoomIn(100, board, room); z != up.back(); z = zoomIn(z, board, room)) up << z;
        QCOMPARE(up, fitting);
        QCOMPARE(zoomOut(400, board, room), fitting.size() > 1 ? fitting.back() : 100);
        QCOMPARE(zoomOut(fitting.back(), board, room), fitting.size() > 1 ? fitting[fitting.size() - 2] : 100);
        // A remembered zoom the screen cannot hold: the largest that fits.
        QCOMPARE(largestFitting(400, board, room), fitting.back());
        QCOMPARE(largestFitting(150, board, room), std::min(150, fitting.back()));
    }

    void fullScreenFactor_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("zoom");
        // The board is 518 x 240.
        QTest::newRow("1280x1024: twice") << QSize(1280, 1024) << 200;
        QTest::newRow("1920x1080: three times") << QSize(1920, 1080) << 300;
        QTest::newRow("3840x2160: seven times, past the menu's steps") << QSize(3840, 2160) << 700;
        QTest::newRow("exactly twice") << QSize(1036, 480) << 200;
        QTest::newRow("one short of twice: 150") << QSize(1035, 480) << 150;
        QTest::newRow("height decides") << QSize(4000, 479) << 150;
        QTest::newRow("only the board itself fits") << QSize(600, 300) << 100;
        QTest::newRow("smaller than the board") << QSize(320, 200) << 100;
    }
    void fullScreenFactor()
    {
        QFETCH(QSize, screen);
        QFETCH(int, zoom);
        QCOMPARE(fullScreenZoom(screen, QSize(518, 240)), zoom);
    }

    void centredWithRoundingDown()
    {
        QCOMPARE(centred(QSize(1280, 1024), QSize(1036, 480)), QRect(122, 272, 1036, 480));
        QCOMPARE(centred(QSize(101, 11), QSize(10, 10)), QRect(45, 0, 10, 10));
        QCOMPARE(centred(QSize(100, 100), QSize(120, 100)).left(), -10);
    }

    // Every source pixel becomes a factor x factor block of its own colour.
    void enlargementRepeatsEachPixel()
    {
        QImage src(3, 2, QImage::Format_RGB32);
        const QRgb colours[6] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF};
        for (int i = 0; i < 6; ++i) src.setPixel(i % 3, i / 3, colours[i]);
        src.setDevicePixelRatio(2);
        for (int factor : {2, 3, 4}) {
            const QImage big = enlarged(src, factor);
            QCOMPARE(big.size(), src.size() * factor);
            QCOMPARE(big.devicePixelRatio(), 2.0);
            for (int y = 0; y < big.height(); ++y)
                for (int x = 0; x < big.width(); ++x) QCOMPARE(big.pixel(x, y), src.pixel(x / factor, y / factor));
            // The same as Qt's own nearest-neighbour scaling.
            QCOMPARE(big, src.scaled(src.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        }
        QCOMPARE(enlarged(src, 1), src);

        // Enlarging a changed part into an earlier enlargement.
        QImage big = enlarged(src, 3);
        src.setPixel(1, 1, 0xFF00FFFF);
        src.setPixel(2, 1, 0xFF808080);
        enlargeInto(big, src, QRect(1, 1, 2, 1), 3);
        QCOMPARE(big, enlarged(src, 3));
    }

    void regionEdgesScale()
    {
        const QRegion corner = QRegion(1, 0, 3, 1) + QRegion(0, 1, 5, 2);
        const QRegion twice = scaledRegion(corner, 200);
        QCOMPARE(twice, QRegion(2, 0, 6, 2) + QRegion(0, 2, 10, 4));
        // Half pixels at 150 % go outward: the region still covers the board.
        QCOMPARE(scaledRegion(QRegion(0, 0, 517, 239), 150).boundingRect(), QRect(0, 0, 776, 359));
        QCOMPARE(scaledSize(QSize(517, 239), 150), QSize(776, 359));
    }
};

QTEST_GUILESS_MAIN(TestBoardScale)
#include "tst_boardscale.moc"
