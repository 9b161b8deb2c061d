#pragma once
// Opening the files the sound layer reads without ever blocking: a FIFO, a
// socket or a device named as a sound or a script is refused before anything
// waits on it.
#include <QByteArray>
#include <QString>
#include <optional>

namespace sound {

// True when path names a regular file (a link to one counts).
bool isRegularFile(const QString &path);

// A read-only descriptor of path when it is a regular file, else -1. The
// check is made on the opened descriptor, so nothing can swap the file in
// between. The caller closes the descriptor.
int openRegularFile(const QString &path);

// The whole regular file at path; nullopt when it is not one, cannot be read
// or holds more than maxBytes.
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

} // namespace sound
