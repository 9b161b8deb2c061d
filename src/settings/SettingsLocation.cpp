#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

QString joinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\')) return dir + name;
    return dir + u'/' + name;
}

QString settingsFilePath(const QString &executableDir, bool executableDirWritable, const QString &configDir,
                         const QString &modelName)
{
    const QString fileName = modelName + QStringLiteral(".in4");
    // With no configuration folder known, stay beside the executable: the
    // save then reports why it cannot write there.
    const bool besideExecutable = executableDirWritable || configDir.isEmpty();
    return joinPath(besideExecutable ? executableDir : configDir, fileName);
}

QString settingsFilePath(const QString &modelName)
{
    const QString executableDir = QCoreApplication::applicationDirPath();
    return settingsFilePath(executableDir, QFileInfo(executableDir).isWritable(),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation), modelName);
}

} // namespace settings
