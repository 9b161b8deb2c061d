#pragma once
#include <QImage>

// The board's built-in front panel, 517 x 240 pixels, drawn to lie under the
// board layout: the stop-name strip at the left, 24 fare cells in 4 x 6.
QImage makePanelPicture();
