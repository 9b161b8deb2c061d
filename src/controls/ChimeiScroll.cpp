#include "controls/ChimeiScroll.h"

#include <algorithm>
#include <cmath>

void ChimeiScroll::start(double nowMs, int viewportHeight, int canvasHeight)
{
    m_now = nowMs;
    m_viewportHeight = viewportHeight;
    m_canvasHeight = canvasHeight;
    m_pos = viewportHeight;
    m_passes = 0;
    m_firstPause = true;
    beginPause();
}

void ChimeiScroll::beginPause()
{
    m_phase = Phase::Pause;
    m_pauseEnd = m_now + double(std::max<std::int32_t>(0, startWait ? startWait() : 0));
}

int ChimeiScroll::top() const
{
    return int(std::floor(m_pos + 0.5));
}

void ChimeiScroll::frameAt(double nowMs, double maxCatchUpMs)
{
    const double replayFrom = nowMs - maxCatchUpMs;
    if (m_phase == Phase::Moving && m_now < replayFrom) m_now = replayFrom;
    // A pause that ended long ago starts moving no earlier than replayFrom.
    if (m_phase == Phase::Pause && m_pauseEnd < replayFrom) m_pauseEnd = replayFrom;
    advanceTo(nowMs);
}

void ChimeiScroll::advanceTo(double nowMs)
{
    while (m_phase != Phase::Idle) {
        if (m_phase == Phase::Pause) {
            if (nowMs < m_pauseEnd) {
                if (nowMs > m_now) m_now = nowMs;
                return;
            }
            m_now = m_pauseEnd;
            if (m_firstPause) {
                m_firstPause = false;
                if (beginsMoving) beginsMoving();
            }
            m_pos = m_viewportHeight;
            m_phase = Phase::Moving;
        }
        // Moving: one pass per pass interval, each one step up.
        while (m_now + kPassMs <= nowMs) {
            m_now += kPassMs;
            ++m_passes;
            m_pos -= double(speed ? speed() : 0) / 200.0;
            if (m_pos + m_canvasHeight <= -double(m_viewportHeight)) {
                // Left at the top and one viewport height further: restart.
                m_pos = m_viewportHeight;
                beginPause();
                break;
            }
        }
        if (m_phase == Phase::Moving) return;
    }
}
