#pragma once
// Where the settings file lives. Beside the executable, named after it
// (<model name>.in4), as long as the executable's folder is writable; in an
// installed program, whose folder is not, in the user's configuration folder
// (QStandardPaths::AppConfigLocation) instead. The one path serves both the
// load and the save.
#include <QString>

namespace settings {

// dir and name with one separator between them: none is added when dir
// already ends with '/' or '\'.
QString joinPath(const QString &dir, const QString &name);

// The settings file of a program named modelName that lies in executableDir
// (beside it too when no configuration folder is known).
QString settingsFilePath(const QString &executableDir, bool executableDirWritable, const QString &configDir,
                         const QString &modelName);

// The same for the running program (needs a QCoreApplication).
QString settingsFilePath(const QString &modelName);

} // namespace settings
