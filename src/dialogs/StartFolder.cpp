#include "dialogs/StartFolder.h"

#include <QDir>
#include <QFileInfo>

QString pickerStartFolder(const QString &path)
{
    if (path.trimmed().isEmpty()) return {};
    QString at = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    // Up one folder at a time; the root ends it, which always exists.
    for (;;) {
        const QFileInfo info(at);
        if (info.isDir()) return info.absoluteFilePath();
        const QString up = info.absolutePath();
        if (up == at) return {};
        at = up;
    }
}
