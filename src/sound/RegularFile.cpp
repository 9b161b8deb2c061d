#include "sound/RegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

#ifdef _WIN32
int openForReading(const QString &path)
{
    // Windows has no FIFOs in the file system; devices are refused by the
    // regular-file test on the descriptor.
    return _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDONLY | _O_BINARY);
}
void closeDescriptor(int fd) { _close(fd); }
#else
int openForReading(const QString &path)
{
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}
void closeDescriptor(int fd) { ::close(fd); }
#endif

bool isRegularDescriptor(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

bool isRegularFile(const QString &path)
{
    if (path.isEmpty()) return false;
#ifdef _WIN32
    struct _stat64 wst {};
    if (_wstat64(reinterpret_cast<const wchar_t *>(path.utf16()), &wst) != 0) return false;
    return (wst.st_mode & _S_IFMT) == _S_IFREG;
#else
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

int openRegularFile(const QString &path)
{
    if (path.isEmpty()) return -1;
    const int fd = openForReading(path);
    if (fd < 0) return -1;
    if (!isRegularDescriptor(fd)) {
        closeDescriptor(fd);
        return -1;
    }
#ifndef _WIN32
    // Reads of a regular file never wait; plain blocking reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
#endif
    return fd;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    const int fd = openRegularFile(path);
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        closeDescriptor(fd);
        return std::nullopt;
    }
    if (file.size() > maxBytes) return std::nullopt;
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes) return std::nullopt;
    return bytes;
}

} // namespace sound
