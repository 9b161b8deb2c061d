/*
 * Draws seven-segment digits and the minus sign straight into 32-bit images. The Glyphs
 * constructor turns size, style, weight and spacing into one polygon per segment, samples the
 * polygons at pixel centres and stores each character's lit pixels as rectangles under its segment
 * mask. draw() fills those rectangles at whole-pixel positions, while drawScaled() samples the
 * polygons again at the target scale. glyphs() keeps one built set per combination and hands out
 * references to it.
 */
#include "controls/DegitSegments.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace DegitSegments {
namespace {

struct Geometry {
    // Digit box inside the visible cell: margins in pixels.
    int left, right, top, bottom;
    // Stroke width of the bold face; the regular face is one pixel thinner, but at least 1.
    double thickness;
    double gap; // along a segment's axis, at each end
};

Geometry geometryFor(int sizeClass)
{
    switch (sizeClass) {
    case 1: return {2, 2, 2, 2, 3.0, 1.5};
    case 2: return {2, 2, 2, 2, 3.0, 1.5};
    case 3: return {1, 1, 1, 1, 2.0, 0.5};
    default: return {2, 1, 1, 2, 2.0, 0.5};
    }
}

// Values outside 1 to 3 fall into class 0, which takes the default branch of the size tables and
// shares one cache entry.
int sizeClassOf(int degitSize) { return degitSize >= 1 && degitSize <= 3 ? degitSize : 0; }

using Polygon = std::vector<QPointF>;

// h is half the stroke width and yc the centre line. A pointed bar tapers over the first and last
// h of its length, so its tips lie exactly at x0 and x1. The corners must run clockwise, because
// inside() relies on that order.
Polygon horizontal(double x0, double x1, double yc, double h, bool pointed)
{
    if (!pointed)
        return {{x0, yc - h}, {x1, yc - h}, {x1, yc + h}, {x0, yc + h}};
    return {{x0, yc}, {x0 + h, yc - h}, {x1 - h, yc - h}, {x1, yc}, {x1 - h, yc + h}, {x0 + h, yc + h}};
}

// The same shapes turned upright, with the corners still clockwise.
Polygon vertical(double xc, double y0, double y1, double h, bool pointed)
{
    if (!pointed)
        return {{xc - h, y0}, {xc + h, y0}, {xc + h, y1}, {xc - h, y1}};
    return {{xc, y0}, {xc + h, y0 + h}, {xc + h, y1 - h}, {xc, y1}, {xc - h, y1 - h}, {xc - h, y0 + h}};
}

// Clockwise in screen coordinates (y down); boundary points count as inside.
bool inside(const Polygon &poly, double x, double y)
{
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % n];
        // For a clockwise convex outline the cross product is zero or positive on the inner side
        // of each edge, so one negative value rules the point out. A concave outline would lose
        // points that belong to it. The small tolerance below keeps points on an edge inside
        // despite rounding.
        const double cross = (b.x() - a.x()) * (y - a.y()) - (b.y() - a.y()) * (x - a.x());
        if (cross < -1e-9)
            return false;
    }
    return true;
}

// Row runs merged with identical runs of the rows above into taller rects.
QList<QRect> toRects(const std::vector<std::vector<bool>> &lit, int width)
{
    QList<QRect> done;
    QList<QRect> open; // rects that reach the previous row
    for (int y = 0; y < int(lit.size()); ++y) {
        QList<QRect> next;
        int x = 0;
        while (x < width) {
            if (!lit[y][x]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width && lit[y][end])
                ++end;
            // A run continues a rect only if both its left end and its width match. Two rows lit
            // from 3 to 6 become one rect two rows high; if the second row is lit from 3 to 7, a
            // new rect starts.
            auto it = std::find_if(open.begin(), open.end(),
                                   [&](const QRect &r) { return r.left() == x && r.width() == end - x; });
            if (it != open.end()) {
                QRect r = *it;
                r.setBottom(y);
                open.erase(it);
                next.append(r);
            } else {
                next.append(QRect(x, y, end - x, 1));
            }
            x = end;
        }
        // What is left in open was not continued by this row and is therefore finished.
        done.append(open);
        open = next;
    }
    done.append(open);
    return done;
}

} // namespace

CellSize cellSize(int degitSize)
{
    switch (sizeClassOf(degitSize)) {
    case 1: return {17, 26};
    case 2: return {19, 29};
    case 3: return {11, 15};
    default: return {13, 20};
    }
}

unsigned segmentMask(QChar ch)
{
    constexpr unsigned a = 1u << SegA, b = 1u << SegB, c = 1u << SegC, d = 1u << SegD, e = 1u << SegE,
                       f = 1u << SegF, g = 1u << SegG;
    // Indexed by digit value. The 6 has its top bar and the 9 its bottom bar.
    static constexpr unsigned digits[10] = {
        a | b | c | d | e | f,     b | c, a | b | d | e | g,     a | b | c | d | g,
        b | c | f | g,             a | c | d | f | g,  a | c | d | e | f | g, a | b | c,
        a | b | c | d | e | f | g, a | b | c | d | f | g};
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return digits[u - u'0'];
    if (u == u'-')
        return g;
    // Other characters have no segments and leave a blank cell.
    return 0;
}

Glyphs::Glyphs(int degitSize, int degitStyle, bool bold, int extraSpacing) : cell_(cellSize(degitSize))
{
    const Geometry geo = geometryFor(sizeClassOf(degitSize));
    // "M_DegitB" is the heavy face of the fare cells, "M_DegitC" has blunt
    // segment ends; both stay upright so every edge stays on the pixel grid.
    const bool heavy = degitStyle == 1 && geo.thickness >= 3.0;
    const bool pointed = degitStyle != 2;

    // In size class 1 the stroke is 3 pixels bold and 2 regular, or 4 and 3 in the heavy style.
    double t = geo.thickness + (heavy ? 1.0 : 0.0);
    if (!bold)
        t = std::max(1.0, t - 1.0);
    const double h = t / 2.0;
    // Blunt ends have no taper to separate them, so they get a gap of at least one pixel.
    const double gap = pointed ? geo.gap : std::max(1.0, geo.gap);

    // Glyph cell coordinates: one pad row on top, drawn from y = -1.
    const int boxW = cell_.width;
    const int boxH = cell_.height + 1;
    boxHeight_ = boxH;
    const double L = geo.left;
    const double T = geo.top + 1;
    const double B = boxH - geo.bottom;
    // The extra spacing is part of the advance, so the digit narrows by it.
    const double R = boxW - geo.right - std::max(0, extraSpacing);

    const double yA = T + h, yD = B - h;
    // Rounds the middle bar's upper edge to a whole pixel, then adds h to get back to its centre.
    // With T = 2, B = 19 and h = 1 the edge moves from 9.5 to 10, so the centre is 11.
    const double yG = std::round((T + B) / 2.0 - h) + h;
    // The centre lines sit h inside the box, so the outer stroke edges land on L and R.
    const double xL = L + h, xR = R - h;

    std::array<Polygon, SegmentCount> segs;
    if (pointed) {
        // Hexagonal segments meeting at mitred corners, a gap along each axis.
        segs[SegA] = horizontal(xL + gap, xR - gap, yA, h, true);
        segs[SegG] = horizontal(xL + gap, xR - gap, yG, h, true);
        segs[SegD] = horizontal(xL + gap, xR - gap, yD, h, true);
        segs[SegF] = vertical(xL, yA + gap, yG - gap, h, true);
        segs[SegE] = vertical(xL, yG + gap, yD - gap, h, true);
        segs[SegB] = vertical(xR, yA + gap, yG - gap, h, true);
        segs[SegC] = vertical(xR, yG + gap, yD - gap, h, true);
    } else {
        // Full-width bars with the upright segments standing between them.
        segs[SegA] = horizontal(L, R, yA, h, false);
        segs[SegG] = horizontal(L, R, yG, h, false);
        segs[SegD] = horizontal(L, R, yD, h, false);
        // yA + h is the lower edge of the top bar; the gap is counted from there, not from the
        // centre line.
        segs[SegF] = vertical(xL, yA + h + gap, yG - h - gap, h, false);
        segs[SegE] = vertical(xL, yG + h + gap, yD - h - gap, h, false);
        segs[SegB] = vertical(xR, yA + h + gap, yG - h - gap, h, false);
        segs[SegC] = vertical(xR, yG + h + gap, yD - h - gap, h, false);
    }

    // Pixel-centre sampling, per segment, so glyphs share pixels exactly.
    std::array<std::vector<std::vector<bool>>, SegmentCount> pixels;
    for (int s = 0; s < SegmentCount; ++s) {
        pixels[s].assign(boxH, std::vector<bool>(boxW, false));
        for (int y = 0; y < boxH; ++y)
            for (int x = 0; x < boxW; ++x)
                pixels[s][y][x] = inside(segs[s], x + 0.5, y + 0.5);
    }

    const QString chars = QStringLiteral("0123456789-");
    for (QChar ch : chars) {
        const unsigned mask = segmentMask(ch);
        std::vector<std::vector<bool>> lit(boxH, std::vector<bool>(boxW, false));
        for (int s = 0; s < SegmentCount; ++s)
            if (mask & (1u << s))
                for (int y = 0; y < boxH; ++y)
                    for (int x = 0; x < boxW; ++x)
                        if (pixels[s][y][x])
                            lit[y][x] = true;
        // Joining the segments before cutting rects means a pixel lit by two segments is covered
        // once.
        rects_[mask] = toRects(lit, boxW);
    }
    // The polygons are kept because drawScaled() cannot enlarge the sampled pixels without coarse
    // steps.
    for (int s = 0; s < SegmentCount; ++s) outlines_[size_t(s)] = segs[size_t(s)];
}

// A mask of 0 leads to a list the constructor leaves unfilled, so such a character draws nothing.
const QList<QRect> &Glyphs::rects(QChar ch) const { return rects_[segmentMask(ch)]; }

void Glyphs::draw(QImage &image, int x, int y, const QString &text, QRgb color) const
{
    // The rows are written as QRgb values, which needs 32 bits a pixel.
    if (image.isNull() || image.depth() != 32)
        return;
    const QRect bounds = image.rect();
    for (QChar ch : text) {
        for (const QRect &glyphRect : rects(ch)) {
            // A rect wholly outside the image becomes empty, with its bottom above its top, so the
            // row loop does not run.
            const QRect r = glyphRect.translated(x, y) & bounds;
            for (int row = r.top(); row <= r.bottom(); ++row) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                std::fill(line + r.left(), line + r.left() + r.width(), color);
            }
        }
        x += cell_.width;
    }
}

void Glyphs::drawScaled(QImage &image, double scale, double x, double y, const QString &text, QRgb color) const
{
    // Written as a negation so that a NaN scale is refused too.
    if (image.isNull() || image.depth() != 32 || !(scale > 0))
        return;
    const QRect bounds = image.rect();
    for (QChar ch : text) {
        const unsigned mask = segmentMask(ch);
        // Device pixels whose centres fall inside this glyph cell.
        const QRect cellPixels = QRect(QPoint(int(std::ceil(x * scale - 0.5)), int(std::ceil(y * scale - 0.5))),
                                       QPoint(int(std::ceil((x + cell_.width) * scale - 0.5)) - 1,
                                              int(std::ceil((y + boxHeight_) * scale - 0.5)) - 1)) &
                                 bounds;
        // Neighbouring cells never share a column: at scale 1.5 a 13-wide cell at x = 0 covers
        // columns 0 to 18, and the next starts at 19.
        for (int s = 0; s < SegmentCount; ++s) {
            if (!(mask & (1u << s)))
                continue;
            const Polygon &outline = outlines_[size_t(s)];
            double minX = outline[0].x(), maxX = minX, minY = outline[0].y(), maxY = minY;
            for (const QPointF &pt : outline) {
                minX = std::min(minX, pt.x());
                maxX = std::max(maxX, pt.x());
                minY = std::min(minY, pt.y());
                maxY = std::max(maxY, pt.y());
            }
            // Rounded outward, so no pixel of the segment is missed; the exact test follows for
            // each pixel.
            const QRect box = QRect(QPoint(int(std::floor((x + minX) * scale)), int(std::floor((y + minY) * scale))),
                                    QPoint(int(std::ceil((x + maxX) * scale)), int(std::ceil((y + maxY) * scale)))) &
                              cellPixels;
            for (int row = box.top(); row <= box.bottom(); ++row) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
                // Each pixel centre is mapped back to cell coordinates: at scale 2 and x = 0,
                // column 5 is tested at 2.75.
                for (int col = box.left(); col <= box.right(); ++col)
                    if (inside(outline, (col + 0.5) / scale - x, (row + 0.5) / scale - y))
                        line[col] = color;
            }
        }
        x += cell_.width;
    }
}

const Glyphs &glyphs(int degitSize, int degitStyle, bool bold, int extraSpacing)
{
    static std::mutex mutex;
    // Entries are never removed and a std::map does not move its nodes, so a returned reference
    // stays valid after the lock is released.
    static std::map<std::tuple<int, int, bool, int>, Glyphs> cache;
    // Unknown styles become 0 so that they share an entry.
    const int style = degitStyle == 1 || degitStyle == 2 ? degitStyle : 0;
    const auto key = std::make_tuple(sizeClassOf(degitSize), style, bold, extraSpacing);
    const std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, Glyphs(std::get<0>(key), style, bold, extraSpacing)).first;
    return it->second;
}

} // namespace DegitSegments
