#pragma once
// Stills of a route: the simulator's windows started without being seen, the
// route set as on the panel, and one PNG of the board per stop, at a zoom.
#include <QList>
#include <QString>
#include <QStringList>

struct StillsRequest {
    QString fareFolder; // where <route>.hy3 lies; empty: the current folder
    QString route;      // the route number as keyed on the panel
    QList<int> sections; // stops to take, 1-based; empty: every stop of the route
    int zoom = 100;      // one of the board's zoom steps
    QString outDir;      // where the files go, made when missing; empty: the current folder
    // How long a stop name that scrolls has run when its still is taken (ms).
    int scrollMs = 2500;
};

struct StillsResult {
    QStringList files; // written, in the order of the stops
    QString error;     // empty on success
};

// The file name of a stop's still: <route>-<stop, three digits>.png.
QString stillName(const QString &route, int section);

// Checks the request's values (zoom, sections, scroll time); the error text,
// or empty.
QString checkRequest(const StillsRequest &request);

// Sets the route and writes the stills. Needs a QApplication.
StillsResult writeRouteStills(const StillsRequest &request);
