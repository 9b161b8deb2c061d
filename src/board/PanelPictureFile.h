#pragma once
// User panel pictures: BMP, GIF or JPEG, told apart by their content, kept
// from the top-left corner only as far as the board shows them. A file is
// untrusted: a picture too large to hold is refused from its header before
// anything is allocated, and only a regular file is opened, so a FIFO or a
// device never blocks the board.
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

// Largest picture accepted: a side of 8192 pixels, 16 Mpx in all (64 MB at
// 4 bytes a pixel), far beyond the 518 x 240 the board shows. A GIF is decoded
// whole before it is cut, so this bounds the time and memory of one.
inline constexpr int kMaxPanelPictureSide = 8192;
inline constexpr qint64 kMaxPanelPicturePixels = 16 * 1024 * 1024;

// The picture at path, cut to `shown` at the right and bottom; none when no
// file is there (nothing at the path, or a folder). Throws AppError: 53, 75
// or 76 when the file cannot be opened, 57 for a device, a FIFO or a read
// failure, 481 for a picture that is invalid, of another format or too large.
std::optional<QImage> readPanelPicture(const QString &path, QSize shown);

// The same from an open device.
QImage decodePanelPicture(QIODevice &device, QSize shown);
