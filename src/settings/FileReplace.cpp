/*
 * Replaces a file as a whole. replaceFile writes the bytes to a randomly named temporary in the
 * target's own folder, forces them to disk and then renames it over the target, so a save that
 * fails before the rename leaves the old contents alone. The temporary has to be in the same
 * folder because a rename does not cross file systems. removeStaleTemporaries later deletes those
 * that an interrupted save left behind, recognising them by the name that temporaryName gives.
 * Windows works by path, the other systems through an open folder descriptor.
 */
#include "settings/FileReplace.h"

#include "settings/SettingsErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#ifdef Q_OS_WIN
#include <filesystem>
#include <io.h>
#include <system_error>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <variant>
#endif

namespace settings {
namespace {

// Younger temporaries are left alone, as another save may still be writing them.
constexpr int kStaleSeconds = 60;

bool writeAll(QIODevice &file, QByteArrayView bytes)
{
    // A short write counts as a failure, just like -1.
    return file.write(bytes.data(), bytes.size()) == bytes.size();
}

QString randomTemporaryName(const QString &fileName)
{
    return temporaryName(fileName, QRandomGenerator::global()->generate());
}

// A temporary file of ours for fileName: ".<fileName>.<8 hex digits>.tmp".
bool isTemporaryName(const QString &entry, const QString &fileName)
{
    static const QRegularExpression suffix(QStringLiteral("^\\.[0-9a-f]{8}\\.tmp$"));
    // The file name is compared as plain text and only the rest goes to the pattern, so a dot or
    // bracket in the name has no special meaning.
    const QString prefix = u'.' + fileName;
    return entry.startsWith(prefix) && suffix.match(QStringView(entry).sliced(prefix.size())).hasMatch();
}

} // namespace

QString temporaryName(const QString &fileName, quint32 suffix)
{
    // Padded to eight digits, which isTemporaryName relies on: "a.ini" with 0x1a2b gives
    // ".a.ini.00001a2b.tmp".
    return QStringLiteral(".%1.%2.tmp").arg(fileName).arg(suffix, 8, 16, QChar(u'0'));
}

#ifdef Q_OS_WIN

std::optional<AppError> replaceFile(const QString &path, QByteArrayView bytes, const WriteBytes &write)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) return errors::pathFileAccess();
    const QString dir = target.absolutePath();
    if (!QDir().mkpath(dir)) return errors::pathNotFound();

    QFile temp;
    bool created = false;
    for (int attempt = 0; attempt < 16 && !created; ++attempt) {
        temp.setFileName(QDir(dir).filePath(randomTemporaryName(target.fileName())));
        // NewOnly fails if the name is taken. Only then is another name tried; a failure with no
        // such file present would just repeat.
        created = temp.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        if (!created && !QFileInfo::exists(temp.fileName())) break;
    }
    if (!created) return QFileInfo(dir).isWritable() ? errors::deviceIo() : errors::permissionDenied();
    // Closed before it is removed, since Windows does not delete a file through Qt while this
    // handle is open.
    auto discard = [&temp](AppError error) {
        temp.close();
        temp.remove();
        return error;
    };
    auto writeError = [&temp] {
        return temp.error() == QFileDevice::ResourceError ? errors::diskFull() : errors::deviceIo();
    };
    if (target.exists()) temp.setPermissions(QFile::permissions(path));
    const bool written = write ? write(temp, bytes) : writeAll(temp, bytes);
    // flush() only hands Qt's buffer to the system; _commit then forces it to disk, and this must
    // come before the rename.
    if (!written || !temp.flush() || ::_commit(temp.handle()) != 0) return discard(writeError());
    temp.close();
    if (temp.error() != QFileDevice::NoError) return discard(writeError());

    std::error_code renameError;
    // Replaces an existing target, which QFile::rename would refuse to do.
    std::filesystem::rename(QFileInfo(temp.fileName()).filesystemAbsoluteFilePath(),
                            target.filesystemAbsoluteFilePath(), renameError);
    if (renameError) {
        temp.remove();
        return renameError == std::errc::permission_denied ? errors::permissionDenied() : errors::deviceIo();
    }
    return std::nullopt;
}

void removeStaleTemporaries(const QString &path)
{
    const QFileInfo target(path);
    const QDir dir = target.absoluteDir();
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    const QStringList entries = dir.entryList({u'.' + target.fileName() + QStringLiteral(".*.tmp")},
                                              QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        const QFileInfo info(dir.filePath(entry));
        // The wildcard above also lets through names whose middle part is not eight hex digits, so
        // each is checked again before it is removed.
        if (isTemporaryName(entry, target.fileName()) && !info.isSymLink() && info.lastModified().toUTC() < before)
            QFile::remove(info.filePath());
    }
}

#else

namespace {

// Sole owner of a descriptor, with -1 for none. Copying is disabled because two owners would close
// the same number twice; release() gives the descriptor away without closing it.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A failed call's errno as the settings file reports it.
AppError errorOf(int err)
{
    switch (err) {
    case ENOSPC: // no room left, also no inode left for a new file
    case EDQUOT: return errors::diskFull();
    case EACCES:
    case EPERM:
    case EROFS: return errors::permissionDenied();
    case ENOENT:
    case ENOTDIR: return errors::pathNotFound();
    case EISDIR:
    case ELOOP:
    case ENAMETOOLONG: return errors::pathFileAccess();
    default: return errors::deviceIo();
    }
}

QByteArray native(const QString &path) { return QFile::encodeName(path); }

// Where the save writes: a folder and a name in it.
struct Target {
    QString folder;
    QString name;
};

// The file the save replaces for path: path itself, or what the symbolic
// links there lead to when each of them may be followed.
std::variant<Target, AppError> resolveTarget(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo at(current);
        struct stat link {};
        // lstat looks at the link itself, not at what it leads to. A name that does not exist yet
        // is a valid target, as the save will create it.
        if (::lstat(native(current).constData(), &link) != 0) {
            if (errno == ENOENT) return Target{at.absolutePath(), at.fileName()}; // a new file
            return errorOf(errno);
        }
        if (!S_ISLNK(link.st_mode)) {
            if (!S_ISREG(link.st_mode)) return errors::pathFileAccess();
            return Target{at.absolutePath(), at.fileName()};
        }
        // A link: whose it is and where it lies decide whether it is followed.
        if (link.st_uid != ::geteuid() && link.st_uid != 0) return errors::permissionDenied();
        struct stat folder {};
        if (::stat(native(at.absolutePath()).constData(), &folder) != 0) return errorOf(errno);
        // In a folder that everyone may write to, even such a link is refused.
        if (folder.st_mode & S_IWOTH) return errors::permissionDenied();
        const QString to = QFile::symLinkTarget(current);
        if (to.isEmpty()) return errors::pathFileAccess();
        // A relative target counts from the link's folder: /a/b/x linked to ../c/f goes on as
        // /a/c/f, which the next round examines in turn.
        current = QDir::cleanPath(QDir(at.absolutePath()).absoluteFilePath(to));
    }
    return errors::pathFileAccess(); // a loop of links
}

} // namespace

std::optional<AppError> replaceFile(const QString &path, QByteArrayView bytes, const WriteBytes &write)
{
    const std::variant<Target, AppError> resolved = resolveTarget(path);
    if (const AppError *e = std::get_if<AppError>(&resolved)) return *e;
    const Target &target = std::get<Target>(resolved);
    if (!QDir().mkpath(target.folder)) return errors::pathNotFound();

    // From here on everything happens inside this folder, by name.
    Fd dir(::open(native(target.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return errorOf(errno);
    const QByteArray name = native(target.name);
    struct stat old {};
    // Looked up afresh through the open folder, without following a link, because the entry may
    // have changed after resolveTarget saw it.
    const bool exists = ::fstatat(dir.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(old.st_mode)) return errors::permissionDenied(); // swapped in since it was resolved
    if (exists && !S_ISREG(old.st_mode)) return errors::pathFileAccess();

    QByteArray tempName;
    int tempFd = -1;
    for (int attempt = 0; attempt < 16 && tempFd < 0; ++attempt) {
        tempName = native(randomTemporaryName(target.name));
        // O_EXCL makes the call fail on a name that already exists, links included, so nothing
        // present is opened or truncated. Only EEXIST leads to another name.
        tempFd = ::openat(dir.get(), tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (tempFd < 0 && errno != EEXIST) return errorOf(errno);
    }
    if (tempFd < 0) return errors::deviceIo();
    Fd temp(tempFd);
    auto discard = [&](AppError error) {
        ::unlinkat(dir.get(), tempName.constData(), 0);
        return error;
    };
    // Carries over the old file's mode, so a 0640 file stays 0640 after the save. A new file keeps
    // 0666 less the umask.
    if (exists) ::fchmod(temp.get(), old.st_mode & 07777);

    QFile file;
    // release() passes the descriptor to the QFile, which closes it; if temp kept it as well, it
    // would be closed twice.
    if (!file.open(temp.release(), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return discard(errors::deviceIo());
    const bool written = write ? write(file, bytes) : writeAll(file, bytes);
    if (!written || !file.flush()) {
        const AppError error = file.error() == QFileDevice::ResourceError ? errors::diskFull() : errors::deviceIo();
        return discard(error);
    }
    // On disk before the rename; otherwise a power cut could leave the final name on a file whose
    // contents never arrived.
    if (::fsync(file.handle()) != 0) return discard(errorOf(errno));
    file.close();

    // Both names are relative to the open folder, so the rename stays in it even if its path has
    // meanwhile come to mean another folder.
    if (::renameat(dir.get(), tempName.constData(), dir.get(), name.constData()) != 0) return discard(errorOf(errno));
    ::fsync(dir.get()); // the rename itself kept across a power cut, where the file system allows
    return std::nullopt;
}

void removeStaleTemporaries(const QString &path)
{
    Target target;
    // Links are followed as in replaceFile, since the temporaries lie beside the real file and not
    // beside the link. If that fails, the folder of path itself is searched.
    const std::variant<Target, AppError> resolved = resolveTarget(path);
    if (const Target *t = std::get_if<Target>(&resolved)) target = *t;
    else target = {QFileInfo(path).absolutePath(), QFileInfo(path).fileName()};

    Fd dirFd(::open(native(target.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() < 0) return;
    // closedir() closes the descriptor given to fdopendir(), so the listing gets a duplicate and
    // dirFd stays usable for the calls by name.
    const int listFd = ::dup(dirFd.get());
    if (listFd < 0) return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    const qint64 before = QDateTime::currentSecsSinceEpoch() - kStaleSeconds;
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(QFile::decodeName(entry->d_name), target.name)) continue;
        struct stat st {};
        if (::fstatat(dirFd.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Removes only regular files of the effective user that are old enough: at second 1000
        // before is 940, so a file modified at 939 goes and one at 940 stays.
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime >= before) continue;
        ::unlinkat(dirFd.get(), entry->d_name, 0);
    }
    ::closedir(dir);
}

#endif

} // namespace settings
