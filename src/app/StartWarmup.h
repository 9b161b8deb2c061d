#pragma once
// Work the user-interface thread would otherwise do itself while it builds
// the windows, done ahead on a worker thread: the display's libraries loaded,
// the font configuration read, the code-page table made and the board's
// built-in picture read while QApplication connects to the display, then the
// cursor library's display settings, Qt's font database and the default
// face's fallbacks, and the session bus the accessibility bridge connects to
// at the first label's text. Nothing here changes what the windows show; it
// only lets them find it ready.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class StartWarmup {
public:
    // Starts the worker; it loads the libraries (platformpreload::load),
    // reads the font configuration and the board's picture at once, before
    // any QGuiApplication exists, while a second thread connects to the
    // session bus. Call it on the thread that makes the board.
    explicit StartWarmup(std::vector<std::string> libraries = {});
    // Waits for the worker (it never waits for anything the caller holds).
    ~StartWarmup();
    StartWarmup(const StartWarmup &) = delete;
    StartWarmup &operator=(const StartWarmup &) = delete;

    // Call once the QApplication is made, before the windows: the rest of
    // the work needs the application's platform. Waits for the font
    // configuration if it is still being read (Qt's first font would
    // otherwise read it all again), two seconds at most.
    void applicationReady();

    // Whether the session bus is being connected ahead (not where the
    // environment refuses every bus).
    bool connectsBusAhead() const { return bus_.joinable(); }

private:
    void work();

    const std::vector<std::string> libraries_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool configured_ = false;
    bool ready_ = false;
    bool quit_ = false;
    // The application's X11 display, where it has one (set with ready_).
    void *x11Display_ = nullptr;
    std::thread worker_;
    // Connecting to the session bus waits for the bus (or for its failed
    // start where there is none), so it has a thread of its own.
    std::thread bus_;
};
