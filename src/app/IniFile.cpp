#include "app/IniFile.h"

// The settings record comes with the settings file; until then every run
// starts from the dialog's defaults and nothing is written.
void LoadIniFile(AppContext &) {}
void SaveIniFile(AppContext &) {}
