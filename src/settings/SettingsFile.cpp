#include "settings/SettingsFile.h"

#include "settings/SettingsCodec.h"
#include "settings/SettingsErrors.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace settings {
namespace {

bool writeAll(QIODevice &file, QByteArrayView bytes)
{
    return file.write(bytes.data(), bytes.size()) == bytes.size();
}

bool syncToDisk(QFile &file)
{
    if (!file.flush()) return false;
#ifdef Q_OS_WIN
    return ::_commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

// Makes the rename itself last across a power cut (best effort: not every
// file system lets a folder be synced).
void syncFolder([[maybe_unused]] const QString &dir)
{
#ifndef Q_OS_WIN
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

// A new, empty file beside target that nobody else has opened.
bool createTemporaryFile(const QString &target, QFile &file)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        file.setFileName(info.dir().filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (QFileInfo::exists(file.fileName())) continue; // taken: try another name
        return false;
    }
    return false;
}

AppError writeError(const QFile &file)
{
    return file.error() == QFileDevice::ResourceError ? errors::diskFull() : errors::deviceIo();
}

} // namespace

FileRead readSettingsFile(const QString &path)
{
    FileRead result;
    platform::FileRead file = platform::readRegularFile(path, kMaxRecordSize);
    switch (file.status) {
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
    QString targetPath = path;
    const QFileInfo given(path);
    if (given.isSymLink() && given.exists()) targetPath = given.canonicalFilePath();
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile()) return errors::pathFileAccess();
    const QString dir = target.absolutePath();
    if (!QDir().mkpath(dir)) return errors::pathNotFound();

    QFile temp;
    if (!createTemporaryFile(targetPath, temp))
        return QFileInfo(dir).isWritable() ? errors::deviceIo() : errors::permissionDenied();
    auto discard = [&temp](AppError error) {
        temp.close();
        temp.remove();
        return error;
    };
    if (target.exists()) temp.setPermissions(QFile::permissions(targetPath));

    const bool written = write ? write(temp, bytes) : writeAll(temp, bytes);
    if (!written || !syncToDisk(temp)) return discard(writeError(temp));
    temp.close();
    if (temp.error() != QFileDevice::NoError) return discard(writeError(temp));

    std::error_code renameError;
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemAbsoluteFilePath(),
                            target.filesystemAbsoluteFilePath(), renameError);
    if (renameError) {
        temp.remove();
        return renameError == std::errc::permission_denied ? errors::permissionDenied() : errors::deviceIo();
    }
    syncFolder(dir);
    return std::nullopt;
}

Load loadSettings(const QString &path, const Settings &current)
{
    Load load;
    const FileRead file = readSettingsFile(path);
    switch (file.status) {
    case FileRead::Missing:
        load.fileMissing = true;
        load.plan.settings = current;
        load.plan.stoppedAt = RestoreStep::FareDigits;
        break;
    case FileRead::Failed:
        load.plan = failedRestore(current, *file.error);
        break;
    case FileRead::Read:
        load.plan = planRestore(current, decodeSettings(file.bytes));
        break;
    }
    return load;
}

std::optional<AppError> saveSettings(const QString &path, const Settings &settings, const WriteBytes &write)
{
    return writeSettingsFile(path, encodeSettings(settings), write);
}

} // namespace settings
