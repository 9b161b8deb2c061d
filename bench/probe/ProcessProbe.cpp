/*
 * Starts programs and an Xvfb server as child processes and measures them from outside: the CPU
 * time they use, the shared objects they have mapped, and the moment their windows are mapped. A
 * child's output reaches the parent through a pipe that is read line by line against a deadline,
 * so waiting for a start-up line is bounded. The process classes kill and reap what they started
 * when they are destroyed. A MapWatcher must exist before the windows it is to count are mapped.
 */
#include "ProcessProbe.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <poll.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace probe {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait for ever".
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::max<long long>(0, left));
}

// Reads one line from fd into buffer (keeping what follows it) before deadline.
bool readLine(int fd, std::string &buffer, std::string &line, Clock::time_point deadline)
{
    for (;;) {
        // The buffer is searched before the deadline matters, so a line that came in with an
        // earlier read is returned even when no time is left.
        if (const auto nl = buffer.find('\n'); nl != std::string::npos) {
            line = buffer.substr(0, nl);
            buffer.erase(0, nl + 1);
            return true;
        }
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, remainingMs(deadline));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        char chunk[512];
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0) return false;
        buffer.append(chunk, size_t(n));
    }
}

// Setting pid to -1 makes a second call do nothing, and the guard keeps kill from getting 0 or -1,
// which would signal a whole group of processes. waitpid leaves no zombie behind.
void stopProcess(int &pid)
{
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

} // namespace

XServer::XServer(const std::string &screen)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                 "-noreset", static_cast<char *>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string buffer, line;
    // Xvfb picks a free display number and writes it to the pipe once it is up. The parent's write
    // end is closed by now, so an Xvfb that fails to run ends the read at once, not after 20
    // seconds.
    const bool got = pid_ > 0 && readLine(fds[0], buffer, line, Clock::now() + std::chrono::seconds(20));
    ::close(fds[0]);
    if (!got || line.empty()) {
        stopProcess(pid_);
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + line;
}

XServer::~XServer() { stopProcess(pid_); }

Child::Child(const Spawn &how)
{
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[1]);
        // Environment and folder are set after the fork, so they touch the child alone. As chdir
        // comes before execv, a relative argv[0] is resolved against how.cwd, and PATH is not
        // searched.
        for (const auto &[k, v] : how.env) ::setenv(k.c_str(), v.c_str(), 1);
        if (!how.cwd.empty() && ::chdir(how.cwd.c_str()) != 0) ::_exit(126);
        std::vector<char *> argv;
        for (const std::string &a : how.argv) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
    if (pid_ < 0) throw std::runtime_error("fork");
}

Child::~Child()
{
    kill();
    if (out_ >= 0) ::close(out_);
}

void Child::kill() { stopProcess(pid_); }

// One deadline covers all the lines read. Lines before the match are consumed, so a later call
// cannot find them; end of output gives false as a timeout does.
bool Child::waitForLine(const std::string &prefix, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    std::string line;
    while (readLine(out_, buffer_, line, deadline))
        if (line.rfind(prefix, 0) == 0) return true;
    return false;
}

double Child::cpuSeconds() const
{
    // The process's CPU clock counts every thread, also those that ended,
    // in nanoseconds (utime + stime in /proc are 10 ms ticks).
    clockid_t id;
    timespec ts{};
    if (::clock_getcpuclockid(pid_, &id) == 0 && ::clock_gettime(id, &ts) == 0)
        return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The program name in parentheses may itself hold spaces or ")", so counting starts after the
    // last one, at field 3. With 100 ticks a second, utime 200 and stime 50 give 2.5 s.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

std::vector<std::string> Child::sharedObjects() const
{
    std::ifstream maps("/proc/" + std::to_string(pid_) + "/maps");
    // A library is mapped in several pieces, one line each; the set keeps its path once, sorted.
    std::set<std::string> seen;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) seen.insert(path);
    }
    return {seen.begin(), seen.end()};
}

// The result is a percentage of one core: 0.05 s of CPU over 2 s gives 2.5, and several busy
// threads can pass 100. The elapsed time is measured, as a sleep may overrun.
double cpuShare(Child &child, std::chrono::milliseconds settle, std::chrono::milliseconds wall)
{
    std::this_thread::sleep_for(settle);
    const double cpu0 = child.cpuSeconds();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(wall);
    const double cpu = child.cpuSeconds() - cpu0;
    const double secs = std::chrono::duration<double>(Clock::now() - t0).count();
    return 100.0 * cpu / secs;
}

struct MapWatcher::Connection {
    xcb_connection_t *xcb = nullptr;
};

MapWatcher::MapWatcher(const std::string &display) : c_(new Connection)
{
    c_->xcb = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even on failure, which must still be disconnected. The
    // destructor does not run when a constructor throws, so both are released here.
    if (xcb_connection_has_error(c_->xcb)) {
        xcb_disconnect(c_->xcb);
        delete c_;
        throw std::runtime_error("cannot connect to " + display);
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c_->xcb)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Waiting for the server's reply means the event selection has been handled before the
    // constructor returns.
    xcb_request_check(c_->xcb, xcb_change_window_attributes_checked(c_->xcb, screen->root, XCB_CW_EVENT_MASK, &mask));
}

MapWatcher::~MapWatcher()
{
    xcb_disconnect(c_->xcb);
    delete c_;
}

std::optional<Clock::time_point> MapWatcher::waitForMapped(int count, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    const int fd = xcb_get_file_descriptor(c_->xcb);
    int mapped = 0;
    while (Clock::now() < deadline) {
        // The queue is emptied before poll, since events xcb has already read no longer show on
        // the descriptor.
        while (xcb_generic_event_t *e = xcb_poll_for_event(c_->xcb)) {
            // The mask drops the bit that marks events sent by another client. Override-redirect
            // windows, such as menus and tooltips, are not counted.
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect)
                ++mapped;
            std::free(e);
            if (mapped >= count) return Clock::now();
        }
        if (xcb_connection_has_error(c_->xcb)) return std::nullopt;
        pollfd p{fd, POLLIN, 0};
        ::poll(&p, 1, remainingMs(deadline));
    }
    return std::nullopt;
}

double median(std::vector<double> v)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // For 1, 2, 4, 9 the middle pair 2 and 4 gives 3.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace probe
