#pragma once
// Segment glyphs of the digit cells, drawn as pixel-exact rectangles so every
// glyph is crisp and "8" covers every pixel of every other glyph.
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace DegitSegments {

// Size class of a cell; any DegitSize other than 1 to 3 is class 0.
struct CellSize {
    int width;      // pixels at 96 dpi (195, 255, 285, 165 twips)
    int height;     // pixels at 96 dpi (300, 390, 435, 225 twips)
};
CellSize cellSize(int degitSize);

// The seven segments: a top, b upper right, c lower right, d bottom,
// e lower left, f upper left, g middle.
enum Segment { SegA, SegB, SegC, SegD, SegE, SegF, SegG, SegmentCount };

// Bit i set when segment i lights for ch; 0 for the blank and unknown characters.
unsigned segmentMask(QChar ch);

// The rendered glyphs of one size class and DegitStyle (the faces "M_DegitA",
// "M_DegitB" for 1 and "M_DegitC" for 2), in the coordinates of a
// glyph cell whose top row lies one pixel above the drawing position's row.
class Glyphs {
public:
    Glyphs(int degitSize, int degitStyle, bool bold, int extraSpacing);

    int cellWidth() const { return cell_.width; }
    int cellHeight() const { return cell_.height; }
    // Rectangles of ch relative to the glyph cell's top-left; empty for blanks.
    const QList<QRect> &rects(QChar ch) const;

    // Draws text from x, one cell per character, the glyph cells' top at y;
    // only the segment pixels are painted, clipped to the image. The image
    // must have 32 bits per pixel.
    void draw(QImage &image, int x, int y, const QString &text, QRgb color) const;

    // The same at scale device pixels per pixel (high-DPI screens, the
    // board's 150 %): the segment outlines are enlarged and every device
    // pixel whose centre lies inside one is lit, so the glyphs stay crisp.
    // x and y are in pixels before scaling; at scale 1 this equals draw().
    void drawScaled(QImage &image, double scale, double x, double y, const QString &text, QRgb color) const;

private:
    CellSize cell_;
    int boxHeight_ = 0;                   // the glyph cell with its pad row
    std::array<QList<QRect>, 128> rects_; // indexed by segment mask
    std::array<std::vector<QPointF>, SegmentCount> outlines_;
};

// Shared, built once per combination.
const Glyphs &glyphs(int degitSize, int degitStyle, bool bold, int extraSpacing);

} // namespace DegitSegments
