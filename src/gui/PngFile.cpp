#include "gui/PngFile.h"

#include <QFileInfo>
#include <QSaveFile>

QString savePng(const QImage &image, const QString &path)
{
    const QString failed = QStringLiteral("画像を保存できませんでした。\r\n") + path;
    const QFileInfo target(path);
    if (path.isEmpty() || image.isNull()) return failed;
    // A pipe or a device would block or never end; a folder cannot be written.
    if (target.exists() && !target.isFile()) return failed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return failed + QStringLiteral("\r\n") + file.errorString();
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return failed;
    }
    if (!file.commit()) return failed + QStringLiteral("\r\n") + file.errorString();
    return {};
}
