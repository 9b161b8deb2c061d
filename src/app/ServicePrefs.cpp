/*
 * Turns an INI file into a Prefs: it starts from the struct's defaults and fills in what the file
 * gives. Both load and saveStopRequestShown ask usable first, so neither opens a folder or a
 * device. Each call makes its own QSettings, and nothing is kept between calls.
 */
#include "app/ServicePrefs.h"

#include "platform/ConfigFiles.h"
#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace serviceprefs {
namespace {

// Only a regular file (or none yet) is opened: a pipe or a device would block.
bool usable(const QString &file)
{
    if (file.isEmpty()) return false;
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}

// Accepts true or 1 in any letter case, with blanks around it; a missing key or other text, such
// as yes, counts as false.
bool flag(const QSettings &prefs, const QString &key)
{
    const QString v = prefs.value(key).toString().trimmed().toLower();
    return v == QStringLiteral("true") || v == QStringLiteral("1");
}

} // namespace

QString defaultFile() { return platform::userConfigFile(QStringLiteral("service.ini")); }

Prefs load(const QString &file)
{
    Prefs p;
    // usable lets a missing file through, since saving may create it; reading one ends here with
    // the defaults.
    if (!usable(file) || !QFileInfo::exists(file)) return p;
    const QSettings prefs(file, QSettings::IniFormat);
    p.stopRequestShown = flag(prefs, QStringLiteral("StopRequest/Shown"));
    p.stopRequestSound = prefs.value(QStringLiteral("StopRequest/Sound")).toString();
    // A list is read back by QSettings as several values.
    const QVariant dwell = prefs.value(QStringLiteral("ExhibitRun/Dwell"));
    const QString dwellText = dwell.typeId() == QMetaType::QStringList ? dwell.toStringList().join(QLatin1Char(','))
                                                                        : dwell.toString();
    // Both forms of the value reach the parser as one comma-separated text; an empty one leaves
    // the plan's own dwell times.
    if (!dwellText.isEmpty()) p.exhibit.dwellMs = operation::parseDwellList(dwellText);
    bool ok = false;
    const int percent = prefs.value(QStringLiteral("ExhibitRun/StopRequestPercent")).toInt(&ok);
    // 150 becomes 100 and -5 becomes 0; a missing value or one that is no integer gives 0.
    p.exhibit.stopRequestPercent = ok ? std::clamp(percent, 0, 100) : 0;
    const QString back = prefs.value(QStringLiteral("ExhibitRun/ReturnRoute")).toString().trimmed();
    if (operation::isRouteNumber(back)) p.exhibit.returnRoute = back;
    return p;
}

void saveStopRequestShown(const QString &file, bool shown)
{
    if (!usable(file)) return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings prefs(file, QSettings::IniFormat);
    // Written to the file when prefs is destroyed at the end of the function; the other keys stay.
    prefs.setValue(QStringLiteral("StopRequest/Shown"), shown);
}

QString bundledStopRequestSound()
{
    const QString name = QStringLiteral("stopreq.wav");
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString inBuild = QDir(exeDir).filePath(QStringLiteral("../samples/") + name);
    // Only this place is checked for the file; the installed path below is returned whether or not
    // it exists.
    if (QFileInfo(inBuild).isFile()) return QDir::cleanPath(inBuild);
    const settings::ExecutablePlace exe = settings::findExecutablePlace(exeDir, QString());
    return QDir(settings::installedSamplesDir(exe)).filePath(name);
}

} // namespace serviceprefs
