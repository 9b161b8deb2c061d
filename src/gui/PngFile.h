#pragma once
// Writing a picture of the board to a PNG file.
#include <QImage>
#include <QString>

// Saves image as PNG at path through a temporary file that replaces the
// target only when complete. An existing target that is not a regular file
// (a folder, a pipe, a device) is refused, never opened. Returns the empty
// text on success, else a message for the user.
QString savePng(const QImage &image, const QString &path);
