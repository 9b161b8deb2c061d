#pragma once
// One 16 x 16 dot cell of the stop-name column: the character is rendered with
// an ordinary Japanese face, unsmoothed, on a tiny glyph surface, and every
// pure-black pixel of that surface becomes one dot on a 2-pixel pitch.
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>

inline constexpr int kDotGlyphSize = 16;
inline constexpr int kDotPitch = 2;

// How one cell's text is drawn on the glyph surface.
struct DotCellPlan {
    QString text;        // what is rendered ("ー" becomes "丨")
    QPoint origin;       // top-left of the text cell on the glyph surface
    bool transposed = false; // mirrored across the main diagonal when plotted
    QString face;        // design face name, "ＭＳ ゴシック" or "ＭＳ 明朝"
};

// Signed 16-bit Shift-JIS code of the first character: a double-byte code
// 0xHHLL gives 0xHHLL - 0x10000, a single byte its positive value, empty 0.
std::int16_t dotSjisCode(const QString &text);

// Face for a cell from the font mode and the first character's code.
QString dotFaceFor(const QString &text, std::int16_t fontMode);

// Substitution, pen origin, orientation and face for one cell's text. A
// centred cell holds one half-width character, which is half a cell wide: it
// is drawn a quarter of a cell to the right.
DotCellPlan planDotCell(const QString &text, std::int16_t fontMode, bool centred = false);

// The off-screen glyph surface: white, ink black, keeps its pixels.
class DotGlyphSurface {
public:
    DotGlyphSurface();
    void clear();
    void setBold(bool bold) { bold_ = bold; }
    bool bold() const { return bold_; }
    // Renders text in the face (a design name, resolved to an installed one).
    void draw(const QString &text, QPoint origin, const QString &face);
    const QImage &image() const { return image_; }
    // The font the surface renders with for a design face name.
    QFont fontFor(const QString &face) const;

private:
    QImage image_;
    bool bold_ = false;
};

// Plots one dot per pure-black glyph pixel (columns outer, rows inner) at
// (x + 2i, y + 2j), or (x + 2j, y + 2i) when transposed. Dots off the canvas
// are lost; unlit positions are left untouched.
void plotDots(const QImage &glyph, QImage &canvas, int x, int y, bool transposed, QRgb ink);
