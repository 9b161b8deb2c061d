#pragma once
// The libraries QApplication loads for the display as it starts (its
// platform plug-in, what that plug-in links, the input method and cursor
// libraries it opens), loaded ahead on the start-up's worker thread. The
// dynamic loader's mapping and binding of some twenty libraries then happens
// there while the user-interface thread connects, and QApplication finds
// them loaded. Only where the platform can be told before QApplication
// chooses it: the X11 platform, as on a desktop without Wayland.
#include <string>
#include <vector>

namespace platformpreload {

// What decides the platform QApplication loads, read before it starts.
struct Environment {
    bool platformArgument = false; // -platform on the command line
    std::string qpaPlatform;       // QT_QPA_PLATFORM
    std::string sessionType;       // XDG_SESSION_TYPE
    std::string inputMethod;       // QT_IM_MODULE
    bool pluginPathSet = false;    // QT_PLUGIN_PATH: Qt may take its plug-ins from elsewhere
};

// The files to load, in order: plug-ins as paths under pluginsDir, system
// libraries by their names. Empty where the platform is not sure to be X11.
std::vector<std::string> librariesAhead(const Environment &env, const std::string &pluginsDir);

// This process's environment and command line.
Environment currentEnvironment(int argc, char **argv);

// Has the X11 cursor library (loaded ahead above) work out what it needs of
// the display once, as it does at the first window's cursor and keeps for
// the display: the cursor size and theme settings, and the render
// extension's version and picture formats (two round trips to the X server
// and a walk of every visual). Nothing where the library is not loaded; any
// thread, the platform having made Xlib thread-safe.
void prepareCursors(void *x11Display);

// Loads each file and keeps it loaded (a file that does not load is left to
// QApplication, which then tells why). Any thread.
void load(const std::vector<std::string> &files);

} // namespace platformpreload
