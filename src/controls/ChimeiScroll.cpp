#include "controls/ChimeiScroll.h"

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
    m_pauseEnd = m_now + double(startWait ? startWait() : 0);
}

int ChimeiScroll::top() const
{
    return int(std::floor(m_pos + 0.5));
}

void ChimeiScroll::slipTo(double nowMs)
{
    if (m_phase == Phase::Idle || nowMs <= m_now) return;
    const double delta = nowMs - m_now;
    m_now = nowMs;
    m_pauseEnd += delta;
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
