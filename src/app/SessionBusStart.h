#pragma once
// The session bus where there is none. Without an address in the environment
// or a bus at the user's runtime folder, the D-Bus library tries to start a
// bus at the first connection: under X11 it forks and looks for dbus-launch
// in /usr/bin and along PATH. Where that program is not installed the attempt
// can only fail, yet it costs the start-up a few milliseconds (two forks of a
// process with every library mapped, and the copy-on-write faults that
// follow on the user-interface thread). The start-up then tells the library
// there is no bus to reach, which is what the attempt would find.
#include <functional>
#include <string>

namespace sessionbus {

// What the library looks at to find the session bus.
struct Environment {
    std::string address;    // DBUS_SESSION_BUS_ADDRESS
    std::string runtimeDir; // XDG_RUNTIME_DIR
    std::string display;    // DISPLAY
    std::string path;       // PATH
};

// True when the library's only way to a bus would be starting one with
// dbus-launch and there is none to start. exists(path) tells whether
// anything is at path, executable(path) whether a program is.
bool startCannotSucceed(const Environment &env, const std::function<bool(const std::string &)> &exists,
                        const std::function<bool(const std::string &)> &executable);

// The address that tells the library there is no bus: it refuses it at once.
inline constexpr const char *kNoBusAddress = "disabled:";

// Sets kNoBusAddress where this process's environment makes a start of a
// bus certain to fail. Call before any thread starts (it changes the
// environment); the programs this one starts inherit it, which spares them
// the same attempt.
void skipHopelessStart();

// True when this process's environment names the address that refuses
// every connection (set above, or by the user): a connection fails at once.
bool refusedByEnvironment();

} // namespace sessionbus
