#pragma once
// Keeping a window where the user can reach it: a position restored from a
// settings file may lie off every screen (another monitor, another
// resolution).
#include <QList>
#include <QPoint>
#include <QRect>

// Where a window of frame `frame` (its outer rectangle) goes on screens
// whose usable areas are `screens`: where it is while a grip of it (its top
// 32 x 32 pixels, at least) lies on one of them; otherwise moved onto the
// nearest one, as far as it fits there.
inline QPoint reachablePosition(const QRect &frame, const QList<QRect> &screens)
{
    if (screens.isEmpty()) return frame.topLeft();
    const QRect grip(frame.topLeft(), QSize(std::min(frame.width(), 32), std::min(frame.height(), 32)));
    for (const QRect &area : screens)
        if (area.intersected(grip) == grip) return frame.topLeft();
    // The nearest screen: the least distance from the frame's centre.
    auto distance = [&frame](const QRect &area) {
        const QPoint c = frame.center();
        const int dx = c.x() < area.left() ? area.left() - c.x() : c.x() > area.right() ? c.x() - area.right() : 0;
        const int dy = c.y() < area.top() ? area.top() - c.y() : c.y() > area.bottom() ? c.y() - area.bottom() : 0;
        return qint64(dx) * dx + qint64(dy) * dy;
    };
    const QRect *nearest = &screens.first();
    for (const QRect &area : screens)
        if (distance(area) < distance(*nearest)) nearest = &area;
    const int x = std::max(nearest->left(), std::min(frame.left(), nearest->right() + 1 - frame.width()));
    const int y = std::max(nearest->top(), std::min(frame.top(), nearest->bottom() + 1 - frame.height()));
    return {x, y};
}
