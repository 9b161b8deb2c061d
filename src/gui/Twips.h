#pragma once
// Layouts are designed in twips; windows position in pixels at 96 dpi.
#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cmath>

// 64-bit on the way: a position read from a settings file may be any 32-bit value.
constexpr int tw(int twips) { return int((static_cast<long long>(twips) * 2 + (twips >= 0 ? 15 : -15)) / 30); }

inline QRect twRect(int left, int top, int width, int height)
{
    return QRect(tw(left), tw(top), tw(width), tw(height));
}

// A rounded-rectangle region from (left, top) to (right, bottom), exclusive,
// with corner ellipses of ew x eh pixels.
inline QRegion roundRectRegion(int left, int top, int right, int bottom, int ew, int eh)
{
    QRegion region;
    const int h = bottom - top;
    const double a = ew / 2.0, b = eh / 2.0;
    for (int y = 0; y < h; ++y) {
        const int fromEdge = std::min(y, h - 1 - y);
        int inset = 0;
        if (fromEdge < b) {
            const double t = (b - fromEdge) / b;
            inset = int(a - a * std::sqrt(std::max(0.0, 1.0 - t * t)) + 0.5);
        }
        region += QRect(left + inset, top + y, (right - left) - 2 * inset, 1);
    }
    return region;
}
