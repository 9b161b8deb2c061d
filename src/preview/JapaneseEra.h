#pragma once
// Dates in the Japanese era calendar (和暦), as tickets print them:
// 令和8年12月20日. The eras start on the days calendars give them; the first
// year of an era is written 元年, as is customary. 明治 is counted from
// 1868-01-25 (the Gregorian day of its first New Year), so Gregorian dates
// before its 1873 calendar reform are not the old calendar's day numbers.
#include <QDate>
#include <QString>

namespace ticket {

// The date in era form; a date before 明治 in Gregorian years
// (1867年12月31日), an invalid date empty.
QString japaneseEraDate(const QDate &date);

} // namespace ticket
