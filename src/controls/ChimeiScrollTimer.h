#pragma once
// Runs a stop name's scroll in real time: one timer tick a display frame
// while the name moves, a single sleep through each pause, and after a stall
// a bounded catch-up. The timeline itself is ChimeiScroll's; the clock is
// injectable for tests.
#include "controls/ChimeiScroll.h"

#include <QTimer>
#include <QtGlobal>
#include <functional>

class QWidget;

class ChimeiScrollTimer {
public:
    // moved is called with the canvas top after every step of the scroll;
    // the display's refresh rate is that of owner's screen.
    ChimeiScrollTimer(QWidget *owner, std::function<void(int top)> moved);

    ChimeiScroll &scroll() { return scroll_; }
    const ChimeiScroll &scroll() const { return scroll_; }

    // Starts a scroll at the clock's time: the blank start pause first.
    void start(int viewportHeight, int canvasHeight);
    void stop();
    // Millisecond clock the scroll runs on (monotonic).
    void setClock(std::function<qint64()> clock);
    // Replays the scroll up to the clock time ms.
    void advanceTo(qint64 ms);
    bool timerActive() const { return timer_.isActive(); }

private:
    void frame();
    void reportPosition();
    void scheduleFrame();
    int frameIntervalMs() const;

    QWidget *owner_;
    std::function<void(int)> moved_;
    ChimeiScroll scroll_;
    QTimer timer_;
    std::function<qint64()> clock_;
};
