/*
 * Reads and writes single display values in an INI file that is opened afresh on each call, so
 * nothing is held in memory between calls. Loading falls back to the normal zoom or an empty name.
 * Saving creates the folder if needed, writes one key and syncs at once.
 */
#include "board/DisplayPrefs.h"

#include "gui/BoardScale.h"
#include "platform/ConfigFiles.h"
#include "preview/TicketPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace displayprefs {
namespace {

const QString kZoomKey = QStringLiteral("board/zoom");
const QString kCompanyKey = QStringLiteral("console/company");

// Only a regular file (or none yet) is opened: a pipe or a device would block.
bool usable(const QString &file)
{
    if (file.isEmpty()) return false;
    const QFileInfo info(file);
    return !info.exists() || info.isFile();
}

} // namespace

QString defaultFile() { return platform::userConfigFile(QStringLiteral("display.ini")); }

int loadZoom(const QString &file)
{
    // usable() accepts a name whose file does not exist yet, so that saving can create it; loading
    // needs the second test.
    if (!usable(file) || !QFileInfo::exists(file)) return boardscale::kNormalZoom;
    const QSettings prefs(file, QSettings::IniFormat);
    bool ok = false;
    const int zoom = prefs.value(kZoomKey).toInt(&ok);
    return ok ? boardscale::validZoom(zoom) : boardscale::kNormalZoom;
}

void saveZoom(const QString &file, int percent)
{
    if (!usable(file)) return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings prefs(file, QSettings::IniFormat);
    prefs.setValue(kZoomKey, boardscale::validZoom(percent));
    prefs.sync();
}

QString loadCompany(const QString &file)
{
    if (!usable(file) || !QFileInfo::exists(file)) return {};
    const QSettings prefs(file, QSettings::IniFormat);
    const QString name = prefs.value(kCompanyKey).toString();
    // An overlong name is dropped here, not cut. saveCompany() cuts to the same limit, so a name
    // it wrote passes.
    return name.size() <= ticket::kMaxCompanyChars ? name : QString();
}

void saveCompany(const QString &file, const QString &name)
{
    if (!usable(file)) return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings prefs(file, QSettings::IniFormat);
    prefs.setValue(kCompanyKey, name.left(ticket::kMaxCompanyChars));
    prefs.sync();
}

} // namespace displayprefs
