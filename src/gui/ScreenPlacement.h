#pragma once
// Where a window goes so that the user can see it: pure rules over the
// window's frame and the screens' available areas.
#include <QList>
#include <QPoint>
#include <QRect>

namespace placement {

// A frame that meets no screen comes onto the nearest one, lying wholly on it
// where it fits (else at the screen's top-left). A frame that meets a screen
// stays. Returns the frame's new top-left.
QPoint ontoNearestScreen(const QRect &frame, const QList<QRect> &screens);

// A frame that has grown to the right or down: moved left (up) as far as it
// passes the screen's right (bottom) edge, never past the screen's left (top)
// edge. Returns the new top-left (unchanged when it fits).
QPoint keptInside(const QRect &frame, const QRect &screen);

} // namespace placement
