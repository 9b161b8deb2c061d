/*
 * Turns a settings file into a restore plan, and settings back into a file. A load tidies, reads,
 * decodes and plans in that order, and leaves running the plan to the caller; a save encodes and
 * passes the bytes to replaceFile(). Both loading and the plug-in lookup go through one read,
 * whose status tells a missing file from a failed one.
 */
#include "settings/SettingsFile.h"

#include "settings/SettingsCodec.h"
#include "settings/SettingsErrors.h"
#include "platform/RegularFile.h"

namespace settings {

FileRead readSettingsFile(const QString &path)
{
    FileRead result;
    platform::FileRead file = platform::readRegularFile(path, kMaxRecordSize);
    switch (file.status) {
    // Sets no error: a missing file is an ordinary outcome, which loadSettings() turns into a plan
    // that keeps the current settings.
    case platform::FileReadStatus::NotFound: result.status = FileRead::Missing; break;
    case platform::FileReadStatus::NotUsable:
        result.status = FileRead::Failed;
        result.error = errors::pathFileAccess();
        break;
    case platform::FileReadStatus::ReadError:
        result.status = FileRead::Failed;
        result.error = errors::deviceIo();
        break;
    case platform::FileReadStatus::Ok:
        result.status = FileRead::Read;
        result.bytes = std::move(file.bytes);
        break;
    }
    return result;
}

std::optional<AppError> writeSettingsFile(const QString &path, QByteArrayView bytes, const WriteBytes &write)
{
    return replaceFile(path, bytes, write);
}

Load loadSettings(const QString &path, const Settings &current)
{
    Load load;
    removeStaleTemporaries(path); // left by a save that was killed
    const FileRead file = readSettingsFile(path);
    switch (file.status) {
    case FileRead::Missing:
        load.fileMissing = true;
        load.plan.settings = current;
        load.plan.read = false;
        break;
    case FileRead::Failed:
        // The dereference relies on readSettingsFile() filling error in each case that sets
        // Failed; a new failing case there must do so too.
        load.plan = failedRestore(current, *file.error);
        break;
    case FileRead::Read:
        load.plan = planRestore(current, decodeSettings(file.bytes));
        break;
    }
    return load;
}

QString pluginFileNamed(const QString &path)
{
    const FileRead file = readSettingsFile(path);
    return file.status == FileRead::Read ? decodeSettings(file.bytes).settings.preview.pluginFile : QString();
}

std::optional<AppError> saveSettings(const QString &path, const Settings &settings, const WriteBytes &write)
{
    return writeSettingsFile(path, encodeSettings(settings), write);
}

} // namespace settings
