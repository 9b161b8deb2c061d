#pragma once
// Reading and writing the settings file.
//
// Reading opens nothing that could block: a path that is not a regular file
// (a folder, a FIFO, a device) is refused. At most kMaxRecordSize bytes are
// read; the record never reaches further.
//
// Writing replaces the file as FileReplace.h says: through a new file renamed
// over the old one, never through a symbolic link someone else could have
// planted. A symbolic link of the user's to the file stays a link and the
// file it names is replaced.
#include "platform/AppError.h"
#include "settings/FileReplace.h"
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

// Replaces the file at path by one holding bytes. Creates the folder when it
// does not exist. Returns the error when the file was not replaced.
std::optional<AppError> writeSettingsFile(const QString &path, QByteArrayView bytes, const WriteBytes &write = {});

// A whole load: remove what killed saves left beside the file, read the
// file at path, decode it and plan its restore over current. A missing file
// is no error and restores nothing; a file that cannot be read gives a plan
// that runs no step.
struct Load {
    bool fileMissing = false;
    RestorePlan plan;
};
Load loadSettings(const QString &path, const Settings &current);

// The ticket plug-in file the settings file at path names, read without
// restoring anything or tidying beside it: empty when the file names none or
// cannot be read. Any thread.
QString pluginFileNamed(const QString &path);

// A whole save: encode the settings and write them to path.
std::optional<AppError> saveSettings(const QString &path, const Settings &settings, const WriteBytes &write = {});

} // namespace settings
