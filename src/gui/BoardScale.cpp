/*
 * Picks a zoom percentage for a board and turns it into sizes, positions, regions and enlarged
 * pixels. Nothing is kept between calls. The step searches walk kZoomSteps, which must stay in
 * ascending order, and those given a room pass each candidate through fits(), which measures with
 * scaledSize(). enlarged() builds a complete picture at a whole factor; enlargeInto() then
 * refreshes part of such a picture and needs the same factor.
 */
#include "gui/BoardScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace boardscale {

int validZoom(int percent)
{
    return std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) != kZoomSteps.end() ? percent : kNormalZoom;
}

int zoomIn(int percent)
{
    for (int step : kZoomSteps)
        if (step > percent) return step;
    return kZoomSteps.back();
}

int zoomOut(int percent)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < percent) return *it;
    return kZoomSteps.front();
}

bool fits(int percent, QSize board, QSize room)
{
    // Holds even when the board is larger than the room, so the searches below can always fall
    // back to 100.
    if (percent <= kNormalZoom) return true;
    const QSize size = scaledSize(board, percent);
    return size.width() <= room.width() && size.height() <= room.height();
}

int zoomIn(int percent, QSize board, QSize room)
{
    // A step that does not fit is passed over, and percent comes back unchanged when no larger one
    // fits.
    for (int step : kZoomSteps)
        if (step > percent && fits(step, board, room)) return step;
    return percent;
}

int zoomOut(int percent, QSize board, QSize room)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < percent && fits(*it, board, room)) return *it;
    return percent;
}

int largestFitting(int percent, QSize board, QSize room)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it <= percent && fits(*it, board, room)) return *it;
    // Reached only for a percent below the smallest step, since 100 always passes fits().
    return kNormalZoom;
}

QSize scaledSize(QSize s, int percent)
{
    // Half pixels (odd sizes at 150 %) round up so nothing is cut off.
    return QSize((s.width() * percent + 99) / 100, (s.height() * percent + 99) / 100);
}

int fullScreenZoom(QSize screen, QSize board)
{
    if (board.isEmpty()) return kNormalZoom;
    // Integer division drops the remainder, and the tighter direction decides: a 640x400 board on
    // 1920x1080 gives min(3, 2), so 200.
    const int whole = std::min(screen.width() / board.width(), screen.height() / board.height());
    if (whole >= 2) return whole * 100;
    const QSize at150 = scaledSize(board, 150);
    if (at150.width() <= screen.width() && at150.height() <= screen.height()) return 150;
    return kNormalZoom;
}

QRect centred(QSize outer, QSize inner)
{
    return QRect(QPoint((outer.width() - inner.width()) / 2, (outer.height() - inner.height()) / 2), inner);
}

QImage enlarged(const QImage &image, int factor)
{
    if (factor <= 1 || image.isNull()) return image;
    // The loops below read and write whole QRgb values, so any other format is converted to 32
    // bits per pixel first.
    const QImage src = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
                               image.format() == QImage::Format_ARGB32_Premultiplied
                           ? image
                           : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(src.width() * factor, src.height() * factor, src.format());
    if (out.isNull()) return {};
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *first = reinterpret_cast<QRgb *>(out.scanLine(y * factor));
        for (int x = 0; x < src.width(); ++x) std::fill_n(first + x * factor, factor, in[x]);
        // The first enlarged row is built pixel by pixel, then copied for the remaining factor - 1
        // rows.
        for (int k = 1; k < factor; ++k)
            std::memcpy(out.scanLine(y * factor + k), first, size_t(out.bytesPerLine()));
    }
    out.setDevicePixelRatio(image.devicePixelRatio());
    return out;
}

void enlargeInto(QImage &target, const QImage &source, const QRect &sourceRect, int factor)
{
    const QRect r = sourceRect & source.rect();
    // A mismatch in size or depth leaves target untouched; the row arithmetic below relies on
    // both.
    if (r.isEmpty() || factor < 1 || target.size() != source.size() * factor || source.depth() != 32 ||
        target.depth() != 32)
        return;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *first = reinterpret_cast<QRgb *>(target.scanLine(y * factor)) + r.left() * factor;
        for (int x = r.left(); x <= r.right(); ++x) std::fill_n(first + (x - r.left()) * factor, factor, in[x]);
        for (int k = 1; k < factor; ++k)
            std::memcpy(reinterpret_cast<QRgb *>(target.scanLine(y * factor + k)) + r.left() * factor, first,
                        size_t(r.width() * factor) * sizeof(QRgb));
    }
}

QRegion scaledRegion(const QRegion &region, int percent)
{
    QRegion out;
    for (const QRect &r : region) {
        // Edges round outward so partly covered pixels are included: at 150, a one-pixel rectangle
        // at x = 1 becomes left 1 and right 3, two pixels wide.
        const int left = r.left() * percent / 100, top = r.top() * percent / 100;
        const int right = ((r.right() + 1) * percent + 99) / 100, bottom = ((r.bottom() + 1) * percent + 99) / 100;
        out += QRect(left, top, right - left, bottom - top);
    }
    return out;
}

} // namespace boardscale
