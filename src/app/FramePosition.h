#pragma once
// A window's position is its outer top-left: the corner of the frame the
// window manager draws around it, as the settings file keeps it. Under X11
// the frame comes some time after the window is shown; these put and keep
// the frame where it is meant to be, framed or not yet.
#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Puts window's frame's top-left at topLeft.
void moveFrameTo(QWidget &window, QPoint topLeft);

// Puts window at where(its frame's size) now and, when it is not shown yet,
// again once the window manager has framed it (its first exposure): a place
// that depends on the frame's size (a screen corner) is right only once the
// frame is there. A moveFrameTo meanwhile gives the window its own place.
void placeAgainWhenFramed(QWidget &window, const std::function<QPoint(QSize frame)> &where);
