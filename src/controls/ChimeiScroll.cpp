/*
 * Runs the scroll as a state machine on the time passed in, with no clock of its own. start()
 * enters the first pause; advanceTo() then alternates pauses and passes until the given time is
 * used up, and frameAt() first drops the excess after a stall.
 */
#include "controls/ChimeiScroll.h"

#include <algorithm>
#include <cmath>

void ChimeiScroll::start(double nowMs, int viewportHeight, int canvasHeight)
{
    now_ = nowMs;
    viewportHeight_ = viewportHeight;
    canvasHeight_ = canvasHeight;
    pos_ = viewportHeight;
    passes_ = 0;
    firstPause_ = true;
    beginPause();
}

void ChimeiScroll::beginPause()
{
    phase_ = Phase::Pause;
    pauseEnd_ = now_ + double(std::max<std::int32_t>(0, startWait ? startWait() : 0));
}

int ChimeiScroll::top() const
{
    // Halves round upward below zero too, so -1.5 gives -1 and the pixel steps stay even.
    return int(std::floor(pos_ + 0.5));
}

void ChimeiScroll::frameAt(double nowMs, double maxCatchUpMs)
{
    const double replayFrom = nowMs - maxCatchUpMs;
    // Moving the time on without touching pos_ skips the missed passes.
    if (phase_ == Phase::Moving && now_ < replayFrom) now_ = replayFrom;
    // A pause that ended long ago starts moving no earlier than replayFrom.
    if (phase_ == Phase::Pause && pauseEnd_ < replayFrom) pauseEnd_ = replayFrom;
    advanceTo(nowMs);
}

void ChimeiScroll::advanceTo(double nowMs)
{
    while (phase_ != Phase::Idle) {
        if (phase_ == Phase::Pause) {
            if (nowMs < pauseEnd_) {
                if (nowMs > now_) now_ = nowMs;
                return;
            }
            // Time resumes at the pause's end, not at nowMs, so the passes due since then are
            // still replayed.
            now_ = pauseEnd_;
            if (firstPause_) {
                firstPause_ = false;
                if (beginsMoving) beginsMoving();
            }
            pos_ = viewportHeight_;
            phase_ = Phase::Moving;
        }
        // Moving: one pass per pass interval, each one step up.
        while (now_ + kPassMs <= nowMs) {
            now_ += kPassMs;
            ++passes_;
            // Speed 5 moves 0.025 pixel a pass, or 100 pixels a second.
            pos_ -= double(speed ? speed() : 0) / 200.0;
            // With a viewport of 192 and a canvas of 224 the restart comes at pos_ = -416.
            if (pos_ + canvasHeight_ <= -double(viewportHeight_)) {
                // Left at the top and one viewport height further: restart.
                pos_ = viewportHeight_;
                beginPause();
                break;
            }
        }
        if (phase_ == Phase::Moving) return;
    }
}
