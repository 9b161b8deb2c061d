#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {
namespace {

QString fileName(const QString &modelName) { return modelName + QStringLiteral(".in4"); }

QString installedDataDir(const QString &exeDir) { return QDir(exeDir).filePath(QStringLiteral("../share/lumika")); }

} // namespace

QString joinPath(const QString &dir, const QString &name)
{
    if (dir.isEmpty() || dir.endsWith(u'/') || dir.endsWith(u'\\')) return dir + name;
    return dir + u'/' + name;
}

ExecutablePlace findExecutablePlace(const QString &dir, const QString &modelName)
{
    ExecutablePlace exe;
    exe.dir = dir;
    exe.writable = QFileInfo(dir).isWritable();
    const QFileInfo beside(joinPath(dir, fileName(modelName)));
    exe.settingsBeside = beside.exists() || beside.isSymLink();
    exe.installed = QFileInfo(installedDataDir(dir)).isDir();
    return exe;
}

QString settingsFilePath(const ExecutablePlace &exe, const QString &configDir, const QString &modelName)
{
    // A file beside the executable is kept where it is: a portable copy, or
    // the settings an earlier start kept there. With no configuration folder
    // known, stay beside the executable too: the save then reports why it
    // cannot write there.
    const bool inConfig = !exe.settingsBeside && (exe.installed || !exe.writable) && !configDir.isEmpty();
    return joinPath(inConfig ? configDir : exe.dir, fileName(modelName));
}

QString installedSamplesDir(const ExecutablePlace &exe)
{
    return QDir::cleanPath(installedDataDir(exe.dir) + QStringLiteral("/samples"));
}

ExecutablePlace runningExecutable(const QString &modelName)
{
    return findExecutablePlace(QCoreApplication::applicationDirPath(), modelName);
}

QString configFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

} // namespace settings
