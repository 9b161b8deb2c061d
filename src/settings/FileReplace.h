#pragma once
// Replacing the settings file without ever writing where someone else could
// send the write.
//
// The new bytes go to a temporary file beside the target, created afresh
// (never through a link), flushed to the disk and renamed over the target in
// one step, so a save that fails or is cut off leaves the previous file whole.
// The new file keeps the old one's mode.
//
// A symbolic link at the path is followed only when it is the user's (or
// root's) and does not lie in a folder everybody may write to: a link another
// user planted in a shared folder would otherwise turn the save against a
// file of the user's. The link is resolved once; the folder found is then
// held open and the temporary file and the rename work inside it, so a link
// swapped in meanwhile is replaced, never followed.
#include "platform/AppError.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace settings {

// Writes bytes to the open new file; false when that failed. Tests put a
// failing one in to see what a failed save leaves.
using WriteBytes = std::function<bool(QIODevice &file, QByteArrayView bytes)>;

// Replaces the file at path by one holding bytes. Creates the folder when it
// does not exist. Returns the error when the file was not replaced.
std::optional<AppError> replaceFile(const QString &path, QByteArrayView bytes, const WriteBytes &write = {});

// The temporary files replaceFile leaves when it is killed half-way: those
// of this user for the file at path that are older than a minute are
// removed (a younger one may belong to a save running now).
void removeStaleTemporaries(const QString &path);

// The name of a temporary file for the file named fileName.
QString temporaryName(const QString &fileName, quint32 suffix);

} // namespace settings
