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
#include <QFile>
#include <QString>
#include <optional>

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

// The whole regular file at path; none when it is not one, cannot be read
// or holds more than maxBytes.
std::optional<QByteArray> readWholeRegularFile(const QString &path, qint64 maxBytes);

// True when path names a regular file (a link to one counts).
bool isRegularFile(const QString &path);

// For readers that read as they go (decoders, pictures): a read-only
// descriptor of the regular file at path, opened without waiting and checked
// on the opened descriptor, so nothing can be swapped in between; reads from
// it block as usual. -1 when path is not a regular file we may read; then
// systemError says why (errno; 0 when it was there but not a regular file,
// folder true when it was a folder). The caller closes the descriptor.
struct RegularOpen {
    int descriptor = -1;
    int systemError = 0;
    bool folder = false;
    FileReadStatus status = FileReadStatus::NotFound; // Ok when opened
};
RegularOpen openRegularDescriptor(const QString &path);

// The same into a QFile, which owns the descriptor from then on.
RegularOpen openRegularFile(QFile &file, const QString &path);

} // namespace platform
