#pragma once
// The route variables: which route is set, where the display started and
// where it stands now.
#include <QString>
#include <cstdint>

struct RouteState {
    QString RouteNo;               // as entered, leading zeros kept
    std::int16_t StartSection = 0; // first fare cell updated by DispData
    std::int16_t CurIndex = 0;     // zero-based current section
    std::int16_t RecordCount = 0;  // record count of the loaded route file
    int loadedRows = 0;            // rows the last successful load filled
    QString RouteSetDate;          // today's date (or the fixed one) when the route was set
    bool setting = false;          // a route set is under way
};
