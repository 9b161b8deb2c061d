/*
 * Builds a path as text only; neither folder nor file is created or checked.
 */
#include "platform/ConfigFiles.h"

#include <QStandardPaths>

namespace platform {

QString userConfigFile(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return dir.isEmpty() ? QString() : dir + u'/' + name;
}

} // namespace platform
