#pragma once
// The settings the run command starts the simulator with: everything
// pointing at the bundled samples, so a first run shows and sounds like a
// board in service.
#include "settings/Settings.h"

#include <QString>

// samplesDir: the folder holding the sample route, its broadcast script,
// chimes and ticket plug-ins (build/samples, or the installed samples).
Settings sampleSettings(const QString &samplesDir);
