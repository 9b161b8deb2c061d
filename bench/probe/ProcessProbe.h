#pragma once
// What the process benchmarks need from the system: a private X server, a
// child program started on it, the CPU it spends over a stretch of wall time,
// when its windows are mapped, and which shared libraries it has loaded.
// POSIX and X only; used by benchmark drivers, never by the program itself.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace probe {

// An Xvfb of its own (display number chosen by the server, -displayfd), so
// benchmarks running side by side never share a display.
class XServer {
public:
    // screen is e.g. "1920x1080x24". Throws std::runtime_error when it fails.
    explicit XServer(const std::string &screen);
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    const std::string &display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
};

struct Spawn {
    std::vector<std::string> argv;
    std::map<std::string, std::string> env; // added to (or replacing in) this process's
    std::string cwd;                         // empty: this process's
};

// A started child: its stdout is read line by line; killed when destroyed.
class Child {
public:
    explicit Child(const Spawn &how);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    int pid() const { return pid_; }
    // Waits for a line on the child's stdout that starts with prefix.
    bool waitForLine(const std::string &prefix, std::chrono::milliseconds timeout);
    // The child's user + system CPU time so far, in seconds.
    double cpuSeconds() const;
    // The shared objects mapped into the child now (paths, each once).
    std::vector<std::string> sharedObjects() const;
    void kill();

private:
    int pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

// Share of one core the child spends over wall (measured after settle).
double cpuShare(Child &child, std::chrono::milliseconds settle, std::chrono::milliseconds wall);

// Watches the X server for top-level windows being mapped (no window manager).
class MapWatcher {
public:
    explicit MapWatcher(const std::string &display);
    ~MapWatcher();
    MapWatcher(const MapWatcher &) = delete;
    MapWatcher &operator=(const MapWatcher &) = delete;
    // Waits until count top-level windows (not override-redirect) have been
    // mapped since the watcher was made or last reset; the time of the last
    // of them, or nothing on timeout.
    std::optional<std::chrono::steady_clock::time_point> waitForMapped(int count, std::chrono::milliseconds timeout);

private:
    struct Connection;
    Connection *c_;
};

double median(std::vector<double> v);

} // namespace probe
