#pragma once
// The route being worked: the fare table and the route variables, and the
// procedures that span the windows to change and show them — route set,
// section display, data steps, display clear and restore. Nothing else
// writes the table or the route variables; the windows, the settings and
// the sounds are the application context's.
#include <cstdint>

#include "operation/RouteState.h"
#include "route/FareTable.h"

class AppContext;

class RouteOperations {
public:
    explicit RouteOperations(AppContext &ctx) : ctx_(ctx) {}
    RouteOperations(const RouteOperations &) = delete;
    RouteOperations &operator=(const RouteOperations &) = delete;

    const FareTable &table() const { return table_; }
    const RouteState &route() const { return route_; }

    // Sets the route keyed on the panel (index 1: keypad frame, 0: list
    // frame) (RouteSet.cpp).
    void RouteSet(int index);

    // Shows section n (1 to 301) on the board. Throws AppError for a row
    // outside the table (DispData.cpp).
    void DispData(std::int16_t n);

    // One data step: index 1 forward, 0 back (Stepping.cpp).
    void DataStep(int index);

    // Display clear and restore (Stepping.cpp).
    void DisplayClear();
    void DisplayRestore();

private:
    void setRoute(int index);
    // The current section shown; a failure is reported, the board stays usable.
    void showCurrent();

    AppContext &ctx_;
    FareTable table_;
    RouteState route_;
};
