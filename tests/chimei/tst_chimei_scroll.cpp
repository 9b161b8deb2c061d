// The scroll timeline on a fake clock, frame by frame as the control's frame
// timer drives it: when the start wait ends, what a stall does, and waits
// that cannot be waited.
#include "controls/ChimeiScroll.h"

#include <QtTest>

namespace {

constexpr int kVh = 192;
constexpr int kCanvas = 224; // seven cells
constexpr double kCatchUp = 1000;

struct Timeline {
    std::int16_t speed = 5;
    std::int32_t wait = 1500;
    ChimeiScroll scroll;
    Timeline()
    {
        scroll.speed = [this] { return speed; };
        scroll.startWait = [this] { return wait; };
    }
};

} // namespace

class TestChimeiScroll : public QObject {
    Q_OBJECT
private slots:
    void pauseEndsWhenItsTimeIsUp_data();
    void pauseEndsWhenItsTimeIsUp();
    void stallReplaysAtMostTheCatchUp_data();
    void stallReplaysAtMostTheCatchUp();
    void negativeWaitIsNoWait();
};

// The frame timer sleeps through a pause and wakes when it ends. That frame,
// coming a whole wait after the last one, is no stall: the name moves from
// there on (a start wait over a second used to be stretched by the stall
// rule, 1500 ms to 2000 and 3000 ms to 6000).
void TestChimeiScroll::pauseEndsWhenItsTimeIsUp_data()
{
    QTest::addColumn<int>("wait");
    QTest::addColumn<QList<int>>("frames"); // clock times of the frames after the start at 0
    QTest::newRow("default wait, one frame at its end") << 1500 << QList<int>{1500};
    QTest::newRow("longest slider wait") << 3000 << QList<int>{3000};
    QTest::newRow("late frame") << 3000 << QList<int>{3004};
    QTest::newRow("early frame, then the rest") << 1500 << QList<int>{1499, 1500};
    QTest::newRow("no wait") << 0 << QList<int>{1};
}

void TestChimeiScroll::pauseEndsWhenItsTimeIsUp()
{
    QFETCH(int, wait);
    QFETCH(QList<int>, frames);
    Timeline t;
    t.wait = wait;
    t.scroll.start(0, kVh, kCanvas);
    for (int f : frames) t.scroll.frameAt(f, kCatchUp);
    QCOMPARE(t.scroll.phase(), ChimeiScroll::Phase::Moving);
    // Passes run from the end of the wait: 4 a millisecond.
    QCOMPARE(t.scroll.passes(), qint64(4 * (frames.last() - wait)));
    t.scroll.frameAt(frames.last() + 1000, kCatchUp);
    QCOMPARE(t.scroll.top(), kVh - 100);
}

// After a stall (the UI thread blocked, the machine suspended) a frame
// replays at most one second of passes, whether the stall came in a pause or
// while the name moved; the time of a pause counts however late it is seen.
void TestChimeiScroll::stallReplaysAtMostTheCatchUp_data()
{
    QTest::addColumn<int>("lastFrame");  // before the stall
    QTest::addColumn<int>("afterStall");
    QTest::addColumn<int>("passes");     // in all, once the frame after the stall is done
    QTest::newRow("stall inside the pause") << 100 << 30100 << 4000;
    QTest::newRow("pause ends during the stall") << 1400 << 1600 << 400;
    QTest::newRow("stall while moving") << 1600 << 61600 << 400 + 4000;
}

void TestChimeiScroll::stallReplaysAtMostTheCatchUp()
{
    QFETCH(int, lastFrame);
    QFETCH(int, afterStall);
    QFETCH(int, passes);
    Timeline t;
    t.scroll.start(0, kVh, kCanvas);
    t.scroll.frameAt(lastFrame, kCatchUp);
    t.scroll.frameAt(afterStall, kCatchUp);
    QCOMPARE(t.scroll.phase(), ChimeiScroll::Phase::Moving);
    QCOMPARE(t.scroll.passes(), qint64(passes));
    QCOMPARE(t.scroll.now(), double(afterStall));
}

// A wait below zero (the 32-bit property takes one) put the pause end in the
// past, and the first frame replayed everything since: 2^31 ms of passes for
// the most negative one, a hang. It is no wait at all, each time.
void TestChimeiScroll::negativeWaitIsNoWait()
{
    Timeline t;
    t.wait = std::numeric_limits<std::int32_t>::min();
    t.scroll.start(5000, kVh, kCanvas);
    t.scroll.advanceTo(5016);
    QCOMPARE(t.scroll.phase(), ChimeiScroll::Phase::Moving);
    QCOMPARE(t.scroll.passes(), qint64(64));
    // Through the restart: 2 x 192 + 224 pixels at 1/40 pixel a pass.
    t.speed = 2000;
    t.scroll.advanceTo(5016 + 16);
    QVERIFY(t.scroll.passes() < 64 + 64 + 1);
    QVERIFY(t.scroll.top() <= kVh);
}

QTEST_GUILESS_MAIN(TestChimeiScroll)
#include "tst_chimei_scroll.moc"
