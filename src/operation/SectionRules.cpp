/*
 * Computes the values behind setting a route, showing a section and stepping through the data. The
 * entered section and the record count are checked first; sectionDisplay then gathers one table
 * row into cell values, and stepIndex and stepChime serve the moves between rows. Nothing here
 * changes the route state or the table, so callers store the results themselves. Sections count
 * from 1 while CurIndex counts from 0, which matters when passing one to the other.
 */
#include "operation/SectionRules.h"

#include "settings/Settings.h"

#include <QtMath>
#include <algorithm>

namespace operation {

QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("MM-dd-yyyy"));
}

QString timeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

std::int16_t startSection(const QString &sectionText)
{
    // Clamped before narrowing, so 40000 becomes 32767 and then section 300 instead of wrapping to
    // a negative number. Text that is no number reads as 0.
    std::int16_t start = std::int16_t(qBound(-32768, sectionText.toInt(), 32767));
    if (start == 0) start = 1;
    if (start >= 301) start = 300;
    return start;
}

QString routeFileBase(const QString &routeNo)
{
    // The trip through a number drops the zeros: 007 gives 7.
    return QString::number(routeNo.toLongLong());
}

std::int32_t routeNumberValue(const QString &routeNo)
{
    return std::int32_t(qRound64(routeNo.toDouble()));
}

RouteFileCheck checkRouteFile(std::int16_t count, std::int16_t start)
{
    if (count == 0) return RouteFileCheck::NoRecords;
    // Must precede the next test, which would report this count as SectionTooLarge.
    if (count == -32768) return RouteFileCheck::Overflow;
    // The start must be at most count - 1: with 10 records, 9 passes and 10 is refused.
    if (count - 1 < start) return RouteFileCheck::SectionTooLarge;
    if (count > FareTable::kRows) return RouteFileCheck::TooManyRecords;
    return RouteFileCheck::Loadable;
}

QVariant lateNightFare(std::int16_t fare)
{
    if (fare == -1) return QVariant::fromValue(fare);
    // Doubled in 32 bits, so a fare of 20000 yields 40000 rather than wrapping.
    const std::int32_t doubled = 2 * std::int32_t(fare);
    if (doubled >= INT16_MIN && doubled <= INT16_MAX) return QVariant::fromValue(std::int16_t(doubled));
    return QVariant::fromValue(doubled);
}

SectionDisplay sectionDisplay(const FareTable &table, const RouteState &route, const settings::InfoDigits &info,
                              bool lateNight, std::int16_t n)
{
    const FareRow &row = table.row(n);
    SectionDisplay d;
    // StartSection may be 0 or negative, but cell 0 is not a fare cell. Above 24 the loop does not
    // run and the fares stay invalid QVariants.
    d.firstCell = std::max<int>(route.StartSection, 1);
    for (int i = d.firstCell; i <= 24; ++i) {
        const std::int16_t v = row.col[size_t(i)];
        d.fares[size_t(i)] = lateNight ? lateNightFare(v) : QVariant::fromValue(v);
        // The small digit of cell i sits 80 columns further on, in columns 81 to 104.
        d.small[size_t(i)] = row.col[size_t(80 + i)];
    }
    // A list position is the cell number less one; none chosen is cell 0.
    auto cell = [](std::int16_t position) { return position + 1; };
    if (info.showSection)
        d.infoDigits.push_back({cell(info.sectionCell), QVariant::fromValue(std::int16_t(info.sectionFromZero ? n - 1 : n))});
    if (info.showTicketNumber) d.infoDigits.push_back({cell(info.ticketNumberCell), QVariant::fromValue(row.col[0])});
    if (info.showRouteNumber) d.infoDigits.push_back({cell(info.routeNumberCell), route.RouteNo});
    // The setting counts from 0 but column 0 holds the ticket number, so position 0 means column
    // 1.
    if (info.showColumn)
        d.infoDigits.push_back({cell(info.columnCell), QVariant::fromValue(table.at(n, info.column + 1))});
    d.stopName = row.name;
    d.ticketNumber = row.col[0];
    return d;
}

QString ticketDate(const settings::TicketPreview &preview, const QString &routeSetDate, const QDate &today)
{
    if (preview.dateRule == settings::TicketPreview::kDateToday) return dateText(today);
    if (preview.dateRule == settings::TicketPreview::kDateAtRouteSet) return routeSetDate;
    return preview.fixedDate;
}

QString routeSetDate(const settings::TicketPreview &preview, const QDate &today)
{
    return preview.dateRule == settings::TicketPreview::kDateFixed ? preview.fixedDate : dateText(today);
}

std::optional<std::int16_t> stepIndex(const RouteState &route, bool forward)
{
    // The last zero-based index that is both recorded and loaded. With no rows loaded it is -1,
    // which rules out a forward step even from index 0.
    const int last = std::min({int(route.RecordCount), route.loadedRows, FareTable::kRows}) - 1;
    if (forward) {
        if (route.CurIndex >= last) return std::nullopt;
        return std::int16_t(route.CurIndex + 1);
    }
    if (route.CurIndex <= 0) return std::nullopt;
    return std::int16_t(route.CurIndex - 1);
}

std::optional<Chime> stepChime(const settings::Sounds &sounds, const FareTable &table, std::int16_t n)
{
    const bool wait = sounds.step.playing == settings::ChimeChoice::kPlayToEnd;
    // Returns before the table is read, so n plays no part under this rule.
    if (sounds.step.rule == settings::ChimeChoice::kAlways) return Chime{sounds.step.always, wait};
    const std::int16_t v = table.at(n, sounds.stepColumn + 1);
    // The values count from 1 and the array from 0: value 2 plays byValue[1].
    if (v >= 1 && v <= 3) return Chime{sounds.step.byValue[size_t(v - 1)], wait};
    return std::nullopt;
}

} // namespace operation
