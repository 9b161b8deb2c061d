// Dot patterns of single cells, read back from the canvas.
#include "controls/ChimeiCtl_B.h"
#include "controls/DrawDot16.h"
#include "platform/Faces.h"

#include <QtTest>

#include <algorithm>
#include <vector>

namespace {

// Draws single characters at the corner of a control's canvas and reads the pixels back as a 16 x
// 16 grid, so that shape, place and colour can be checked dot by dot. drawCell applies colour,
// face mode and weight before it draws, since dots already drawn keep their colour, and readCell
// turns the canvas into a Dots. The shape tests accept ranges of rows and columns instead of one
// exact picture. The choice of face and the shift of two characters are read from planDotCell
// without drawing, and the shift is then confirmed on drawn cells.
constexpr std::uint32_t kFore = 0x80C0FF;

// The 16 x 16 dot grid of the cell drawn at (0, 0), plus a check that
// nothing lit falls between the dot positions.
struct Dots {
    // Indexed column first, then row, so lit[i][j] lies at canvas pixel (2i, 2j) from the cell's
    // corner.
    bool lit[16][16] = {};
    bool offPitch = false;
    int count() const
    {
        int n = 0;
        for (auto &col : lit) n += int(std::count(std::begin(col), std::end(col), true));
        return n;
    }
    // Extents of the lit dots: columns i, rows j.
    int minI = 99, maxI = -1, minJ = 99, maxJ = -1;
};

Dots readCell(const ChimeiCtl_B &ctl, int x0 = 0, int y0 = 0)
{
    Dots d;
    const QImage &c = ctl.canvasImage();
    // The same colour as kFore, whose low byte is red. Only exact matches count as lit.
    const QRgb fore = QColor(0xFF, 0xC0, 0x80).rgb();
    for (int px = x0; px < x0 + 32 && px < c.width(); ++px)
        for (int py = y0; py < y0 + 32 && py < c.height(); ++py) {
            if (c.pixel(px, py) != fore) continue;
            const int dx = px - x0, dy = py - y0;
            // A dot is one pixel at even offsets: (6, 30) is column 3, row 15. Lit pixels at odd
            // offsets are kept out of the grid and only reported.
            if (dx % 2 || dy % 2) { d.offPitch = true; continue; }
            const int i = dx / 2, j = dy / 2;
            d.lit[i][j] = true;
            // The extents start at 99 and -1, so the first dot sets both ends; a cell without dots
            // keeps those values.
            d.minI = std::min(d.minI, i); d.maxI = std::max(d.maxI, i);
            d.minJ = std::min(d.minJ, j); d.maxJ = std::max(d.maxJ, j);
        }
    return d;
}

Dots drawCell(const QString &text, std::int16_t fontMode = 0, bool bold = false)
{
    // A new control for each cell, so nothing drawn earlier is read back.
    ChimeiCtl_B ctl;
    ctl.setForeColor(kFore);
    ctl.setFontMode(fontMode);
    ctl.setFontBold(bold);
    ctl.DrawDot16(0, 0, text);
    return readCell(ctl);
}

QString dump(const Dots &d)
{
    QString s;
    // Rows on the outside, although lit is indexed by column first, so that the text reads as an
    // upright picture in a failure message.
    for (int j = 0; j < 16; ++j) {
        s += QLatin1Char('\n');
        for (int i = 0; i < 16; ++i) s += d.lit[i][j] ? QLatin1Char('#') : QLatin1Char('.');
    }
    return s;
}

// Runs of lit columns (a column is lit when any dot in it is).
int columnRuns(const Dots &d)
{
    // Counts a run where a lit column follows a dark one: lit columns 4, 5 and 10 make two runs.
    int runs = 0;
    bool prev = false;
    for (int i = 0; i < 16; ++i) {
        bool any = false;
        for (int j = 0; j < 16; ++j) any = any || d.lit[i][j];
        if (any && !prev) ++runs;
        prev = any;
    }
    return runs;
}

int rowWidth(const Dots &d, int j)
{
    // Measures from the leftmost to the rightmost dot, gaps included: dots at 3 and 9 give 7, and
    // a row without dots gives 0.
    int lo = 99, hi = -1;
    for (int i = 0; i < 16; ++i)
        if (d.lit[i][j]) { lo = std::min(lo, i); hi = std::max(hi, i); }
    return hi < 0 ? 0 : hi - lo + 1;
}

} // namespace

class TestChimeiDots : public QObject {
    Q_OBJECT
private slots:
    void glyphSurfaceIsTwoToned();
    void emptyTextDrawsNothing();
    void longVowelIsVerticalBar();
    void arrowPointsDown();
    void equalsIsTwoVerticalBars();
    void parenOpensDownward();
    void stopAndCommaUpperRight_data();
    void stopAndCommaUpperRight();
    void shiftOfShinAndYama_data();
    void shiftOfShinAndYama();
    void faceChoice_data();
    void faceChoice();
    void boldThickensOnly();
    void dotsKeepTheirColour();
    void inkOffCanvasIsLost();
};

void TestChimeiDots::glyphSurfaceIsTwoToned()
{
    // Smoothing would leave grey pixels that silently drop dots.
    for (const QString &face : {kFaceGothic, kFaceMincho}) {
        // Tests the glyph surface on its own, without a control, because dots are taken from its
        // pixels before they reach the canvas.
        DotGlyphSurface s;
        // The installed face itself, not a fallback.
        QCOMPARE(QFontInfo(s.fontFor(face)).family(), resolveFace(face));
        s.draw(QStringLiteral("鷹"), QPoint(0, 0), face);
        int black = 0;
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                // The mask drops the alpha byte, leaving just the colour to compare.
                const QRgb p = s.image().pixel(x, y) & 0xFFFFFF;
                QVERIFY2(p == 0 || p == 0xFFFFFF, qPrintable(QStringLiteral("grey pixel in %1").arg(face)));
                black += p == 0;
            }
        // An empty surface is all one tone and would pass the check above; this requires a real
        // glyph on it.
        QVERIFY(black > 40);
    }
}

void TestChimeiDots::emptyTextDrawsNothing()
{
    ChimeiCtl_B ctl;
    const QImage before = ctl.canvasImage().copy();
    ctl.DrawDot16(2, 0, QString());
    QCOMPARE(ctl.canvasImage(), before);
}

void TestChimeiDots::longVowelIsVerticalBar()
{
    const Dots d = drawCell(QStringLiteral("ー"));
    QVERIFY2(!d.offPitch, "dots off the 2-pixel pitch");
    // The sign is horizontal in ordinary text, so a span of at least 11 rows and at most 3 columns
    // shows that it was turned for vertical writing.
    QVERIFY2(d.maxJ - d.minJ >= 10, qPrintable(dump(d)));
    QVERIFY2(d.maxI - d.minI <= 2, qPrintable(dump(d)));
}

void TestChimeiDots::arrowPointsDown()
{
    const Dots d = drawCell(QStringLiteral("→"));
    QVERIFY2(!d.offPitch, "dots off the 2-pixel pitch");
    // Tall shaft, and the head (the widest rows) at the bottom.
    QVERIFY2(d.maxJ - d.minJ > d.maxI - d.minI, qPrintable(dump(d)));
    // The strict comparison keeps the topmost of equally wide rows, so the head must begin below
    // the middle and not merely reach there.
    int widest = d.minJ;
    for (int j = d.minJ; j <= d.maxJ; ++j)
        if (rowWidth(d, j) > rowWidth(d, widest)) widest = j;
    QVERIFY2(widest > (d.minJ + d.maxJ) / 2, qPrintable(dump(d)));
    QVERIFY2(rowWidth(d, d.minJ) <= 2, qPrintable(dump(d)));
}

void TestChimeiDots::equalsIsTwoVerticalBars()
{
    const Dots d = drawCell(QStringLiteral("＝"));
    // Two bars side by side leave a dark gap between them; lying one above the other, as in
    // horizontal text, they would form a single run.
    QCOMPARE(columnRuns(d), 2);
    QVERIFY2(d.maxJ - d.minJ >= 8, qPrintable(dump(d)));
}

void TestChimeiDots::parenOpensDownward()
{
    const Dots d = drawCell(QStringLiteral("（"));
    QVERIFY2(d.maxI - d.minI > d.maxJ - d.minJ, qPrintable(dump(d)));
    // The apex is the topmost row, in the middle; the ends hang down at the sides.
    const int mid = (d.minI + d.maxI) / 2;
    // Five columns about the middle are accepted, since the curve's top may be off centre by a dot
    // or two.
    bool apexMiddle = false;
    for (int i = mid - 2; i <= mid + 2; ++i) apexMiddle = apexMiddle || d.lit[i][d.minJ];
    QVERIFY2(apexMiddle, qPrintable(dump(d)));
    bool endsLow = false;
    for (int j = d.maxJ - 1; j <= d.maxJ; ++j) endsLow = endsLow || d.lit[d.minI][j] || d.lit[d.maxI][j];
    QVERIFY2(endsLow, qPrintable(dump(d)));
    // The middle of the lowest row has to be dark; this separates the open side from a closed
    // curve.
    QVERIFY2(!d.lit[mid][d.maxJ], qPrintable(dump(d)));
}

void TestChimeiDots::stopAndCommaUpperRight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontMode");
    QTest::newRow("stop gothic") << QStringLiteral("。") << 0;
    QTest::newRow("comma gothic") << QStringLiteral("、") << 0;
    QTest::newRow("stop mincho") << QStringLiteral("。") << 1;
    QTest::newRow("comma mincho") << QStringLiteral("、") << 1;
}

void TestChimeiDots::stopAndCommaUpperRight()
{
    QFETCH(QString, text);
    QFETCH(int, fontMode);
    const Dots d = drawCell(text, std::int16_t(fontMode));
    // Has to come before the next check: without dots minI stays 99 and maxJ stays -1, and both
    // would pass as upper right.
    QVERIFY2(d.count() > 0, qPrintable(dump(d)));
    QVERIFY2(d.minI >= 8 && d.maxJ < 8, qPrintable(dump(d)));
}

void TestChimeiDots::shiftOfShinAndYama_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fontMode");
    QTest::addColumn<int>("shift");
    for (const QString &t : {QStringLiteral("申"), QStringLiteral("山")}) {
        for (int m : {0, 2}) QTest::addRow("%s mode %d", qPrintable(t), m) << t << m << 1;
        // Modes 1, 3 and 4 and values outside the list leave both characters in place; only 0 and
        // 2 move them.
        for (int m : {1, 3, 4, 5, -1}) QTest::addRow("%s mode %d", qPrintable(t), m) << t << m << 0;
    }
}

void TestChimeiDots::shiftOfShinAndYama()
{
    QFETCH(QString, text);
    QFETCH(int, fontMode);
    QFETCH(int, shift);
    const DotCellPlan plan = planDotCell(text, std::int16_t(fontMode));
    QCOMPARE(plan.origin, QPoint(shift, 0));
    // Against the same face drawn unshifted: one glyph pixel, two canvas pixels.
    const std::int16_t sameFace = plan.face == kFaceGothic ? 5 : 1;
    const Dots shifted = drawCell(text, std::int16_t(fontMode));
    const Dots plain = drawCell(text, sameFace);
    QVERIFY(plain.count() > 20);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            // With a shift of 1, a dot in plain column 4 is expected in column 5 and column 0 has
            // to be dark. A dot pushed past column 15 leaves the grid and is not looked for.
            const bool want = i - shift >= 0 && plain.lit[i - shift][j];
            QVERIFY2(shifted.lit[i][j] == want, qPrintable(dump(shifted) + QStringLiteral("\nvs") + dump(plain)));
        }
}

void TestChimeiDots::faceChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("m0");
    QTest::addColumn<QString>("m1");
    QTest::addColumn<QString>("m2");
    QTest::addColumn<QString>("m3");
    QTest::addColumn<QString>("m4");
    QTest::addColumn<QString>("other");
    // Mode 0 and values outside the list give gothic throughout, mode 1 mincho. Mode 2 gives
    // gothic to kanji and half-width text and mincho to the rest, and mode 3 is its reverse. Mode
    // 4 gives gothic to full-width letters and digits only.
    const QString G = kFaceGothic, M = kFaceMincho;
    //                                                    0   1   2   3   4  other
    QTest::newRow("kanji 東") << QStringLiteral("東") << G << M << G << M << M << G;
    QTest::newRow("first kanji 亜 0x889F") << QStringLiteral("亜") << G << M << G << M << M << G;
    QTest::newRow("hiragana あ") << QStringLiteral("あ") << G << M << M << G << M << G;
    QTest::newRow("full-width Ａ 0x8260") << QStringLiteral("Ａ") << G << M << M << G << G << G;
    QTest::newRow("full-width ０ 0x824F") << QStringLiteral("０") << G << M << M << G << G << G;
    QTest::newRow("full-width ｚ 0x829A") << QStringLiteral("ｚ") << G << M << M << G << G << G;
    // Paired with ｚ just above, this fixes where the full-width letters end for mode 4: 0x829A is
    // still gothic, 0x829F is mincho.
    QTest::newRow("hiragana ぁ 0x829F") << QStringLiteral("ぁ") << G << M << M << G << M << G;
    QTest::newRow("half-width AB") << QStringLiteral("AB") << G << M << G << M << M << G;
    QTest::newRow("half-width katakana ｱ") << QStringLiteral("ｱ") << G << M << G << M << M << G;
    // The face follows the character actually drawn, so this sign goes with the kanji and not with
    // symbols such as （.
    QTest::newRow("long vowel becomes kanji 丨") << QStringLiteral("ー") << G << M << G << M << M << G;
    QTest::newRow("symbol （") << QStringLiteral("（") << G << M << M << G << M << G;
}

void TestChimeiDots::faceChoice()
{
    QFETCH(QString, text);
    QFETCH(QString, m0);
    QFETCH(QString, m1);
    QFETCH(QString, m2);
    QFETCH(QString, m3);
    QFETCH(QString, m4);
    QFETCH(QString, other);
    const QString want[] = {m0, m1, m2, m3, m4};
    for (int m = 0; m < 5; ++m) QCOMPARE(planDotCell(text, std::int16_t(m)).face, want[m]);
    for (std::int16_t m : {std::int16_t(-1), std::int16_t(5), std::int16_t(32767)})
        QCOMPARE(planDotCell(text, m).face, other);
}

void TestChimeiDots::boldThickensOnly()
{
    const Dots normal = drawCell(QStringLiteral("田"));
    const Dots bold = drawCell(QStringLiteral("田"), 0, true);
    QVERIFY(!bold.offPitch);
    QVERIFY2(bold.count() > normal.count(), qPrintable(dump(normal) + dump(bold)));
    QVERIFY(bold.maxI <= 15 && bold.maxJ <= 15);
}

void TestChimeiDots::dotsKeepTheirColour()
{
    ChimeiCtl_B ctl;
    ctl.setForeColor(0x0000FF);
    ctl.DrawDot16(0, 0, QStringLiteral("田"));
    ctl.setForeColor(0x00FF00);
    // Row 40 is clear of the first character, which ends at row 31, so the two can't overlap and
    // must have equal numbers of dots.
    ctl.DrawDot16(0, 40, QStringLiteral("田"));
    const QImage &c = ctl.canvasImage();
    int red = 0, green = 0;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) {
            red += c.pixel(x, y) == qRgb(255, 0, 0);
            green += c.pixel(x, y + 40) == qRgb(0, 255, 0);
        }
    QVERIFY(red > 20);
    QCOMPARE(green, red);
}

void TestChimeiDots::inkOffCanvasIsLost()
{
    ChimeiCtl_B ctl;
    // The canvas is 37 x 192, so just the first 7 columns and 12 rows of this cell fall on it. The
    // next call leaves only its last 12 columns and rows; the canvas must neither grow nor move
    // for them.
    ctl.DrawDot16(30, 180, QStringLiteral("田"));
    ctl.DrawDot16(-20, -20, QStringLiteral("田"));
    QCOMPARE(ctl.canvasImage().size(), QSize(37, 192));
}

QTEST_MAIN(TestChimeiDots)
#include "tst_chimei_dots.moc"
