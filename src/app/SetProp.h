#pragma once
// The display options applied to the board, and the backlight switch.
#include <cstdint>

class AppContext;

// Applies the display settings to the board.
void SetProp(AppContext &ctx);

// The backlight switch set to mode m (0 OFF, 1 ON1, 2 ON2).
void Option4_Click(AppContext &ctx, int m);
// The backlight button taken as pressed for a mode: OFF, else ON1, else ON2.
int pressedBacklight(std::int16_t mode);
