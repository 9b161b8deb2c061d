/*
 * Reads regular files up to a byte cap, or opens them for callers that read for themselves.
 * Callers that want bytes go through readRegularFile, which settles the path and cap and hands
 * over to readPosix or readWindows; callers that stream use openRegularDescriptor, which
 * openRegularFile wraps for a QFile. On POSIX both ways check the kind of file on the open
 * descriptor, and the byte reader also looks at the path beforehand. Failures come back as a
 * status, not as exceptions.
 */
#include "platform/RegularFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

#ifdef _WIN32
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// The reasons are English; a tool with a catalogue for them shows them in
// the user's language.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(platform)
};

constexpr qint64 kChunk = 64 * 1024;

// Starts from a fresh FileRead, so a failure carries no bytes and truncated stays false, even when
// part of the file had been read.
FileRead failed(FileReadStatus status, const QString &reason)
{
    FileRead r;
    r.status = status;
    r.reason = reason;
    return r;
}

#ifndef _WIN32

QString errnoReason(int err)
{
    switch (err) {
    case ENOENT: return Text::tr("no such file");
    case ENOTDIR: return Text::tr("a folder on the way is a file");
    case EACCES:
    case EPERM: return Text::tr("permission denied");
    case EISDIR: return Text::tr("a folder, not a file");
    case ELOOP: return Text::tr("too many symbolic links");
    case ENAMETOOLONG: return Text::tr("name too long");
    case ENXIO: return Text::tr("a socket or device, not a file");
    case EIO: return Text::tr("input/output error");
    default: return qt_error_string(err);
    }
}

QString kindReason(mode_t mode)
{
    if (S_ISDIR(mode)) return Text::tr("a folder, not a file");
    if (S_ISFIFO(mode)) return Text::tr("a FIFO, not a file");
    if (S_ISSOCK(mode)) return Text::tr("a socket, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Text::tr("a device, not a file");
    return Text::tr("not a regular file");
}

// ENOTDIR counts as missing too: if "a" is a file, nothing can exist at "a/b".
FileRead openFailed(int err)
{
    const bool missing = err == ENOENT || err == ENOTDIR;
    return failed(missing ? FileReadStatus::NotFound : FileReadStatus::NotUsable, errnoReason(err));
}

// Owns the descriptor, so each return in readPosix after the open closes it; copying is disabled
// because two owners would close it twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
private:
    int fd_;
};

FileRead readPosix(const QString &path, qint64 maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // Look before opening: opening a FIFO waits for a writer, and opening a
    // device may do something to it.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return openFailed(errno);
    if (!S_ISREG(st.st_mode)) return failed(FileReadStatus::NotUsable, kindReason(st.st_mode));
    // O_NONBLOCK in case it was swapped for a FIFO since; fstat checks again.
    int fd;
    // A signal can interrupt the open, which is then repeated. O_NOCTTY keeps a terminal from
    // becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs started
    // later.
    do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return openFailed(errno);
    const Fd file(fd);
    if (::fstat(fd, &st) != 0) return failed(FileReadStatus::ReadError, errnoReason(errno));
    if (!S_ISREG(st.st_mode)) return failed(FileReadStatus::NotUsable, kindReason(st.st_mode));

    FileRead r;
    r.status = FileReadStatus::Ok;
    // One byte past the cap tells whether there is more.
    const qint64 want = maxBytes + 1;
    // The size is only a hint for the reservation, since the file may grow or shrink meanwhile.
    // Bounded by want, a huge file under a small cap reserves little: 10 bytes with a cap of 4
    // reserve 5.
    r.bytes.reserve(qsizetype(std::clamp<qint64>(st.st_size + 1, 1, want)));
    char buf[kChunk];
    qint64 total = 0;
    // read may return less than asked, so it goes on until end of file or want. With a cap of 4, a
    // 4-byte file ends with total 4 and is complete; a 10-byte file stops at 5 and is cut to 4
    // with truncated set.
    while (total < want) {
        const ssize_t n = ::read(fd, buf, size_t(std::min(kChunk, want - total)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(FileReadStatus::ReadError, errnoReason(errno));
        if (n == 0) break;
        r.bytes.append(buf, qsizetype(n));
        total += n;
    }
    if (total > maxBytes) {
        r.bytes.truncate(qsizetype(maxBytes));
        r.truncated = true;
    }
    return r;
}

#else

QString winReason(DWORD err)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Text::tr("no such file");
    case ERROR_ACCESS_DENIED: return Text::tr("permission denied");
    case ERROR_SHARING_VIOLATION: return Text::tr("in use by another program");
    default: return qt_error_string(int(err));
    }
}

FileRead readWindows(const QString &path, qint64 maxBytes)
{
    const QString native = QDir::toNativeSeparators(path);
    const auto *wide = reinterpret_cast<const wchar_t *>(native.utf16());
    const DWORD attrs = GetFileAttributesW(wide);
    if (attrs == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = GetLastError();
        const bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
        return failed(missing ? FileReadStatus::NotFound : FileReadStatus::NotUsable, winReason(err));
    }
    if (attrs & FILE_ATTRIBUTE_DIRECTORY) return failed(FileReadStatus::NotUsable, Text::tr("a folder, not a file"));
    // Sharing read and write lets the open succeed while another program has the file open for
    // writing, provided that program shares reading.
    HANDLE h = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        const bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
        return failed(missing ? FileReadStatus::NotFound : FileReadStatus::NotUsable, winReason(err));
    }
    // Declared only after the handle proved valid, so it closes a real handle on each later
    // return.
    struct Closer {
        HANDLE h;
        ~Closer() { CloseHandle(h); }
    } closer{h};
    // Pipes, consoles and devices are not files on disk.
    if (GetFileType(h) != FILE_TYPE_DISK) return failed(FileReadStatus::NotUsable, Text::tr("a pipe or device, not a file"));

    FileRead r;
    r.status = FileReadStatus::Ok;
    // The same extra byte as in readPosix: reaching maxBytes + 1 proves that the file holds more
    // than the cap.
    const qint64 want = maxBytes + 1;
    char buf[kChunk];
    qint64 total = 0;
    while (total < want) {
        DWORD n = 0;
        if (!ReadFile(h, buf, DWORD(std::min(kChunk, want - total)), &n, nullptr))
            return failed(FileReadStatus::ReadError, winReason(GetLastError()));
        if (n == 0) break;
        r.bytes.append(buf, qsizetype(n));
        total += n;
    }
    if (total > maxBytes) {
        r.bytes.truncate(qsizetype(maxBytes));
        r.truncated = true;
    }
    return r;
}

#endif

} // namespace

std::optional<QByteArray> readWholeRegularFile(const QString &path, qint64 maxBytes)
{
    // A truncated read has status Ok, so it is tested separately; the caller gets the complete
    // content or nothing.
    FileRead f = readRegularFile(path, maxBytes);
    if (!f.ok() || f.truncated) return std::nullopt;
    return std::move(f.bytes);
}

bool isRegularFile(const QString &path)
{
    if (path.isEmpty()) return false;
#ifdef _WIN32
    const QFileInfo info(path);
    return info.isFile();
#else
    // stat follows symbolic links, so the answer is about the target; a dangling link gives false.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
#endif
}

RegularOpen openRegularDescriptor(const QString &path)
{
    RegularOpen r;
    if (path.isEmpty()) return r;
#ifdef _WIN32
    const QFileInfo info(path);
    if (!info.exists()) return r;
    // Set before the checks below, so that their early returns report something present but
    // unusable.
    r.status = FileReadStatus::NotUsable;
    r.folder = info.isDir();
    if (!info.isFile()) return r;
    r.descriptor = _wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDONLY | _O_BINARY);
    if (r.descriptor < 0) {
        r.systemError = errno;
        return r;
    }
#else
    int fd;
    // O_NONBLOCK: opening a FIFO with no writer returns at once.
    do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        r.systemError = errno;
        // Here a name that is too long counts as NotFound, whereas openFailed reports it as
        // NotUsable.
        r.status = (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG) ? FileReadStatus::NotFound
                                                                                 : FileReadStatus::NotUsable;
        return r;
    }
    // Zeroed first, so if fstat fails the mode is 0 and folder comes out false.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.folder = S_ISDIR(st.st_mode);
        r.status = FileReadStatus::NotUsable;
        ::close(fd);
        return r;
    }
    // Reads of a regular file never wait; plain blocking reads from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    r.descriptor = fd;
#endif
    r.status = FileReadStatus::Ok;
    return r;
}

RegularOpen openRegularFile(QFile &file, const QString &path)
{
    RegularOpen r = openRegularDescriptor(path);
    if (r.descriptor < 0) return r;
    // On success the QFile closes the descriptor, and the number left in the result must not be
    // closed by the caller. On failure it is closed here and reset to -1, so nobody uses or closes
    // it again.
    if (!file.open(r.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
#ifdef _WIN32
        _close(r.descriptor);
#else
        ::close(r.descriptor);
#endif
        r.descriptor = -1;
        r.status = FileReadStatus::NotUsable;
    }
    return r;
}

FileRead readRegularFile(const QString &path, qint64 maxBytes)
{
    if (path.isEmpty()) return failed(FileReadStatus::NotFound, Text::tr("no such file"));
    // A negative cap becomes 0, and the upper bound leaves room for the maxBytes + 1 of the
    // readers, which would otherwise overflow. With a cap of 0 one byte is still tried, so a
    // non-empty file gives Ok, no bytes and truncated.
    maxBytes = std::clamp<qint64>(maxBytes, 0, std::numeric_limits<qint64>::max() - 1);
#ifdef _WIN32
    return readWindows(path, maxBytes);
#else
    return readPosix(path, maxBytes);
#endif
}

} // namespace platform
