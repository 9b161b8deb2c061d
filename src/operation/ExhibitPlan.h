#pragma once
// The exhibit run's timetable, apart from any window or timer: how long the
// bus stands at each stop, and whether a passenger presses the stop request
// on the way to the next one.
#include <QString>
#include <cstdint>
#include <vector>

namespace operation {

struct ExhibitPlan {
    static constexpr int kDefaultDwellMs = 12000;
    // Dwell at the n-th stop of a round (0-based); past its end the last
    // value holds. Never empty.
    std::vector<int> dwellMs{kDefaultDwellMs};
    // Chance in percent that a stop request is pressed between two stops
    // (0: never).
    int stopRequestPercent = 0;
    // The route run after the terminal, then the first one again; empty
    // runs the same route again.
    QString returnRoute;

    int dwellAt(int stop) const;
};

// Reads a dwell list in seconds, "12" or "12, 8, 20" (whole or decimal,
// 0.1 s to one hour each). An empty or unreadable list, or any value out of
// range, gives the default dwell alone.
std::vector<int> parseDwellList(const QString &text);

// A route number the console can key in: one to five digits.
bool isRouteNumber(const QString &text);

// The route of the next round: the return route after the main one, the
// main one after the return route or when there is none.
QString nextRoundRoute(const ExhibitPlan &plan, const QString &mainRoute, const QString &current);

} // namespace operation
