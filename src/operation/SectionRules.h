#pragma once
// What the route set, the section display and the data steps compute, free
// of windows: each rule takes the fare table, the route variables and the
// settings it needs and returns plain values for the windows to show.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "operation/RouteState.h"
#include "route/FareTable.h"
#include "settings/SettingsFwd.h"

namespace operation {

// A folder setting with its separator appended when it is not empty.
QString withSeparator(const QString &folder);

// A date as the ten-character text mm-dd-yyyy.
QString dateText(const QDate &date);

// A time as the eight-character text hh:mm:ss (24-hour clock).
QString timeText(const QTime &time);

// The first section of a route set from the section text entered: 0 (or no
// number) is section 1, anything from 301 on is section 300.
std::int16_t startSection(const QString &sectionText);

// The base name of a route's files: the route number without leading zeros.
QString routeFileBase(const QString &routeNo);

// The route number handed to the ticket preview: the route text's value,
// rounded to a 32-bit integer.
std::int32_t routeNumberValue(const QString &routeNo);

// What the record count of a fare file means for a route set from section
// `start`.
enum class RouteFileCheck {
    Loadable,
    NoRecords,        // "no data registered" message
    Overflow,         // count - 1 does not fit 16 bits
    SectionTooLarge,  // the start section lies beyond the data
    TooManyRecords,   // more records than the table has rows
};
RouteFileCheck checkRouteFile(std::int16_t count, std::int16_t start);

// The fare under the late-night rule: twice the fare, the marker -1 left
// alone. A product beyond 16 bits is the 32-bit number it is.
QVariant lateNightFare(std::int16_t fare);

// One value put into a fare cell; cell 0 is the board's hidden spare digit,
// where an information digit without a chosen cell goes.
struct CellValue {
    int cell;
    QVariant value;
};

// Everything section n shows on the board.
struct SectionDisplay {
    int firstCell = 1;                     // fare cells firstCell..24 are updated
    std::array<QVariant, 25> fares;        // per cell 1..24 (index 0 unused)
    std::array<std::int16_t, 25> small{};  // the small digits above the cells
    std::vector<CellValue> infoDigits;     // applied after the fares, in order: the later wins
    QString stopName;
    std::int16_t ticketNumber = 0;         // integer column 0 of the section
};

// The board for section n (1 to 301). Throws AppError 9 for a row outside
// the table.
SectionDisplay sectionDisplay(const FareTable &table, const RouteState &route, const settings::InfoDigits &info,
                              bool lateNight, std::int16_t n);

// The date printed on the ticket: today, the date kept at the route set, or
// the fixed date, as the preview settings choose.
QString ticketDate(const settings::TicketPreview &preview, const QString &routeSetDate, const QDate &today);

// The date kept at a route set: the fixed date when the ticket date is
// fixed, today otherwise.
QString routeSetDate(const settings::TicketPreview &preview, const QDate &today);

// The new current index after a data step (forward or back), or none when
// the step is not possible: never past the rows the loaded table holds
// (none before the first route set), never past row 301, never before
// section 1.
std::optional<std::int16_t> stepIndex(const RouteState &route, bool forward);

// A chime to play: the file and whether to wait for its end.
struct Chime {
    QString file;
    bool waitToEnd = false;
};

// The chime of a data step onto section n: the "always" sound, or the one
// chosen by the value 1..3 of the chosen fare-data column (any other value:
// no chime).
std::optional<Chime> stepChime(const settings::Sounds &sounds, const FareTable &table, std::int16_t n);

} // namespace operation
