// A broadcast press on the disk driver: the speech of the line follows the
// chimes of the same press (the data step's included) without covering
// them and without a gap, and "■" silences a speech still waiting.
#include "DiskCapture.h"
#include "platform/ShiftJis.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/PcmConverter.h"
#include "sound/PcmTrack.h"
#include "sound/SpeechVoice.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sndfile.h>

#include <cstdlib>

using sound::AudioEngine;
using namespace testsounds;

namespace {

// Speaks a fixed pattern on the engine's speech voice, all of it at once.
class PatternVoice : public sound::SpeechVoice {
public:
    PatternVoice(AudioEngine &engine, Samples pattern) : engine_(engine), pattern_(std::move(pattern)) {}
    void speak(const QString &) override
    {
        ++spoken;
        // Each call makes a new track, so the start frame and playedOut that a test reads belong
        // to the latest speech.
        track = std::make_shared<sound::PcmTrack>();
        track->append(pattern_.data(), std::int64_t(pattern_.size() / 2));
        // The track is filled and finished before it is handed over, so playback cannot run into a
        // part not written yet.
        track->finish();
        // stopSilencesAWaitingSpeech() does not start the engine itself, so the voice does not
        // count on a running one.
        engine_.start();
        engine_.play(AudioEngine::Speech, track);
    }
    void stop() override { engine_.stop(AudioEngine::Speech); }
    std::int32_t state() const override { return 0; }
    sound::VoiceSettings voiceSettings() const override { return {}; }
    void setVoiceSettings(const sound::VoiceSettings &) override {}
    // Shared with the engine and public so that tests can follow its frames, also after the engine
    // is gone. Null until the first speak().
    std::shared_ptr<sound::PcmTrack> track;
    // Counts calls of speak(); a line played from a recording leaves it as it was.
    int spoken = 0;

private:
    AudioEngine &engine_;
    Samples pattern_;
};

// Polls at most 1000 times, 5 ms apart, so for about five seconds, with the event loop running in
// between. The result is the mixer frame of the first sample, or negative when track is null or
// did not start in time; callers check for >= 0.
std::int64_t waitForStart(const std::shared_ptr<sound::PcmTrack> &track)
{
    for (int i = 0; i < 1000 && track && track->firstMixedFrame < 0; ++i) QTest::qWait(5);
    return track ? track->firstMixedFrame.load() : -1;
}

// The frames of track, which is complete.
Samples framesOf(const sound::PcmTrack &track)
{
    Samples out;
    for (std::int64_t at = 0; at < track.framesReady();) {
        std::int64_t n = 0;
        // framesAt() gives a pointer to the samples from frame at on and puts the length of that
        // run in n, so the track is copied run by run.
        const std::int16_t *p = track.framesAt(at, n);
        // Cuts the run to the frames that are ready, so nothing past the end is copied.
        n = std::min(n, track.framesReady() - at);
        out.insert(out.end(), p, p + n * 2);
        at += n;
    }
    return out;
}

// Interleaved samples of channels as a file of format (libsndfile).
bool soundFile(const QString &path, const Samples &samples, int channels, int rate, int format)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return false;
    // libsndfile counts frames here, not samples: 12000 mono samples and 24000 stereo samples are
    // both 12000 frames.
    const sf_count_t frames = sf_count_t(samples.size() / size_t(channels));
    const bool written = sf_writef_short(f, samples.data(), frames) == frames;
    // sf_close() stands first so that the file is closed even when the write fell short.
    return sf_close(f) == 0 && written;
}

struct RecordedRoute {
    DiskCapture cap;
    settings::Sounds sounds;
    std::unique_ptr<Broadcast> broadcast;
    // Not owned: points to the voice handed over by createSpeech, and is null until InitSpeech()
    // has asked for one.
    PatternVoice *voice = nullptr;

    explicit RecordedRoute(const Samples &chime)
    {
        sounds.broadcast.rule = settings::ChimeChoice::kByValue;
        sounds.broadcast.playing = settings::ChimeChoice::kPlayAlong;
        sounds.broadcast.byValue = {cap.wav(QStringLiteral("pinpon.wav"), chime), {}, {}};
        broadcast = std::make_unique<Broadcast>(*cap.chimes, sounds);
        broadcast->osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
        // The lambda keeps this, so the object must stay where it was built.
        broadcast->createSpeech = [this] {
            auto v = std::make_unique<PatternVoice>(*cap.engine, pattern(2000, 9));
            voice = v.get();
            return v;
        };
        QVERIFY(broadcast->InitSpeech());
        testsounds::writeFile(cap.dir.filePath(QStringLiteral("1tp.csv")),
                              sjis::encode(QStringLiteral("発車します,0,0\r\n次は市役所前です,0,1\r\n次は本町です,0,0\r\n")));
        // The folder has to exist before soundFile() writes into it, as sf_open() makes no
        // folders.
        QVERIFY(QDir(cap.dir.path()).mkdir(QStringLiteral("1tp")));
    }
    QString recording(const QString &name) const { return cap.dir.filePath(QStringLiteral("1tp/") + name); }
    void load()
    {
        QCOMPARE(broadcast->LoadTapeData(cap.dir.path() + QDir::separator(), QStringLiteral("1")),
                 Broadcast::LoadResult::Loaded);
        QVERIFY(cap.engine->start());
    }
};

} // namespace

// Each test runs a real AudioEngine in real time on the disk driver and judges the Broadcast by
// mixer frame numbers, where needed also by the captured samples.
class TstAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void speechFollowsTheChimesOfThePress_data();
    void speechFollowsTheChimesOfThePress();
    void stopSilencesAWaitingSpeech();
    void recordingPlaysInPlaceOfSpeech_data();
    void recordingPlaysInPlaceOfSpeech();
    void stopCutsARecording();
};

void TstAnnouncement::speechFollowsTheChimesOfThePress_data()
{
    QTest::addColumn<bool>("toEnd");      // 同期再生 for the broadcast chime
    QTest::addColumn<bool>("stepToEnd");  // and for the data step's chime
    QTest::addColumn<int>("stepFrames");  // the data step's chime; 0: the line does not step
    // The broadcast chime has 9000 frames, so a step chime of 30000 outlasts it and one of 3000
    // ends first; the speech has to wait for whichever ends last.
    QTest::newRow("along, step-flag line, longer step chime") << false << false << 30000;
    QTest::newRow("along, step-flag line, shorter step chime") << false << false << 3000;
    QTest::newRow("along, no step") << false << false << 0;
    QTest::newRow("to its end, no step") << true << false << 0;
    QTest::newRow("to its end, step chime along") << true << false << 12000;
    QTest::newRow("both to their end") << true << true << 12000;
}

void TstAnnouncement::speechFollowsTheChimesOfThePress()
{
    QFETCH(bool, toEnd);
    QFETCH(bool, stepToEnd);
    QFETCH(int, stepFrames);
    DiskCapture cap;
    // Each sound has its own seed, so a match in the capture can only be the sound meant. For
    // stepFrames 0 a step chime of one frame is still written but not played.
    const Samples chime = pattern(9000, 1), stepChime = pattern(std::max(stepFrames, 1), 2), words = pattern(20000, 3);
    settings::Sounds sounds;
    sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    sounds.broadcast.playing = toEnd ? settings::ChimeChoice::kPlayToEnd : settings::ChimeChoice::kPlayAlong;
    sounds.broadcast.byValue = {cap.wav(QStringLiteral("pinpon.wav"), chime), {}, {}};
    const QString stepPath = cap.wav(QStringLiteral("step.wav"), stepChime);
    Broadcast broadcast(*cap.chimes, sounds);
    PatternVoice *voice = nullptr;
    broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
    broadcast.createSpeech = [&] {
        auto v = std::make_unique<PatternVoice>(*cap.engine, words);
        voice = v.get();
        return v;
    };
    QVERIFY(broadcast.InitSpeech());
    testsounds::writeFile(cap.dir.filePath(QStringLiteral("1tp.csv")),
                          sjis::encode(stepFrames ? QStringLiteral("次は市役所前です,1,1\r\n") : QStringLiteral("発車します,0,1\r\n")));
    QCOMPARE(broadcast.LoadTapeData(cap.dir.path() + QDir::separator(), QStringLiteral("1")), Broadcast::LoadResult::Loaded);
    QVERIFY(cap.engine->start());

    std::shared_ptr<sound::PcmTrack> stepTrack;
    // The callback is the data step. It runs only when the second field of the line is 1, so
    // stepTrack stays null in the rows with stepFrames 0.
    broadcast.pressNext([&](int index) {
        QCOMPARE(index, 1);
        // The wait is -1 to play to the end and 0 to play along. The step chime takes slot S2,
        // since the broadcast chime of the same press is on S3.
        cap.chimes->PlaySoundFile(stepPath, QStringLiteral("S2"), stepToEnd ? -1 : 0, 0);
        stepTrack = cap.engine->track(AudioEngine::Slot2);
    });
    const auto chimeTrack = cap.engine->track(AudioEngine::Slot3);
    QVERIFY(chimeTrack);
    QCOMPARE(bool(stepTrack), stepFrames > 0);
    const std::int64_t speechAt = waitForStart(voice->track);
    QVERIFY(speechAt >= 0);
    QTRY_VERIFY(voice->track->playedOut);
    // Keeps the device running a moment past the speech, so that its last buffers can reach the
    // capture file before finish() closes it.
    QTest::qWait(50);
    const Samples out = cap.finish();

    // Samples are interleaved stereo, so half their number is the length: a chime from frame F
    // ends at F + 9000.
    std::int64_t chimesEnd = chimeTrack->firstMixedFrame + std::int64_t(chime.size() / 2);
    // With a step chime the two may overlap and are added up, so the exact match is asked only of
    // a chime that plays alone.
    QVERIFY(holdsAt(out, chimeTrack->firstMixedFrame, chime) || stepTrack); // alone, sample for sample
    // If both start at frame F, a step chime of 30000 frames gives max(F + 9000, F + 30000), and
    // the speech must begin at F + 30000.
    if (stepTrack) chimesEnd = std::max(chimesEnd, stepTrack->firstMixedFrame + std::int64_t(stepFrames));
    // The speech comes out whole, from the very frame where the last chime
    // ended, also when a chime held the console to its end.
    QVERIFY2(speechAt >= chimesEnd, qPrintable(QStringLiteral("speech at %1, chimes end at %2").arg(speechAt).arg(chimesEnd)));
    qInfo("last chime ends at mixer frame %lld, first speech frame at %lld", qlonglong(chimesEnd), qlonglong(speechAt));
    // The check above names both frames when the speech comes too early; this one also refuses a
    // gap.
    QCOMPARE(speechAt - chimesEnd, std::int64_t(0));
    // Any remainder of a chime under the speech would change samples and fail this.
    QVERIFY(holdsAt(out, speechAt, words));
}

void TstAnnouncement::stopSilencesAWaitingSpeech()
{
    DiskCapture cap;
    settings::Sounds sounds;
    sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    sounds.broadcast.playing = settings::ChimeChoice::kPlayAlong;
    // kMixRate frames are one second, long enough for the stop to come while the speech still
    // waits behind the chime.
    sounds.broadcast.byValue = {cap.wav(QStringLiteral("long.wav"), pattern(sound::kMixRate, 4)), {}, {}};
    Broadcast broadcast(*cap.chimes, sounds);
    PatternVoice *voice = nullptr;
    broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
    broadcast.createSpeech = [&] {
        auto v = std::make_unique<PatternVoice>(*cap.engine, pattern(20000, 5));
        voice = v.get();
        return v;
    };
    QVERIFY(broadcast.InitSpeech());
    testsounds::writeFile(cap.dir.filePath(QStringLiteral("1tp.csv")), sjis::encode(QStringLiteral("発車します,0,1\r\n")));
    broadcast.LoadTapeData(cap.dir.path() + QDir::separator(), QStringLiteral("1"));
    // The line's step field is 0, so no callback is needed.
    broadcast.pressNext({});
    const auto chimeTrack = cap.engine->track(AudioEngine::Slot3);
    // The stop must fall into the playing chime, so wait until it has really begun.
    QVERIFY(waitForStart(chimeTrack) >= 0);
    broadcast.TapeStop();
    QTRY_VERIFY(chimeTrack->playedOut); // the chime plays on
    // Gives a speech that was not cancelled time to start, so that the check below would see it.
    QTest::qWait(100);
    // -1 is what a track holds as long as the mixer has not reached it.
    QCOMPARE(voice->track->firstMixedFrame.load(), std::int64_t(-1)); // the speech never started
}

// The first row needs a second channel and resampling, so it is compared with a tolerance. The
// second already has the mixer's form and must come out unchanged.
void TstAnnouncement::recordingPlaysInPlaceOfSpeech_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::newRow("WAV, mono at 22050 Hz") << int(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 1 << 22050;
    QTest::newRow("FLAC, stereo at the mixer's rate") << int(SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 2 << sound::kMixRate;
}

void TstAnnouncement::recordingPlaysInPlaceOfSpeech()
{
    QFETCH(int, format);
    QFETCH(int, channels);
    QFETCH(int, rate);
    const Samples chime = pattern(6000, 1);
    RecordedRoute r(chime);
    Samples recorded = pattern(12000, 2);
    // Keeps 12000 frames for either channel count: of the 24000 samples mono keeps 12000, stereo
    // all of them.
    recorded.resize(recorded.size() / 2 * size_t(channels));
    // The file's base name is the number of the line it replaces. The mask takes the container
    // type out of format, leaving the sample type aside.
    const QString name = (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC ? QStringLiteral("2.flac") : QStringLiteral("2.wav");
    QVERIFY(soundFile(r.recording(name), recorded, channels, rate, format));
    r.load();

    r.broadcast->pressNext({}); // line 1: spoken
    QCOMPARE(r.voice->spoken, 1);
    r.broadcast->pressNext({}); // line 2: its recording, after its chime
    QCOMPARE(r.voice->spoken, 1);
    const auto chimeTrack = r.cap.engine->track(AudioEngine::Slot3);
    const auto track = r.broadcast->recordingTrack();
    QVERIFY(chimeTrack && track);
    // The recording runs on the same engine voice as PatternVoice, in the place of the speech.
    QCOMPARE(r.cap.engine->track(AudioEngine::Speech), track);
    const std::int64_t at = waitForStart(track);
    QVERIFY(at >= 0);
    QTRY_VERIFY(track->playedOut);
    QTest::qWait(50);
    // Pressed only after the recording has played out, so the capture holds it whole.
    r.broadcast->pressNext({}); // line 3 has none: spoken again
    QCOMPARE(r.voice->spoken, 2);
    QTRY_VERIFY(r.voice->track->playedOut);

    // What the mixer should play: the file's samples through the converter.
    sound::PcmTrack expected;
    sound::PcmConverter converter(rate, channels);
    // push() counts frames, so the samples are divided by the file's own channels, not by two.
    converter.push(recorded.data(), std::int64_t(recorded.size()) / channels, expected);
    // Without this the samples the resampler still holds would be missing at the end of want.
    converter.flush(expected);
    const Samples want = framesOf(expected);
    const Samples out = r.cap.finish();
    // The chime has 6000 frames: started at F, it puts the recording at F + 6000.
    QCOMPARE(at, chimeTrack->firstMixedFrame + std::int64_t(chime.size() / 2)); // straight after the chime
    if (rate == sound::kMixRate) {
        QCOMPARE(want, recorded); // lossless and not resampled: the file itself
        QVERIFY(holdsAt(out, at, want));
    } else {
        // The resampler dithers its 16-bit output: the same within a step or two.
        QVERIFY(size_t(at) * 2 + want.size() <= out.size());
        // i counts samples, not frames, from sample at * 2 on. The size check above keeps the
        // index inside the capture.
        for (size_t i = 0; i < want.size(); ++i)
            QVERIFY2(std::abs(out[size_t(at) * 2 + i] - want[i]) <= 2, qPrintable(QString::number(i)));
    }
    // Then line 3's speech, alone.
    QVERIFY(r.voice->track->firstMixedFrame >= at + std::int64_t(want.size() / 2));
    // Length and seed must be the ones RecordedRoute gives its voice.
    QVERIFY(holdsAt(out, r.voice->track->firstMixedFrame, pattern(2000, 9)));
}

void TstAnnouncement::stopCutsARecording()
{
    RecordedRoute r(pattern(100, 1));
    QVERIFY(soundFile(r.recording(QStringLiteral("1.wav")), pattern(sound::kMixRate * 3, 3), 2, sound::kMixRate,
                      SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    r.load();
    r.broadcast->pressNext({});
    const auto track = r.broadcast->recordingTrack();
    QVERIFY(track);
    QVERIFY(waitForStart(track) >= 0);
    // The recording lasts three seconds, so the stop falls well inside it.
    QTest::qWait(200);
    r.broadcast->TapeStop();
    // Read after the stop, with two buffers added for sound that was already on its way; from this
    // frame on all must be silent.
    const std::int64_t stoppedBy = r.cap.engine->framesMixed() + 2 * r.cap.engine->bufferFrames();
    QVERIFY(track->isCancelled());
    // Lets the mixer go on, so that there are frames after the stop to look at.
    QTest::qWait(300);
    const Samples out = r.cap.finish();
    // silent() is true for an empty range, so make sure that more than 4000 frames follow.
    QVERIFY(std::int64_t(out.size() / 2) > stoppedBy + 4000);
    // The recording must have been heard before the stop, or the silence after it would prove
    // nothing.
    QVERIFY(!silent(out, track->firstMixedFrame, stoppedBy - 2 * 512));
    QVERIFY(silent(out, stoppedBy, std::int64_t(out.size() / 2)));
    QCOMPARE(r.voice->spoken, 0);
}

// Runs on QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstAnnouncement)
#include "tst_announcement.moc"
