#include "gui/ScreenPlacement.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// frame moved by as little as it takes to lie inside screen (its top-left
// when it is larger).
QRect clampedInto(const QRect &frame, const QRect &screen)
{
    return QRect(QPoint(clampedEdge(frame.left(), frame.width(), screen.left(), screen.width()),
                        clampedEdge(frame.top(), frame.height(), screen.top(), screen.height())),
                 frame.size());
}

qint64 distance(QPoint a, QPoint b)
{
    const qint64 dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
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

ConsolePlace clearOfBoard(const QRect &console, const QRect &board, const QList<QRect> &screens)
{
    const auto whole = [&screens](const QRect &r) {
        for (const QRect &s : screens)
            if (s.contains(r)) return true;
        return false;
    };
    if (!console.intersects(board) && whole(console)) return {console.topLeft(), false};

    const int w = console.width(), h = console.height();
    std::optional<QPoint> best;
    qint64 bestDistance = 0;
    for (const QRect &s : screens) {
        if (s.width() < w || s.height() < h) continue;
        // On this screen as it is, then below, above, right and left of the
        // board, each brought into the screen along the board's edge.
        const QRect candidates[] = {
            clampedInto(console, s),
            clampedInto(QRect(QPoint(console.left(), board.bottom() + 1), console.size()), s),
            clampedInto(QRect(QPoint(console.left(), board.top() - h), console.size()), s),
            clampedInto(QRect(QPoint(board.right() + 1, console.top()), console.size()), s),
            clampedInto(QRect(QPoint(board.left() - w, console.top()), console.size()), s),
        };
        for (const QRect &c : candidates) {
            if (c.intersects(board) || !s.contains(c)) continue;
            const qint64 d = distance(c.topLeft(), console.topLeft());
            if (!best || d < bestDistance) {
                best = c.topLeft();
                bestDistance = d;
            }
        }
    }
    if (best) return {*best, false};

    // Nowhere clear: over the board, on its screen.
    const QRect *home = nullptr;
    for (const QRect &s : screens)
        if (s.contains(board.center())) home = &s;
    if (!home) return {ontoNearestScreen(console, screens), true};
    return {clampedInto(console, *home).topLeft(), true};
}

} // namespace placement
