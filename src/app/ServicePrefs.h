#pragma once
// Preferences of a bus in service, kept apart from the settings file in
// service.ini in the user's configuration folder:
//   [StopRequest] Shown=false   the 降車ボタン on the console, its lamp on the board
//                 Sound=        its chime (empty: the bundled stopreq.wav)
//   [ExhibitRun]  Dwell=12      seconds at each stop, or a list "12, 8, 20"
//                 StopRequestPercent=0   chance of a stop request per stop
//                 ReturnRoute=  the route run after the terminal
#include <QString>

#include "operation/ExhibitPlan.h"

namespace serviceprefs {

struct Prefs {
    bool stopRequestShown = false;
    QString stopRequestSound;
    operation::ExhibitPlan exhibit;
};

// service.ini in the user's configuration folder of this program.
QString defaultFile();
// What the file holds; defaults for what it lacks or cannot be read (an
// empty name, a file that is not a regular one).
Prefs load(const QString &file);
// Remembers whether the stop request is shown; nothing else is rewritten.
void saveStopRequestShown(const QString &file, bool shown);

// The chime made with the samples, where this program finds them: beside
// its bin folder in the build tree, or its installed samples.
QString bundledStopRequestSound();

} // namespace serviceprefs
