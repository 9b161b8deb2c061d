// A broadcast press on the disk driver: the speech of the line follows the
// chimes of the same press (the data step's included) without covering
// them and without a gap, and "■" silences a speech still waiting.
#include "DiskCapture.h"
#include "platform/ShiftJis.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/PcmTrack.h"
#include "sound/SpeechVoice.h"

#include <QDir>
#include <QTest>

using sound::AudioEngine;
using namespace testsounds;

namespace {

// Speaks a fixed pattern on the engine's speech voice, all of it at once.
class PatternVoice : public sound::SpeechVoice {
public:
    PatternVoice(AudioEngine &engine, Samples pattern) : engine_(engine), pattern_(std::move(pattern)) {}
    void speak(const QString &) override
    {
        track = std::make_shared<sound::PcmTrack>();
        track->append(pattern_.data(), std::int64_t(pattern_.size() / 2));
        track->finish();
        engine_.start();
        engine_.play(AudioEngine::Speech, track);
    }
    void stop() override { engine_.stop(AudioEngine::Speech); }
    std::int32_t state() const override { return 0; }
    sound::VoiceSettings voiceSettings() const override { return {}; }
    void setVoiceSettings(const sound::VoiceSettings &) override {}
    std::shared_ptr<sound::PcmTrack> track;

private:
    AudioEngine &engine_;
    Samples pattern_;
};

std::int64_t waitForStart(const std::shared_ptr<sound::PcmTrack> &track)
{
    for (int i = 0; i < 1000 && track && track->firstMixedFrame < 0; ++i) QTest::qWait(5);
    return track ? track->firstMixedFrame.load() : -1;
}

} // namespace

class TstAnnouncement : public QObject {
    Q_OBJECT
private slots:
    void speechFollowsTheChimesOfThePress_data();
    void speechFollowsTheChimesOfThePress();
    void stopSilencesAWaitingSpeech();
};

void TstAnnouncement::speechFollowsTheChimesOfThePress_data()
{
    QTest::addColumn<bool>("toEnd");      // 同期再生 for the broadcast chime
    QTest::addColumn<bool>("stepToEnd");  // and for the data step's chime
    QTest::addColumn<int>("stepFrames");  // the data step's chime; 0: the line does not step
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
    broadcast.pressNext([&](int index) {
        QCOMPARE(index, 1);
        cap.chimes->PlaySoundFile(stepPath, QStringLiteral("S2"), stepToEnd ? -1 : 0, 0);
        stepTrack = cap.engine->track(AudioEngine::Slot2);
    });
    const auto chimeTrack = cap.engine->track(AudioEngine::Slot3);
    QVERIFY(chimeTrack);
    QCOMPARE(bool(stepTrack), stepFrames > 0);
    const std::int64_t speechAt = waitForStart(voice->track);
    QVERIFY(speechAt >= 0);
    QTRY_VERIFY(voice->track->playedOut);
    QTest::qWait(50);
    const Samples out = cap.finish();

    std::int64_t chimesEnd = chimeTrack->firstMixedFrame + std::int64_t(chime.size() / 2);
    QVERIFY(holdsAt(out, chimeTrack->firstMixedFrame, chime) || stepTrack); // alone, sample for sample
    if (stepTrack) chimesEnd = std::max(chimesEnd, stepTrack->firstMixedFrame + std::int64_t(stepFrames));
    // The speech comes out whole, from the very frame where the last chime
    // ended, also when a chime held the console to its end.
    QVERIFY2(speechAt >= chimesEnd, qPrintable(QStringLiteral("speech at %1, chimes end at %2").arg(speechAt).arg(chimesEnd)));
    qInfo("last chime ends at mixer frame %lld, first speech frame at %lld", qlonglong(chimesEnd), qlonglong(speechAt));
    QCOMPARE(speechAt - chimesEnd, std::int64_t(0));
    QVERIFY(holdsAt(out, speechAt, words));
}

void TstAnnouncement::stopSilencesAWaitingSpeech()
{
    DiskCapture cap;
    settings::Sounds sounds;
    sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    sounds.broadcast.playing = settings::ChimeChoice::kPlayAlong;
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
    broadcast.pressNext({});
    const auto chimeTrack = cap.engine->track(AudioEngine::Slot3);
    QVERIFY(waitForStart(chimeTrack) >= 0);
    broadcast.TapeStop();
    QTRY_VERIFY(chimeTrack->playedOut); // the chime plays on
    QTest::qWait(100);
    QCOMPARE(voice->track->firstMixedFrame.load(), std::int64_t(-1)); // the speech never started
}

QTEST_GUILESS_MAIN(TstAnnouncement)
#include "tst_announcement.moc"
