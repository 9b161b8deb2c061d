#pragma once
#include <QImage>

// The board's built-in front panel, 517 x 240 pixels, made to lie under the
// board layout: the stop-name strip at the left, 24 fare cells in 4 x 6.
// It ships as an asset (PanelPicture.pgm, a greyscale netpbm picture in the
// program's resources), as a picture of the panel would.
// Takes the picture read ahead (below) when one was promised, else reads it.
QImage makePanelPicture();

// Reading the picture takes a few hundred microseconds, so the start-up reads
// it on a worker thread while QApplication connects to the display:
// promisePanelPicture() before the board is made says it is coming,
// deliverPanelPicture() (on the worker) reads it, and the next
// makePanelPicture() waits for that picture instead of reading its own,
// for two seconds at most: a worker held up longer does not hold up the
// board, which then reads its own (and a picture delivered after is let go).
void promisePanelPicture();
void deliverPanelPicture();

// Reads the picture now, on the calling thread. A damaged asset gives the
// board's grey rather than no picture.
QImage builtInPanelPicture();
