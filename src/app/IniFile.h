#pragma once
// The settings file beside the executable (model name + ".in4").
class AppContext;

// Reads the settings file, if there is one, into the windows.
void LoadIniFile(AppContext &ctx);
// Writes the windows' settings to the settings file.
void SaveIniFile(AppContext &ctx);
