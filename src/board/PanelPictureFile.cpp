#include "board/PanelPictureFile.h"

#include "platform/AppError.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#ifdef Q_OS_UNIX
#include <cerrno>
#endif

namespace {

bool isPanelFormat(const QByteArray &format)
{
    return format == "bmp" || format == "gif" || format == "jpeg";
}

#ifdef Q_OS_UNIX
AppError openError(int error)
{
    switch (error) {
    case ENOENT:
        return AppError::fileNotFound();
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return AppError::pathNotFound();
    case ENOMEM:
        return AppError::outOfMemory();
    case EIO:
    case ENXIO:
    case ENODEV:
        return AppError::deviceIo();
    default: // EACCES, EPERM, EISDIR, ...
        return AppError::pathFileAccess();
    }
}
#endif

// Opens path for reading when it is a regular file; the open itself does
// not wait (a FIFO opened for reading would otherwise wait for a writer).
void openPictureFile(QFile &file, const QString &path)
{
    const platform::RegularOpen opened = platform::openRegularFile(file, path);
    if (opened.status == platform::FileReadStatus::Ok) return;
#ifdef Q_OS_UNIX
    if (opened.systemError != 0) throw openError(opened.systemError);
#endif
    throw opened.folder ? AppError::pathFileAccess() : AppError::deviceIo();
}

} // namespace

QImage decodePanelPicture(QIODevice &device, QSize shown)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    if (!isPanelFormat(reader.format())) throw AppError::invalidPicture();

    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxPanelPictureSide ||
        size.height() > kMaxPanelPictureSide || qint64(size.width()) * size.height() > kMaxPanelPicturePixels)
        throw AppError::invalidPicture();
    // Only the top-left part the board shows is kept (a reader that cannot
    // clip while decoding cuts the whole picture afterwards).
    const QRect kept(QPoint(0, 0), size.boundedTo(shown));
    reader.setClipRect(kept);

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        throw reader.error() == QImageReader::DeviceError ? AppError::deviceIo() : AppError::invalidPicture();
    return picture;
}

std::optional<QImage> readPanelPicture(const QString &path, QSize shown)
{
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) return std::nullopt;
    QFile file;
    openPictureFile(file, path);
    return decodePanelPicture(file, shown);
}
