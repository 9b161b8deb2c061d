/*
 * Judges by QFileInfo: a missing path or a directory gives false.
 */
#include "preview/RegularFile.h"

#include <QFileInfo>

namespace ticket {

bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace ticket
