// Segment digits drawn at a device scale (high-DPI screens, the 150 % board):
// from the outlines, crisp, and the same pixels as the plain drawing at 1.
#include "controls/DegitSegments.h"
#include "controls/M_Degit.h"
#include "gui/BoardScale.h"
#include "gui/Colors.h"

#include <QApplication>
#include <QPainter>
#include <QSet>
#include <QTest>

namespace {

QImage blank(QSize s)
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(Qt::black);
    return img;
}

QSet<QRgb> coloursOf(const QImage &img)
{
    QSet<QRgb> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) out.insert(img.pixel(x, y));
    return out;
}

// The digit as a widget paints it onto a device of the given pixel ratio.
QImage renderAt(M_Degit &d, double ratio)
{
    QImage img(QSize(int(std::ceil(d.width() * ratio)), int(std::ceil(d.height() * ratio))), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(Qt::magenta);
    d.render(&img);
    return img;
}

} // namespace

class TestDegitScaled : public QObject {
    Q_OBJECT

private slots:
    void scaleOneIsThePlainDrawing()
    {
        for (int size : {0, 1, 2, 3})
            for (int style : {0, 1, 2}) {
                const auto &g = DegitSegments::glyphs(size, style, true, 0);
                const QString text = QStringLiteral("0123456789-");
                QImage plain = blank(QSize(g.cellWidth() * int(text.size()) + 3, g.cellHeight()));
                QImage scaled = plain;
                g.draw(plain, 3, -1, text, 0xFFFFFFFF);
                g.drawScaled(scaled, 1.0, 3, -1, text, 0xFFFFFFFF);
                QCOMPARE(scaled, plain);
            }
    }

    // "8" still covers every pixel of every other glyph, and only the ink is used.
    void eightCoversEveryGlyphAtEachScale()
    {
        for (double scale : {1.5, 2.0, 3.0}) {
            const auto &g = DegitSegments::glyphs(2, 1, true, 0);
            const QSize cell(int(std::ceil(g.cellWidth() * scale)), int(std::ceil(g.cellHeight() * scale)));
            QImage eight = blank(cell);
            g.drawScaled(eight, scale, 0, -1, QStringLiteral("8"), 0xFFFFFFFF);
            for (QChar ch : QStringLiteral("0123456789-")) {
                QImage glyph = blank(cell);
                g.drawScaled(glyph, scale, 0, -1, QString(ch), 0xFFFFFFFF);
                for (int y = 0; y < cell.height(); ++y)
                    for (int x = 0; x < cell.width(); ++x)
                        if (glyph.pixel(x, y) == 0xFFFFFFFF) QCOMPARE(eight.pixel(x, y), 0xFFFFFFFFu);
            }
        }
    }

    // The control on a device of ratio 2 and 1.5: drawn anew at that size
    // (not its picture enlarged), in its three colours only.
    void controlDrawsAtTheDeviceRatio()
    {
        M_Degit d;
        d.setKeta(3);
        d.setDegitSize(2);
        d.setDegitStyle(1);
        d.setValue(QVariant::fromValue<std::int16_t>(470));
        const QSet<QRgb> three{fromBgr(d.BackColor()).rgb(), fromBgr(d.BaseForeColor()).rgb(),
                               fromBgr(d.DegitForeColor()).rgb()};
        QCOMPARE(renderAt(d, 1.0).convertToFormat(QImage::Format_RGB32), d.picture());
        const QImage twice = renderAt(d, 2.0);
        QCOMPARE(twice.size(), d.size() * 2);
        QCOMPARE(coloursOf(twice), three);
        QImage doubled = boardscale::enlarged(d.picture(), 2);
        doubled.setDevicePixelRatio(2);
        QVERIFY(twice != doubled);
        QCOMPARE(coloursOf(renderAt(d, 1.5)), three);
    }
};

QTEST_MAIN(TestDegitScaled)
#include "tst_degitscaled.moc"
