// The decoding workers: a fixed few threads, jobs beyond them queued, a
// cancelled job letting its worker go, everything joined at the end; and on
// the slots, a sound that replaces a streaming one gets a worker at once.
#include "DiskCapture.h"
#include "sound/DecodeWorkers.h"
#include "sound/PcmTrack.h"
#include "sound/SoundSource.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using sound::AudioEngine;
using sound::PcmTrack;
using namespace testsounds;

namespace {

// How many decoders run at once, and the most that ever did.
struct Census {
    std::atomic<int> running{0};
    std::atomic<int> most{0};
};

// A decoder that keeps its worker until its track is cancelled, as a
// streamed sound does while it plays.
class HoldingSource final : public sound::SoundSource {
public:
    explicit HoldingSource(Census &census) : census_(census) {}
    void decodeInto(PcmTrack &track) override
    {
        started = true;
        const int now = ++census_.running;
        for (int most = census_.most; now > most && !census_.most.compare_exchange_weak(most, now);) {
        }
        while (!track.isCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --census_.running;
        track.finish();
    }
    std::atomic<bool> started{false};

private:
    Census &census_;
};

struct Job {
    std::shared_ptr<HoldingSource> source;
    std::shared_ptr<PcmTrack> track = std::make_shared<PcmTrack>(PcmTrack::Keep::Streamed);
};

std::vector<Job> submit(sound::DecodeWorkers &workers, Census &census, int count)
{
    std::vector<Job> jobs(static_cast<size_t>(count));
    for (Job &job : jobs) {
        job.source = std::make_shared<HoldingSource>(census);
        workers.decode(job.source, job.track);
    }
    return jobs;
}

// Threads of this process (-1 where that cannot be read).
int threadCount()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    return tasks.exists() ? int(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size()) : -1;
}

// The decoding workers among them: other threads of the process (Qt's, the
// system's) may come and go meanwhile.
int decoderCount()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    if (!tasks.exists()) return -1;
    int decoders = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == sound::DecodeWorkers::kThreadName) ++decoders;
    }
    return decoders;
}

} // namespace

class TstDecodeWorkers : public QObject {
    Q_OBJECT
private slots:
    void jobsBeyondTheWorkersWaitTheirTurn();
    void jobCancelledInTheQueueIsSettledUndecoded();
    void endCancelsEveryJobAndJoins();
    void replacedStreamingSoundFreesItsWorker();
};

void TstDecodeWorkers::jobsBeyondTheWorkersWaitTheirTurn()
{
    Census census;
    sound::DecodeWorkers workers(2);
    std::vector<Job> jobs = submit(workers, census, 5);
    QTRY_COMPARE(census.running.load(), 2);
    QTest::qWait(50);
    QCOMPARE(census.running.load(), 2);
    // Each decoder that lets go hands its worker to the next job in turn.
    for (size_t i = 0; i < jobs.size(); ++i) {
        QTRY_VERIFY(jobs[i].source->started);
        jobs[i].track->cancel();
        QTRY_VERIFY(jobs[i].track->isComplete());
    }
    QCOMPARE(census.most.load(), 2);
}

void TstDecodeWorkers::jobCancelledInTheQueueIsSettledUndecoded()
{
    Census census;
    sound::DecodeWorkers workers(1);
    std::vector<Job> jobs = submit(workers, census, 2);
    QTRY_VERIFY(jobs[0].source->started);
    const std::weak_ptr<HoldingSource> queued = jobs[1].source;
    jobs[1].source.reset();
    jobs[1].track->cancel();
    jobs[0].track->cancel();
    QTRY_VERIFY(jobs[1].track->isSettled());
    QVERIFY(jobs[1].track->isComplete()); // as a decoder leaves a cancelled track
    QCOMPARE(jobs[1].track->framesReady(), std::int64_t(0));
    QTRY_VERIFY(queued.expired()); // its file is let go, never decoded
    QCOMPARE(census.most.load(), 1);
}

void TstDecodeWorkers::endCancelsEveryJobAndJoins()
{
    // The earlier tests' workers are gone (or about to be: see below).
    QTRY_VERIFY(decoderCount() <= 0);
    const int threadsBefore = decoderCount();
    Census census;
    std::vector<Job> jobs;
    {
        sound::DecodeWorkers workers(2);
        jobs = submit(workers, census, 3);
        QTRY_COMPARE(census.running.load(), 2);
        QCOMPARE(decoderCount() - threadsBefore, threadsBefore < 0 ? 0 : 2);
    }
    QCOMPARE(census.running.load(), 0);
    for (const Job &job : jobs) {
        QVERIFY(job.track->isCancelled());
        QVERIFY(job.track->isSettled());
    }
    QVERIFY(!jobs[2].source->started);
    // A joined thread can still be listed for a moment: the join returns
    // when the thread is done, the kernel drops its entry just after.
    QTRY_COMPARE(decoderCount(), threadsBefore);
}

// Four long sounds stream on the four slots, each holding a worker; one is
// replaced again and again, and the chime played last on its slot comes out
// whole, summed with the others playing on, without a thread more than the
// workers.
void TstDecodeWorkers::replacedStreamingSoundFreesItsWorker()
{
    DiskCapture cap;
    const int longFrames = int(sound::kMixRate * (PcmTrack::kRingChunks + 6));
    std::vector<Samples> longs;
    QVERIFY(cap.engine->start());
    const int threadsBefore = threadCount();
    for (int slot = 1; slot <= 4; ++slot) {
        longs.push_back(pattern(longFrames, slot));
        cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("long%1.wav").arg(slot), longs.back()), QStringLiteral("S%1").arg(slot), 0, 0);
    }
    std::vector<std::shared_ptr<PcmTrack>> tracks;
    for (int v = AudioEngine::Slot1; v <= AudioEngine::Slot4; ++v) {
        tracks.push_back(cap.engine->track(AudioEngine::Voice(v)));
        QTRY_VERIFY(tracks.back()->firstMixedFrame >= 0);
    }
    const QString two = cap.dir.filePath(QStringLiteral("long2.wav"));
    for (int i = 0; i < 10; ++i) cap.chimes->PlaySoundFile(two, QStringLiteral("S2"), 0, 0);
    const Samples chime = pattern(9000, 9);
    cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("chime.wav"), chime), QStringLiteral("S2"), 0, 0);
    if (threadsBefore >= 0) QVERIFY(threadCount() - threadsBefore <= AudioEngine::kDecodeWorkers);
    tracks[1] = cap.engine->track(AudioEngine::Slot2);
    longs[1] = chime;
    QTRY_VERIFY(tracks[1]->playedOut);
    for (size_t s : {0, 2, 3}) QVERIFY(!tracks[s]->playedOut);
    const std::int64_t at = tracks[1]->firstMixedFrame;
    const Samples out = cap.finish();
    for (std::int64_t f = at; f < at + 9000; ++f)
        for (int c = 0; c < 2; ++c) {
            int expected = 0;
            for (size_t s = 0; s < 4; ++s) expected += longs[s][size_t((f - tracks[s]->firstMixedFrame) * 2 + c)];
            if (out[size_t(f * 2 + c)] != expected) QFAIL(qPrintable(QStringLiteral("frame %1 differs").arg(f)));
        }
}

QTEST_GUILESS_MAIN(TstDecodeWorkers)
#include "tst_decodeworkers.moc"
