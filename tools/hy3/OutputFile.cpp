/*
 * Puts a byte array on disk under a given path so that the path holds the old content or the new,
 * not part of it. On POSIX systems the bytes go to a temporary file in the target's own folder,
 * which gets its permissions, is flushed and then renamed over the target. A failure that ends the
 * write removes the temporary file and turns errno into a translated line. On Windows QSaveFile
 * does this work and supplies the error text.
 */
#include "OutputFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <QSaveFile>
#else
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace hy3tool {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(outputfile)
};

WriteResult failure(const QString &path, const QString &what)
{
    return {false, path + Text::tr(": cannot write: ") + what};
}

} // namespace

QString writeErrorText(int err)
{
#ifndef _WIN32
    switch (err) {
    case ENOSPC:
    case EDQUOT: return Text::tr("disk full");
    case EACCES:
    case EPERM: return Text::tr("permission denied");
    case EROFS: return Text::tr("read-only file system");
    case EFBIG: return Text::tr("file too large for this file system");
    case EIO: return Text::tr("input/output error");
    case ENAMETOOLONG: return Text::tr("name too long");
    case ENOTDIR: return Text::tr("a folder on the way is a file");
    case EISDIR: return Text::tr("a folder, not a file");
    default: break;
    }
#endif
    return qt_error_string(err);
}

#ifndef _WIN32

namespace {

// Why a new file cannot be made in the folder of target.
QString createErrorText(int err, const QString &folder)
{
    if (err != ENOENT) return writeErrorText(err);
    // ENOENT for a folder that is there: a file system that takes no new
    // files (/proc, /sys); otherwise the folder itself is missing.
    return QFileInfo(folder).isDir() ? Text::tr("cannot create files in %1").arg(folder)
                                     : Text::tr("no such folder %1").arg(folder);
}

QString kindText(mode_t mode)
{
    if (S_ISDIR(mode)) return Text::tr("a folder");
    if (S_ISFIFO(mode)) return Text::tr("a FIFO");
    if (S_ISSOCK(mode)) return Text::tr("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Text::tr("a device");
    return Text::tr("not a regular file");
}

// write() may take only part of what it is given: of 10000 bytes it may take 4096, and the loop
// goes on with the 5904 left.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        // A signal came before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

WriteResult writeWhole(const QString &path, const QByteArray &bytes)
{
    // Through a symbolic link to the file it names, as an editor would.
    const QFileInfo given(path);
    const QString target = given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    const QByteArray native = QFile::encodeName(target);
    struct stat old {};
    const bool replacing = ::stat(native.constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        return failure(path, kindText(old.st_mode) + Text::tr(", not a file; left as it is"));

    const QString folder = QFileInfo(target).absolutePath();
    // The target's own folder, because rename() cannot move a file to another file system. mkstemp
    // fills in the X's in place: 12.hy3 starts from .12.hy3.XXXXXX.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + QFileInfo(target).fileName()) + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return failure(path, createErrorText(errno, folder));

    auto fail = [&](int err) {
        ::close(fd);
        ::unlink(temp.constData());
        return failure(path, writeErrorText(err));
    };
    // The permissions a new file gets from the umask, or the old file's.
    if (replacing) {
        // mkstemp creates the file readable by its owner only, so the mode has to be set; the mask
        // drops the file type bits.
        if (::fchmod(fd, old.st_mode & 07777) != 0) return fail(errno);
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* not ours to give away: keep ours */ }
    } else {
        // The umask can only be read by setting it, so it is put back at once. With 022 a new file
        // gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) return fail(errno);
    }
    // Flushed before the rename, so that the name does not come to stand for bytes that are not on
    // the disk yet.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) return fail(errno);
    // Not through fail(), which would close the descriptor a second time. errno is kept first
    // because unlink may change it.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failure(path, writeErrorText(err));
    }
    if (::rename(temp.constData(), native.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failure(path, writeErrorText(err));
    }
    return {};
}

#else

WriteResult writeWhole(const QString &path, const QByteArray &bytes)
{
    // Read before the commit, while the path still names the old file.
    const bool replacing = QFileInfo::exists(path);
    const QFile::Permissions oldPermissions = replacing ? QFile::permissions(path) : QFile::Permissions();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return failure(path, out.errorString());
    if (replacing) QFile::setPermissions(path, oldPermissions);
    return {};
}

#endif

} // namespace hy3tool
