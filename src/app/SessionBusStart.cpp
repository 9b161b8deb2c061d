#include "app/SessionBusStart.h"

#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sessionbus {

bool startCannotSucceed(const Environment &env, const std::function<bool(const std::string &)> &exists,
                        const std::function<bool(const std::string &)> &executable)
{
    if (!env.address.empty()) return false;
    // The user's bus, as a session manager starts it: the library takes it.
    if (!env.runtimeDir.empty() && exists(env.runtimeDir + "/bus")) return false;
    // Without a display the library refuses at once by itself.
    if (env.display.empty()) return false;
    if (executable("/usr/bin/dbus-launch")) return false;
    // Without PATH the search takes the system's default.
    const std::string path = env.path.empty() ? std::string("/bin:/usr/bin") : env.path;
    std::string::size_type from = 0;
    while (from <= path.size()) {
        std::string::size_type to = path.find(':', from);
        if (to == std::string::npos) to = path.size();
        // An empty entry is the current folder, as the search takes it.
        const std::string folder = to > from ? path.substr(from, to - from) : std::string(".");
        if (executable(folder + "/dbus-launch")) return false;
        from = to + 1;
    }
    return true;
}

void skipHopelessStart()
{
#if defined(__unix__)
    const auto variable = [](const char *name) {
        const char *value = std::getenv(name);
        return std::string(value ? value : "");
    };
    const Environment env{variable("DBUS_SESSION_BUS_ADDRESS"), variable("XDG_RUNTIME_DIR"), variable("DISPLAY"),
                          variable("PATH")};
    const auto exists = [](const std::string &path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    };
    const auto executable = [](const std::string &path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
    };
    if (startCannotSucceed(env, exists, executable)) ::setenv("DBUS_SESSION_BUS_ADDRESS", kNoBusAddress, 1);
#endif
}

bool refusedByEnvironment()
{
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && std::strcmp(address, kNoBusAddress) == 0;
}

} // namespace sessionbus
