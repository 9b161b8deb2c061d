/*
 * Drives the scroll timeline from a Qt timer. Each tick reads the clock, replays the timeline,
 * reports the new top through the callback and then sets the next tick, so the chain keeps itself
 * going until the scroll is stopped.
 */
#include "controls/ChimeiScrollTimer.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kFallbackRefreshHz = 60.0;
// After a stall (suspend, a blocking wait) at most this much of the scroll is
// replayed at once.
constexpr qint64 kMaxCatchUpMs = 1000;

} // namespace

ChimeiScrollTimer::ChimeiScrollTimer(QWidget *owner, std::function<void(int top)> moved)
    : owner_(owner), moved_(std::move(moved))
{
    // The lambda shares ownership, so the timer lives as long as any copy of the clock.
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };

    timer_.setTimerType(Qt::PreciseTimer);
    // With owner as the context object, Qt drops the connection when owner is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, owner, [this] { frame(); });
}

void ChimeiScrollTimer::start(int viewportHeight, int canvasHeight)
{
    scroll_.start(double(clock_()), viewportHeight, canvasHeight);
    scheduleFrame();
}

void ChimeiScrollTimer::stop()
{
    scroll_.stop();
    timer_.stop();
}

void ChimeiScrollTimer::setClock(std::function<qint64()> clock)
{
    clock_ = std::move(clock);
}

void ChimeiScrollTimer::advanceTo(qint64 ms)
{
    if (!scroll_.running()) return;
    scroll_.advanceTo(double(ms));
    reportPosition();
}

void ChimeiScrollTimer::frame()
{
    if (!scroll_.running()) return;
    scroll_.frameAt(double(clock_()), double(kMaxCatchUpMs));
    reportPosition();
}

void ChimeiScrollTimer::reportPosition()
{
    // The callback comes before scheduling, so a stop() made inside it also keeps the timer off.
    moved_(scroll_.top());
    scheduleFrame();
}

int ChimeiScrollTimer::frameIntervalMs() const
{
    double hz = kFallbackRefreshHz;
    // A 60 Hz screen gives 1000 / 60, rounded to 17 ms.
    if (const QScreen *s = owner_->screen(); s && s->refreshRate() >= 1.0) hz = s->refreshRate();
    return std::max(1, int(std::lround(1000.0 / hz)));
}

void ChimeiScrollTimer::scheduleFrame()
{
    if (!scroll_.running()) {
        timer_.stop();
        return;
    }
    // Nothing moves during a pause: sleep until it ends, then one tick a frame.
    const int interval = scroll_.phase() == ChimeiScroll::Phase::Pause
                             ? std::max(1, int(std::ceil(scroll_.pauseEnd() - scroll_.now())))
                             : frameIntervalMs();
    // Restarting a running timer resets its countdown, so it is left alone while the interval is
    // unchanged.
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}
