#include "app/PlatformPreload.h"

#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace platformpreload {

std::vector<std::string> librariesAhead(const Environment &env, const std::string &pluginsDir)
{
    if (env.platformArgument || env.pluginPathSet || pluginsDir.empty()) return {};
    // QT_QPA_PLATFORM names the platform, possibly with options after a
    // colon, or a list tried in turn: only a plain "xcb" is certain. Without
    // it a Wayland session would have Qt choose Wayland.
    if (env.qpaPlatform.empty() ? env.sessionType == "wayland" : env.qpaPlatform != "xcb") return {};
    std::vector<std::string> files{pluginsDir + "/platforms/libqxcb.so"};
    if (env.inputMethod.empty() || env.inputMethod == "compose")
        files.push_back(pluginsDir + "/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
    // Opened by the X11 platform for the windows' cursors.
    files.emplace_back("libXcursor.so.1");
    return files;
}

Environment currentEnvironment(int argc, char **argv)
{
    const auto variable = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string(value ? value : "");
    };
    Environment env;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) env.platformArgument = true;
    env.qpaPlatform = variable("QT_QPA_PLATFORM");
    env.sessionType = variable("XDG_SESSION_TYPE");
    env.inputMethod = variable("QT_IM_MODULE");
    env.pluginPathSet = !variable("QT_PLUGIN_PATH").empty();
    return env;
}

void load(const std::vector<std::string> &files)
{
#if defined(__linux__)
    // Bound now, so that QApplication's calls into them find their symbols
    // resolved; never closed, as Qt keeps its plug-ins loaded too.
    for (const std::string &file : files) dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
#else
    (void)files;
#endif
}

void prepareCursors(void *x11Display)
{
#if defined(__linux__)
    if (!x11Display) return;
    void *library = dlopen("libXcursor.so.1", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!library) return;
    using DefaultSize = int (*)(void *display);
    if (const auto defaultSize = reinterpret_cast<DefaultSize>(dlsym(library, "XcursorGetDefaultSize")))
        defaultSize(x11Display);
    dlclose(library);
#else
    (void)x11Display;
#endif
}

} // namespace platformpreload
