/*
 * Works out dwell times and the order of routes for an exhibit run from plain values. Settings
 * text that fails a check falls back to a default.
 */
#include "operation/ExhibitPlan.h"

#include <QStringList>
#include <algorithm>

namespace operation {

int ExhibitPlan::dwellAt(int stop) const
{
    if (dwellMs.empty()) return kDefaultDwellMs;
    // With {12000, 8000}, stop 5 is clamped to index 1 and waits 8000 ms; a negative stop takes
    // the first value.
    return dwellMs[size_t(std::clamp(stop, 0, int(dwellMs.size()) - 1))];
}

std::vector<int> parseDwellList(const QString &text)
{
    std::vector<int> out;
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // A dwell list longer than any route is no list.
    if (parts.isEmpty() || parts.size() > 301) return {ExhibitPlan::kDefaultDwellMs};
    for (const QString &part : parts) {
        bool ok = false;
        const double seconds = part.trimmed().toDouble(&ok);
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!ok || !(seconds >= 0.1 && seconds <= 3600.0)) return {ExhibitPlan::kDefaultDwellMs};
        out.push_back(int(seconds * 1000.0 + 0.5));
    }
    return out;
}

bool isRouteNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 5) return false;
    // Compares with ASCII digits because QChar::isDigit would also accept full-width ones.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString nextRoundRoute(const ExhibitPlan &plan, const QString &mainRoute, const QString &current)
{
    if (plan.returnRoute.isEmpty() || current != mainRoute) return mainRoute;
    return plan.returnRoute;
}

} // namespace operation
