#pragma once
// How large the board is shown: the zoom steps of its window, the factor of
// the full-screen board, and the enlargements that keep it crisp.
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>

namespace boardscale {

// The zoom steps of the board window, in percent; 100 is the board as designed.
inline constexpr std::array<int, 5> kZoomSteps{100, 150, 200, 300, 400};
inline constexpr int kNormalZoom = 100;

// A remembered or requested zoom: one of the steps, anything else 100.
int validZoom(int percent);
// The step above and below percent (the ends stay where they are).
int zoomIn(int percent);
int zoomOut(int percent);
// Whether the board (designed size board) at percent fits room (its
// screen's available area); the designed size always does.
bool fits(int percent, QSize board, QSize room);
// The nearest step above (below) percent at which the board fits room;
// percent itself when there is none.
int zoomIn(int percent, QSize board, QSize room);
int zoomOut(int percent, QSize board, QSize room);
// The largest step up to percent at which the board fits room.
int largestFitting(int percent, QSize board, QSize room);
// Whether percent enlarges by a whole number (each pixel repeated).
inline bool isWholeFactor(int percent) { return percent % 100 == 0; }

// The size of something of size s at percent.
QSize scaledSize(QSize s, int percent);

// The full-screen factor: the largest whole factor at which board fits
// screen (any whole number, not only the steps: each is a pixel-exact
// enlargement), 150 where only that fits, else 100.
int fullScreenZoom(QSize screen, QSize board);

// inner centred in outer (negative offsets when it is larger).
QRect centred(QSize outer, QSize inner);

// image with every pixel repeated factor x factor times; keeps its pixel
// ratio. factor 1 returns image unchanged.
QImage enlarged(const QImage &image, int factor);

// The pixels of sourceRect of source enlarged into target, which is source
// enlarged by factor (both 32 bits per pixel): redraws only what changed.
void enlargeInto(QImage &target, const QImage &source, const QRect &sourceRect, int factor);

// region with every rectangle's edges multiplied by percent / 100.
QRegion scaledRegion(const QRegion &region, int percent);

} // namespace boardscale
