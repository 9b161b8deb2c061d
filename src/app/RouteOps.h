#pragma once
// The procedures that span the windows: route set, section display, data
// steps, display clear and applying the options to the board. Each works
// through the application context.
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

// Applies the display settings to the board.
void SetProp(AppContext &ctx);

// The backlight switch set to mode m (0 OFF, 1 ON1, 2 ON2).
void Option4_Click(AppContext &ctx, int m);
// The backlight button taken as pressed for a mode: OFF, else ON1, else ON2.
int pressedBacklight(std::int16_t mode);
