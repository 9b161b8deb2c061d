#pragma once
// Reading a file we are pointed at (a fare file, a script, a settings file,
// a picture, a sound) without ever blocking on it: only a regular file is
// read. A FIFO, a socket or a device (also behind a symbolic link) is refused
// before it is opened, and the open itself cannot wait, so nothing here
// hangs whatever the path names. At most a given number of bytes is read.
//
//   const platform::FileRead f = platform::readRegularFile(path, kMaxBytes);
//   if (!f.ok()) return;          // or report f.status / f.reason
//   parse(f.bytes);               // f.truncated: the file holds more
#include <QByteArray>
#include <QString>

namespace platform {

enum class FileReadStatus {
    Ok,
    NotFound,  // nothing there (or a folder on the way is missing)
    NotUsable, // there, but not a regular file we may read: a folder, FIFO,
               // socket or device, or no permission to read it
    ReadError, // opened, but reading it failed
};

struct FileRead {
    FileReadStatus status = FileReadStatus::NotFound;
    QByteArray bytes;       // the first bytes of the file, at most the cap
    bool truncated = false; // the file holds more than the cap
    QString reason;         // what went wrong, in plain words: "permission denied", "a FIFO, not a file", ...
    bool ok() const { return status == FileReadStatus::Ok; }
};

// Reads up to maxBytes of the regular file at path (symbolic links are
// followed, so a link to a device is refused too).
FileRead readRegularFile(const QString &path, qint64 maxBytes);

} // namespace platform
