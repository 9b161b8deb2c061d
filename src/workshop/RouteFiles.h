#pragma once
// The files of one route as the simulator reads them: the fare file
// <route>.hy3 in the fare folder, the broadcast script <route>tp.csv and the
// reading list <route>yomi.csv in the broadcast folder. Loading reads them
// without ever blocking (platform::readRegularFile); saving checks that the
// simulator could load what it writes and replaces each file atomically
// (temporary file, flush, rename), so a failed save leaves the old file whole.
#include "settings/FileReplace.h"
#include "settings/Settings.h"
#include "sound/ReadingList.h"
#include "sound/TapeScript.h"
#include "workshop/RouteDocument.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace workshop {

struct RoutePaths {
    QString route; // the files' base name: the route number without leading zeros
    QString fareFile, scriptFile, readingFile;
};

// The files of route (as keyed: leading zeros are dropped) in the settings' folders.
RoutePaths routePaths(const settings::Folders &folders, const QString &route);
// The files of the fare file at path: the script and the reading list in the
// broadcast folder (the fare file's own folder when it is not set).
RoutePaths routePathsOfFile(const settings::Folders &folders, const QString &fareFile);

struct RouteData {
    TableContent table;
    std::vector<tape::TapeLine> script;
    // The reading list without the stops' own readings (those are in table).
    std::vector<sound::Reading> readings;
};

struct LoadResult {
    RouteData data;
    QString error;      // the fare file is there but cannot be edited; data is empty
    QStringList notes;  // what the user should know (a script that could not be read)
    bool newRoute = false; // no fare file yet
};

LoadResult loadRoute(const RoutePaths &paths);

// The reading list of a route: the stops' readings, then the others.
std::vector<sound::Reading> readingList(const RouteData &data);

// The script as the simulator reads it (Shift-JIS); the error when a line
// cannot be written so that it reads back the same.
QByteArray formatScript(const std::vector<tape::TapeLine> &lines, QString &error);

// The next-stop lines 「次は、〇〇です。」 with step flag 1, one for every stop
// after the first.
std::vector<tape::TapeLine> nextStopLines(const TableContent &table);

struct SaveResult {
    QString error;       // why nothing (or not everything) was saved; empty on success
    QStringList written; // the files written, in order
    bool ok() const { return error.isEmpty(); }
};

// Writes the route. Nothing is written when the simulator could not load the
// fare file or read the script; write replaces the way bytes are written
// (tests make it fail).
SaveResult saveRoute(const RoutePaths &paths, const RouteData &data, const Build &build,
                     const settings::WriteBytes &write = {});

} // namespace workshop
