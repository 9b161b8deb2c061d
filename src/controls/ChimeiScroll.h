#pragma once
// The timeline of a scrolling stop name, free of widgets and clocks: the
// caller says what time it is and the machine replays every pass up to then.
//
// A scroll is: pause (start wait, column blank) -> passes, each moving the
// canvas up by Speed/200 pixel -> when the canvas has left the viewport at the
// top and travelled one more viewport height, back below the viewport and
// pause again. Passes run at a fixed nominal rate, so the look does not depend
// on how often the display is repainted.
#include <cstdint>
#include <functional>

class ChimeiScroll {
public:
    static constexpr double kPassesPerSecond = 4000.0;
    static constexpr double kPassMs = 1000.0 / kPassesPerSecond;

    enum class Phase { Idle, Pause, Moving };

    // Read anew at every pass (speed) and at the start of every pause (wait;
    // a negative wait is no wait).
    std::function<std::int16_t()> speed;
    std::function<std::int32_t()> startWait;
    // Called once, when the first pause ends and the name starts to move.
    std::function<void()> beginsMoving;

    // Starts with the blank start pause; the canvas waits at top = viewport height.
    void start(double nowMs, int viewportHeight, int canvasHeight);
    void stop() { phase_ = Phase::Idle; }
    bool running() const { return phase_ != Phase::Idle; }
    Phase phase() const { return phase_; }

    // Replays the timeline up to nowMs (never backwards).
    void advanceTo(double nowMs);
    // What one frame does at nowMs: as advanceTo, but after a stall (suspend,
    // a blocking wait) at most maxCatchUpMs of passes are replayed, so the
    // name goes on from where it was instead of racing through what it
    // missed. A pause counts the stall as pause time: it ends when its time
    // is up, however late the frame that sees it comes.
    void frameAt(double nowMs, double maxCatchUpMs);

    void setViewportHeight(int h) { viewportHeight_ = h; }
    double pos() const { return pos_; }
    int top() const; // pos rounded to the pixel grid
    double now() const { return now_; }
    double pauseEnd() const { return pauseEnd_; }
    std::int64_t passes() const { return passes_; }

private:
    void beginPause();

    Phase phase_ = Phase::Idle;
    bool firstPause_ = false;
    double now_ = 0;
    double pauseEnd_ = 0;
    double pos_ = 0;
    int viewportHeight_ = 0;
    int canvasHeight_ = 0;
    std::int64_t passes_ = 0;
};
