#pragma once
// Route operation on the board: route set, section display, data steps and
// display clear. Each works on the windows through the application context.
#include <QString>
#include <cstdint>

class AppContext;

// Sets the route keyed on the panel (index 1: keypad frame, 0: list frame).
void RouteSet(AppContext &ctx, int index);

// Shows section n (1 to 301) on the board. Throws AppError for a row outside
// the table.
void DispData(AppContext &ctx, std::int16_t n);

// One data step: index 1 forward, 0 back.
void DataStep(AppContext &ctx, int index);

// Display clear and restore.
void DisplayClear(AppContext &ctx);
void DisplayRestore(AppContext &ctx);

// A folder setting with its separator appended when it is not empty.
QString withSeparator(const QString &folder);

// Today as the ten-character date text mm-dd-yyyy.
QString dateText();
