#include "gui/ScreenPlacement.h"

#include <algorithm>
#include <limits>

namespace placement {
namespace {

// Squared distance between two rectangles (0 when they meet).
qint64 gap(const QRect &a, const QRect &b)
{
    const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
    const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
    return dx * dx + dy * dy;
}

// Left (or top) edge that puts a span of length len inside [lo, lo + room).
int clampedEdge(int edge, int len, int lo, int room)
{
    if (len >= room) return lo;
    return std::clamp(edge, lo, lo + room - len);
}

} // namespace

QPoint ontoNearestScreen(const QRect &frame, const QList<QRect> &screens)
{
    const QRect *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &s : screens) {
        if (s.isEmpty()) continue;
        if (s.intersects(frame)) return frame.topLeft();
        const qint64 d = gap(frame, s);
        if (d < best) {
            best = d;
            nearest = &s;
        }
    }
    if (!nearest) return frame.topLeft();
    return QPoint(clampedEdge(frame.left(), frame.width(), nearest->left(), nearest->width()),
                  clampedEdge(frame.top(), frame.height(), nearest->top(), nearest->height()));
}

QPoint keptInside(const QRect &frame, const QRect &screen)
{
    const int left = frame.right() <= screen.right()
                         ? frame.left()
                         : std::max(screen.left(), frame.left() - (frame.right() - screen.right()));
    const int top = frame.bottom() <= screen.bottom()
                        ? frame.top()
                        : std::max(screen.top(), frame.top() - (frame.bottom() - screen.bottom()));
    return QPoint(left, top);
}

} // namespace placement
