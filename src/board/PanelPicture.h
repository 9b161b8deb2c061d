#pragma once
#include <QImage>

// The board's built-in front panel, 517 x 240 pixels, drawn to lie under the
// board layout: the stop-name strip at the left, 24 fare cells in 4 x 6.
// Takes the picture drawn ahead (below) when one was promised, else draws it.
QImage makePanelPicture();

// The picture is the Japanese Gothic face's first use, so the start-up draws
// it on a worker thread while the user-interface thread builds the panel:
// promisePanelPicture() before the board is made says it is coming,
// deliverPanelPicture() (on the worker) draws it, and the next
// makePanelPicture() waits for that picture instead of drawing its own,
// for two seconds at most: a worker held up longer does not hold up the
// board, which then draws its own (and a picture delivered after is let go).
void promisePanelPicture();
void deliverPanelPicture();

// Draws the picture now, on the calling thread.
QImage drawPanelPicture();
