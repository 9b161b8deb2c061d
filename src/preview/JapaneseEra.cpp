#include "preview/JapaneseEra.h"

#include <array>

namespace ticket {
namespace {

struct Era {
    const char16_t *name;
    int year, month, day; // its first day
};
// Newest first: the first era that began on or before a date is its era.
constexpr std::array<Era, 5> kEras{{
    {u"令和", 2019, 5, 1},
    {u"平成", 1989, 1, 8},
    {u"昭和", 1926, 12, 25},
    {u"大正", 1912, 7, 30},
    {u"明治", 1868, 1, 25},
}};

} // namespace

QString japaneseEraDate(const QDate &date)
{
    if (!date.isValid()) return {};
    const QString monthDay = QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
    for (const Era &era : kEras) {
        if (date < QDate(era.year, era.month, era.day)) continue;
        const int year = date.year() - era.year + 1;
        const QString y = year == 1 ? QStringLiteral("元") : QString::number(year);
        return QString::fromUtf16(era.name) + y + u'年' + monthDay;
    }
    return QString::number(date.year()) + u'年' + monthDay;
}

} // namespace ticket
