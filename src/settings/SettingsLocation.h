#pragma once
// Where the settings file lives (<model name>.in4). The build tree and a
// portable copy (a settings file already beside the executable) keep it
// beside the executable. An installed program (cmake --install: its data,
// ../share/lumika, beside its bin folder) keeps it in the user's
// configuration folder (QStandardPaths::AppConfigLocation), as does one whose
// folder cannot be written. The one path serves both the load and the save.
#include <QString>

namespace settings {

// dir and name with one separator between them: none is added when dir
// already ends with '/' or '\'.
QString joinPath(const QString &dir, const QString &name);

// What the place of the settings file depends on.
struct ExecutablePlace {
    QString dir;                 // the executable's folder
    bool writable = false;       // that folder can be written
    bool settingsBeside = false; // a settings file lies there already
    bool installed = false;      // dir/../share/lumika exists
};

// The executable's place as found on the disk: dir and the program's model
// name (for the settings file beside it).
ExecutablePlace findExecutablePlace(const QString &dir, const QString &modelName);

// The settings file of a program named modelName at exe (beside it too when
// no configuration folder is known).
QString settingsFilePath(const ExecutablePlace &exe, const QString &configDir, const QString &modelName);

// The samples an installed program comes with (dir/../share/lumika/samples).
QString installedSamplesDir(const ExecutablePlace &exe);

// The running program's place and its configuration folder (need a
// QCoreApplication).
ExecutablePlace runningExecutable(const QString &modelName);
QString configFolder();

} // namespace settings
