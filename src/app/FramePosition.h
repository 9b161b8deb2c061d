#pragma once
// A window's position is its outer top-left: the corner of the frame the
// window manager draws around it, as the settings file keeps it. Under X11
// the frame comes some time after the window is shown, and only then does
// Qt know how far the frame reaches beyond the window; these put the frame
// where it is meant to be, and once more when the frame is there.
#include <QPoint>
#include <QSize>
#include <functional>

class QWidget;

// Puts window's frame's top-left at topLeft.
void moveFrameTo(QWidget &window, QPoint topLeft);

// Puts window's frame's top-left at where(the frame's size): a place that
// depends on the frame's size (a screen corner) is found again once the
// window manager has framed the window. A later moveFrameTo or placeFrame
// gives the window its new place instead.
void placeFrame(QWidget &window, const std::function<QPoint(QSize frame)> &where);
