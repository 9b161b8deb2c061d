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

// Where the console goes so that the board does not cover it: where it is
// when it lies whole on a screen clear of the board; else the nearest place,
// whole on a screen, clear of the board (below, above or beside it, or
// anywhere on another screen). overBoard: there is no such place, and the
// console lies over the board on the board's screen, to be kept in front.
struct ConsolePlace {
    QPoint topLeft;
    bool overBoard = false;
};
ConsolePlace clearOfBoard(const QRect &console, const QRect &board, const QList<QRect> &screens);

} // namespace placement
