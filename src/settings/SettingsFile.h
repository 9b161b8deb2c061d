#pragma once
// Reading and writing the settings file.
//
// Reading opens nothing that could block: a path that is not a regular file
// (a folder, a FIFO, a device) is refused. At most kMaxRecordSize bytes are
// read; the record never reaches further.
//
// Writing goes to a new file in the same folder, which is flushed to the disk
// and then renamed over the old file, so a save that fails or is cut off
// leaves the previous file whole. The new file keeps the old one's mode; a
// symbolic link to the file stays a link and the file it names is replaced.
#include "platform/AppError.h"
#include "settings/RestorePlan.h"
#include "settings/Settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace settings {

struct FileRead {
    enum Status { Missing, Failed, Read };
    Status status = Missing; // Missing: no file there, or no usable file name
    QByteArray bytes;        // when Read
    std::optional<AppError> error; // when Failed
};

FileRead readSettingsFile(const QString &path);

// Writes bytes to the open new file; false when that failed. Tests put a
// failing one in to see what a failed save leaves.
using WriteBytes = std::function<bool(QIODevice &file, QByteArrayView bytes)>;

// Replaces the file at path by one holding bytes. Creates the folder when it
// does not exist. Returns the error when the file was not replaced.
std::optional<AppError> writeSettingsFile(const QString &path, QByteArrayView bytes, const WriteBytes &write = {});

// A whole load: read the file at path, decode it and plan its restore over
// current. A missing file is no error and restores nothing; a file that
// cannot be read gives a plan that stops before its first step.
struct Load {
    bool fileMissing = false;
    RestorePlan plan;
};
Load loadSettings(const QString &path, const Settings &current);

// A whole save: encode the settings and write them to path.
std::optional<AppError> saveSettings(const QString &path, const Settings &settings, const WriteBytes &write = {});

} // namespace settings
