/*
 * Plans and plots the dot cells of vertically written text. planDotCell() picks the substituted
 * character, its origin, its orientation and its face, the face by the character's signed
 * Shift-JIS code. DotGlyphSurface renders the text without smoothing, and plotDots() copies its
 * black pixels to the canvas as spaced dots. The surface keeps its pixels between draws, so
 * clear() has to come before a glyph that must not overlay the last one.
 */
#include "controls/DrawDot16.h"

#include "platform/Faces.h"
#include "platform/ShiftJis.h"
#include "platform/VerticalForms.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

// Double-byte codes 0x8000..0x889E: symbols, digits, Latin letters and kana.
constexpr int kBelowKanji = -30561;   // 0x889F - 0x10000
// Double-byte codes 0x824F..0x829A: full-width digits and Latin letters.
constexpr int kAlnumFirst = -32177;   // 0x824F - 0x10000
constexpr int kAlnumLast = -32102;    // 0x829A - 0x10000

bool isOne(const QString &text, char16_t ch)
{
    return text.size() == 1 && text.at(0).unicode() == ch;
}

} // namespace

// A surrogate pair is encoded as one character. Text that encodes to nothing gives 0, like empty
// text.
std::int16_t dotSjisCode(const QString &text)
{
    if (text.isEmpty()) return 0;
    const int len = (text.at(0).isHighSurrogate() && text.size() > 1) ? 2 : 1;
    const QByteArray b = sjis::encode(text.left(len));
    if (b.isEmpty()) return 0;
    // Going through uint8_t keeps bytes from 0x80 up positive: 0xB1 gives 177, not -79.
    if (b.size() == 1) return std::int16_t(std::uint8_t(b[0]));
    const int code = (int(std::uint8_t(b[0])) << 8) | int(std::uint8_t(b[1]));
    return std::int16_t(code - 0x10000);
}

// Double-byte codes are negative here, so single-byte and empty text (0 or more) lands on the
// kanji side of modes 2 and 3 and outside the range of mode 4. The kana 0x82A0 becomes -32096,
// just past kAlnumLast, and so takes Mincho in mode 4.
QString dotFaceFor(const QString &text, std::int16_t fontMode)
{
    const int c = dotSjisCode(text);
    switch (fontMode) {
    case 1: return kFaceMincho;
    case 2: return c < kBelowKanji ? kFaceMincho : kFaceGothic;
    case 3: return c < kBelowKanji ? kFaceGothic : kFaceMincho;
    case 4: return (c >= kAlnumFirst && c <= kAlnumLast) ? kFaceGothic : kFaceMincho;
    default: return kFaceGothic; // 0 and anything out of range
    }
}

DotCellPlan planDotCell(const QString &text, std::int16_t fontMode, bool centred)
{
    DotCellPlan p;
    const VerticalForm form = verticalForm(text);
    p.text = form.text;
    p.transposed = form.transposed;
    if (form.upperRight) {
        // Vertical writing puts the stop and comma at the upper right.
        p.origin = QPoint(10, -10);
    } else if (isOne(text, u'申') || isOne(text, u'山')) {
        // Centres these two in the Gothic face.
        if (fontMode == 0 || fontMode == 2) p.origin = QPoint(1, 0);
    }
    // Adds 4 glyph pixels to whatever origin was chosen above, which is 8 canvas pixels at the dot
    // pitch.
    if (centred) p.origin.rx() += kDotGlyphSize / 4;
    // Uses the substituted text, so the face follows the character that is really drawn.
    p.face = dotFaceFor(p.text, fontMode);
    return p;
}

DotGlyphSurface::DotGlyphSurface() : image_(kDotGlyphSize, kDotGlyphSize, QImage::Format_RGB32)
{
    clear();
}

void DotGlyphSurface::clear()
{
    image_.fill(Qt::white);
}

QFont DotGlyphSurface::fontFor(const QString &face) const
{
    QFont f(resolveFace(face));
    f.setPixelSize(kDotGlyphSize);
    f.setWeight(bold_ ? QFont::Bold : QFont::Normal);
    // Every pixel must be either ink or paper: only pure black lights a dot.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

void DotGlyphSurface::draw(const QString &text, QPoint origin, const QString &face)
{
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    const QFont f = fontFor(face);
    p.setFont(f);
    p.setPen(Qt::black);
    const QFontMetrics fm(f);
    // drawText() takes the baseline, so the ascent is added to make origin the top of the text.
    p.drawText(QPoint(origin.x(), origin.y() + fm.ascent()), text);
}

void plotDots(const QImage &glyph, QImage &canvas, int x, int y, bool transposed, QRgb ink)
{
    const int w = canvas.width(), h = canvas.height();
    for (int i = 0; i < kDotGlyphSize; ++i) {
        for (int j = 0; j < kDotGlyphSize; ++j) {
            // The mask drops the alpha byte, which is set even for black.
            if ((glyph.pixel(i, j) & 0x00FFFFFFu) != 0) continue;
            const int cx = x + kDotPitch * (transposed ? j : i);
            const int cy = y + kDotPitch * (transposed ? i : j);
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            // Writes a whole QRgb, so the canvas needs 32 bits per pixel. With x and y at 0, glyph
            // pixel (3, 5) lands at (6, 10), or at (10, 6) when transposed.
            reinterpret_cast<QRgb *>(canvas.scanLine(cy))[cx] = ink;
        }
    }
}
