// The sound slots on the disk driver: what each call leaves in the capture.
#include "DiskCapture.h"
#include "sound/MidiSource.h"
#include "sound/PcmTrack.h"

#include <QElapsedTimer>
#include <QTest>

#include <sndfile.h>

#include <chrono>
#include <thread>

#ifndef _WIN32
#include <dirent.h>
#include <sys/stat.h>
#endif

using sound::AudioEngine;
using namespace testsounds;

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Waits (briefly) until the track's first frame has gone out.
std::int64_t startFrame(const std::shared_ptr<sound::PcmTrack> &track)
{
    // Gives up after 500 naps of 2 ms, about a second. A null track ends the loop at once; both a
    // null track and one that has not started give -1, which callers can test for.
    for (int i = 0; i < 500 && track && track->firstMixedFrame < 0; ++i) sleepMs(2);
    return track ? track->firstMixedFrame.load() : -1;
}

// The count includes ".", ".." and the descriptor opendir itself uses. That is the same surplus on
// each call, so results are good for comparing with each other, not as absolute numbers. Where the
// folder cannot be listed the result is 0 and such a comparison holds trivially.
int openDescriptors()
{
#ifdef _WIN32
    return 0;
#else
    int n = 0;
    if (DIR *d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
#endif
}

QByteArray mp3Bytes(const Samples &mono, const QString &path)
{
    SF_INFO info{};
    info.samplerate = sound::kMixRate;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // An empty result means this libsndfile cannot write MP3; the caller checks for it.
    if (!f) return {};
    sf_write_short(f, mono.data(), sf_count_t(mono.size()));
    sf_close(f);
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

// Each test plays files through SoundSlots into a DiskCapture and then compares the captured
// samples with the ones it wrote. The usual order is play, fetch the slot's track, wait for its
// firstMixedFrame, wait for playedOut, then finish() for the output. firstMixedFrame is the frame
// of the capture where the sound begins, which lets sounds be checked sample by sample although
// their start time varies. Samples are interleaved in pairs, so frame f stands at indices f * 2
// and f * 2 + 1.
class TstSoundSlots : public QObject {
    Q_OBJECT
private slots:
    void chimeComesOutSampleExact();
    void slotsOverlapAndSumExactly();
    void loudSlotsClipInsteadOfWrapping();
    void sameSlotCutsOff_data();
    void sameSlotCutsOff();
    void synchronousPlayLastsTheSound();
    void extensionChoosesThePlayer_data();
    void extensionChoosesThePlayer();
    void otherExtensionStopsTheSlot();
    void missingFileLeavesTheSlotPlaying();
    void mp3AndMidiProduceSamples();
    void twoMidiChimesSoundTogether();
    void longSoundStreamsSampleExact();
    void brokenFilesPlayNothing_data();
    void brokenFilesPlayNothing();
    void missingSoundfontPlaysNothing();
    void closeAllSoundSilencesEverySlot();
    void noDeviceFallsBackToDummy();
};

void TstSoundSlots::chimeComesOutSampleExact()
{
    DiskCapture cap;
    const Samples chime = pattern(6000, 1);
    const QString path = cap.wav(QStringLiteral("pin pon.wav"), chime); // a space in the path
    QCOMPARE(cap.chimes->alias(QStringLiteral("S1")), QStringLiteral("TestS1"));
    cap.chimes->PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
    const auto track = cap.engine->track(AudioEngine::Slot1);
    QVERIFY(track);
    const std::int64_t at = startFrame(track);
    QVERIFY(at >= 0);
    QTRY_VERIFY(track->playedOut);
    // Gives the mixer time to put out some frames after the chime, so that the last check has
    // silence to look at.
    sleepMs(50);
    const Samples out = cap.finish();
    QVERIFY(holdsAt(out, at, chime));
    QVERIFY(silent(out, 0, at));
    QVERIFY(silent(out, at + 6000, std::int64_t(out.size() / 2)));
}

void TstSoundSlots::slotsOverlapAndSumExactly()
{
    DiskCapture cap;
    const Samples a = pattern(20000, 2), b = pattern(20000, 3);
    cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("a.wav"), a), QStringLiteral("S2"), 0, 0);
    const auto ta = cap.engine->track(AudioEngine::Slot2);
    QVERIFY(ta);
    // Waiting for the first sound to start before asking for the second is what puts atB after
    // atA.
    const std::int64_t atA = startFrame(ta);
    cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("b.wav"), b), QStringLiteral("S3"), 0, 0);
    const auto tb = cap.engine->track(AudioEngine::Slot3);
    QVERIFY(tb);
    const std::int64_t atB = startFrame(tb);
    QTRY_VERIFY(ta->playedOut && tb->playedOut);
    QVERIFY(atB > atA && atB < atA + 20000); // they did overlap
    const Samples out = cap.finish();
    for (std::int64_t f = atA; f < atB + 20000; ++f)
        for (int c = 0; c < 2; ++c) {
            // Rebuilds the sum from the two sources. With atA = 1000 and atB = 3000, frame 3500
            // must be a's frame 2500 plus b's frame 500; before atB only a counts, and from atA +
            // 20000 on only b.
            int expected = 0;
            if (f < atA + 20000) expected += a[size_t((f - atA) * 2 + c)];
            if (f >= atB) expected += b[size_t((f - atB) * 2 + c)];
            if (out[size_t(f * 2 + c)] != expected) QFAIL(qPrintable(QStringLiteral("frame %1 differs").arg(f)));
        }
}

// Two chimes near full scale together: the sum clips at the 16-bit limits
// (it would wrap round to the other sign otherwise).
void TstSoundSlots::loudSlotsClipInsteadOfWrapping()
{
    DiskCapture cap;
    Samples loud(20000 * 2);
    // Left samples are 30000 and right ones -30000, so both limits are tried at once. Two such
    // sounds add up to 60000 and -60000; wrapped to 16 bits the left would come out as -5536.
    for (size_t i = 0; i < loud.size(); ++i) loud[i] = std::int16_t(i % 2 ? -30000 : 30000);
    const QString path = cap.wav(QStringLiteral("loud.wav"), loud);
    cap.chimes->PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
    const auto ta = cap.engine->track(AudioEngine::Slot1);
    QVERIFY(ta);
    const std::int64_t atA = startFrame(ta);
    cap.chimes->PlaySoundFile(path, QStringLiteral("S2"), 0, 0);
    const auto tb = cap.engine->track(AudioEngine::Slot2);
    QVERIFY(tb);
    const std::int64_t atB = startFrame(tb);
    QTRY_VERIFY(ta->playedOut && tb->playedOut);
    QVERIFY(atB > atA && atB < atA + 20000);
    const Samples out = cap.finish();
    // Only the overlap is checked, from the second sound's start to the first one's end, since a
    // single sound at 30000 does not reach the limit.
    for (std::int64_t f = atB; f < atA + 20000; ++f)
        if (out[size_t(f * 2)] != 32767 || out[size_t(f * 2 + 1)] != -32768)
            QFAIL(qPrintable(QStringLiteral("frame %1: %2 %3").arg(f).arg(out[size_t(f * 2)]).arg(out[size_t(f * 2 + 1)])));
}

// A second sound on the same slot cuts the first; the same file again
// starts over from its first frame.
void TstSoundSlots::sameSlotCutsOff_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::newRow("another file") << false;
    QTest::newRow("the same file again") << true;
}

void TstSoundSlots::sameSlotCutsOff()
{
    QFETCH(bool, sameFile);
    DiskCapture cap;
    const Samples first = pattern(30000, 4), second = sameFile ? first : pattern(5000, 5);
    const QString firstPath = cap.wav(QStringLiteral("first.wav"), first);
    const QString secondPath = sameFile ? firstPath : cap.wav(QStringLiteral("second.wav"), second);
    cap.chimes->PlaySoundFile(firstPath, QStringLiteral("S2"), 0, 0);
    const auto t1 = cap.engine->track(AudioEngine::Slot2);
    QVERIFY(t1);
    const std::int64_t at1 = startFrame(t1);
    // Lets the first sound be heard for a while, so that there is something to cut; the check on
    // the cut point below relies on it.
    sleepMs(100);
    cap.chimes->PlaySoundFile(secondPath, QStringLiteral("S2"), 0, 0);
    const auto t2 = cap.engine->track(AudioEngine::Slot2);
    QVERIFY(t2);
    const std::int64_t at2 = startFrame(t2);
    QTRY_VERIFY(t2->playedOut);
    QVERIFY(!t1->playedOut); // cut off, never played to its end
    // This also keeps the loop below inside first: cut stays under at2, so cut - at1 stays under
    // 30000.
    QVERIFY(at2 > at1 && at2 < at1 + 30000);
    sleepMs(50);
    const Samples out = cap.finish();
    // The first plays until it is cut, then silence until the second starts
    // (as long as the second takes to get its first frames ready).
    std::int64_t cut = at1;
    // Follows the capture for as long as both channels match the first sound. The frame where it
    // stops is the point of the cut, or at2 if there was no gap.
    while (cut < at2 && out[size_t(cut * 2)] == first[size_t((cut - at1) * 2)] &&
           out[size_t(cut * 2 + 1)] == first[size_t((cut - at1) * 2 + 1)])
        ++cut;
    // Asks for 50 ms, half of the time slept, which leaves room for mixing that lags behind the
    // clock.
    QVERIFY(cut - at1 > sound::kMixRate / 20); // it played for the 100 ms before the cut
    QVERIFY(silent(out, cut, at2));
    QVERIFY(holdsAt(out, at2, second));
    QVERIFY(silent(out, at2 + std::int64_t(second.size() / 2), std::int64_t(out.size() / 2)));
}

void TstSoundSlots::synchronousPlayLastsTheSound()
{
    DiskCapture cap;
    const QString path = cap.wav(QStringLiteral("third.wav"), pattern(sound::kMixRate * 3 / 10, 6)); // 300 ms
    // Starting the engine first keeps the time it takes to open the device out of the first
    // measurement.
    QVERIFY(cap.engine->start());
    for (int pause : {0, 100}) {
        QElapsedTimer clock;
        clock.start();
        // With -1 the call returns after the sound has played out, and the last argument adds a
        // pause in milliseconds. The accepted times are 300 to 550 ms without the pause and 400 to
        // 650 ms with 100.
        cap.chimes->PlaySoundFile(path, QStringLiteral("S1"), -1, pause);
        const qint64 elapsed = clock.elapsed();
        QVERIFY(cap.engine->track(AudioEngine::Slot1));
        QVERIFY(cap.engine->track(AudioEngine::Slot1)->playedOut);
        QVERIFY2(elapsed >= 300 + pause, qPrintable(QString::number(elapsed)));
        // Never much more than the sound: start latency is a buffer or two,
        // with room for a loaded machine.
        QVERIFY2(elapsed < 300 + pause + 250, qPrintable(QString::number(elapsed)));
    }
}

void TstSoundSlots::extensionChoosesThePlayer_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("kind"); // -1: none
    using K = sound::SoundKind;
    QTest::newRow(".wav") << QStringLiteral("/x/a.wav") << int(K::Wave);
    QTest::newRow(".Wav, any case") << QStringLiteral("/x/a.Wav") << int(K::Wave);
    QTest::newRow(".mp3") << QStringLiteral("/x/a.MP3") << int(K::Mpeg);
    QTest::newRow(".mid") << QStringLiteral("/x/a.mid") << int(K::Midi);
    // No dot is needed: the name ends in "mid", and that is enough.
    QTest::newRow("only the last three characters") << QStringLiteral("/x/jinglemid") << int(K::Midi);
    // The last three characters are "ave", which name no kind, although the content could well be
    // a wave file.
    QTest::newRow(".wave") << QStringLiteral("/x/a.wave") << -1;
    QTest::newRow(".midi") << QStringLiteral("/x/a.midi") << -1;
    QTest::newRow("trailing space: 'av '") << QStringLiteral("/x/a.wav ") << -1;
    QTest::newRow("space inside the three: ' mp'") << QStringLiteral("/x/a mp") << -1;
    QTest::newRow("none") << QStringLiteral("/x/a") << -1;
}

void TstSoundSlots::extensionChoosesThePlayer()
{
    QFETCH(QString, path);
    QFETCH(int, kind);
    const auto k = SoundSlots::kindOfPath(path);
    // -1 stands for an empty result and is distinct from the kinds the table expects.
    QCOMPARE(k ? int(*k) : -1, kind);
}

void TstSoundSlots::otherExtensionStopsTheSlot()
{
    DiskCapture cap;
    const Samples longSound = pattern(sound::kMixRate * 2, 7);
    const QByteArray wave = wavBytes(longSound, 2, sound::kMixRate);
    const QString playing = cap.file(QStringLiteral("long.wav"), wave);
    // The bytes are those of the playable file, so only the name can be the reason that nothing
    // new plays.
    const QString wavePath = cap.file(QStringLiteral("same content.wave"), wave);
    cap.chimes->PlaySoundFile(playing, QStringLiteral("S1"), 0, 0);
    const auto track = cap.engine->track(AudioEngine::Slot1);
    QVERIFY(startFrame(track) >= 0);
    sleepMs(100);
    cap.chimes->PlaySoundFile(wavePath, QStringLiteral("S1"), 0, 0);
    QVERIFY(!cap.engine->track(AudioEngine::Slot1)); // closed, nothing new
    // Read after the call has closed the slot. Frames mixed before this count may still carry the
    // sound; from here on there must be silence.
    const std::int64_t stoppedBy = cap.engine->framesMixed();
    sleepMs(100);
    const Samples out = cap.finish();
    QVERIFY(!track->playedOut);
    QVERIFY(silent(out, stoppedBy, std::int64_t(out.size() / 2)));
}

void TstSoundSlots::missingFileLeavesTheSlotPlaying()
{
    DiskCapture cap;
    const Samples chime = pattern(20000, 8);
    cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("chime.wav"), chime), QStringLiteral("S1"), 0, 0);
    const auto track = cap.engine->track(AudioEngine::Slot1);
    QVERIFY(track);
    const std::int64_t at = startFrame(track);
    cap.chimes->PlaySoundFile(cap.dir.filePath(QStringLiteral("missing.wav")), QStringLiteral("S1"), 0, 0);
    // The -1 asks for a wait, but with no file to play the call must come back and leave the
    // running sound alone.
    cap.chimes->PlaySoundFile(QString(), QStringLiteral("S1"), -1, 0);
    cap.chimes->PlaySoundFile(cap.dir.path(), QStringLiteral("S1"), 0, 0); // a folder is no file
    // The same track object must still be on the slot; a restart of the sound would have put
    // another one there.
    QCOMPARE(cap.engine->track(AudioEngine::Slot1), track);
    QTRY_VERIFY(track->playedOut);
    sleepMs(50);
    // An exact match over the whole chime shows that the three refused calls did not even
    // interrupt it.
    QVERIFY(holdsAt(cap.finish(), at, chime));
}

void TstSoundSlots::mp3AndMidiProduceSamples()
{
    DiskCapture cap;
    Samples mono(size_t(sound::kMixRate / 2));
    // A sine of amplitude 8000 with a period of about 100 samples, far above the threshold of 1000
    // that loudIn uses.
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = std::int16_t(8000.0 * std::sin(double(i) * 0.0627));
    const QByteArray mp3 = mp3Bytes(mono, cap.dir.filePath(QStringLiteral("made.mp3")));
    QVERIFY(!mp3.isEmpty());
    const QString mp3Path = cap.file(QStringLiteral("tone.mp3"), mp3);
    const QString midPath = cap.file(QStringLiteral("note.mid"), midiNote());

    // Played with -1, so the track is complete when the call returns and its length can be
    // compared at once. The three sounds also follow one another, which keeps their stretches of
    // the capture apart.
    cap.chimes->PlaySoundFile(mp3Path, QStringLiteral("S1"), -1, 0);
    const auto mp3Track = cap.engine->track(AudioEngine::Slot1);
    QVERIFY(mp3Track);
    QVERIFY(mp3Track->isComplete());
    QCOMPARE(mp3Track->framesReady(), std::int64_t(mono.size())); // sample-aligned decode

    cap.chimes->PlaySoundFile(midPath, QStringLiteral("S2"), -1, 0);
    const auto midTrack = cap.engine->track(AudioEngine::Slot2);
    QVERIFY(midTrack);
    QVERIFY(midTrack->isComplete());
    // Half a second of note and its release, the trailing silence trimmed.
    const double seconds = double(midTrack->framesReady()) / sound::kMixRate;
    QVERIFY2(seconds > 0.5 && seconds < 1.5, qPrintable(QString::number(seconds)));

    // Another rate, one channel: resampled to the mixer's, the same length in time.
    const QString slowPath = cap.file(QStringLiteral("slow.wav"), wavBytes(mono, 1, sound::kMixRate / 2));
    cap.chimes->PlaySoundFile(slowPath, QStringLiteral("S3"), -1, 0);
    QVERIFY(cap.engine->track(AudioEngine::Slot3));
    const std::int64_t resampled = cap.engine->track(AudioEngine::Slot3)->framesReady();
    // The file claims half the mixer's rate, so its samples last twice as long and become about
    // twice as many frames. The 64 frames allow for the resampler's ends.
    QVERIFY2(std::abs(resampled - 2 * std::int64_t(mono.size())) < 64, qPrintable(QString::number(resampled)));

    const Samples out = cap.finish();
    // Counts the samples beyond 1000 in either direction, over both channels, in the stretch of
    // the capture that belongs to the track.
    auto loudIn = [&](const std::shared_ptr<sound::PcmTrack> &t) {
        const std::int64_t from = t->firstMixedFrame;
        int loud = 0;
        for (std::int64_t i = from * 2; i < (from + t->framesReady()) * 2; ++i) loud += std::abs(out[size_t(i)]) > 1000;
        return loud;
    };
    // The MP3's stretch holds twice mono.size() samples because the output has two channels, so
    // this asks for at least a quarter of them to be loud.
    QVERIFY(loudIn(mp3Track) > int(mono.size()) / 2);
    QVERIFY(loudIn(midTrack) > 1000);
}

// Each MIDI chime renders on a synthesizer of its own from the one loaded
// soundfont: two on two slots both play out whole.
void TstSoundSlots::twoMidiChimesSoundTogether()
{
    DiskCapture cap;
    cap.chimes->PlaySoundFile(cap.file(QStringLiteral("a.mid"), midiNote()), QStringLiteral("S1"), 0, 0);
    cap.chimes->PlaySoundFile(cap.file(QStringLiteral("b.mid"), midiNote()), QStringLiteral("S2"), 0, 0);
    const auto a = cap.engine->track(AudioEngine::Slot1), b = cap.engine->track(AudioEngine::Slot2);
    // Ten seconds instead of QTest's usual five, as both chimes have to be rendered and then
    // played in full.
    QTRY_VERIFY_WITH_TIMEOUT(a->playedOut && b->playedOut, 10000);
    for (const auto &t : {a, b}) {
        QVERIFY(t->isComplete());
        const double seconds = double(t->framesReady()) / sound::kMixRate;
        QVERIFY2(seconds > 0.5 && seconds < 1.5, qPrintable(QString::number(seconds)));
    }
    // Starts less than a quarter of a second apart, with notes of half a second, mean the two
    // really overlap.
    QVERIFY(std::abs(a->firstMixedFrame - b->firstMixedFrame) < sound::kMixRate / 4); // together
}

// Longer than the ring a slot keeps: every frame still comes out, in order.
void TstSoundSlots::longSoundStreamsSampleExact()
{
    DiskCapture cap;
    // The length is derived from kRingChunks, so the sound stays longer than the ring if that
    // constant changes.
    const Samples sound = pattern(int(sound::kMixRate * (sound::PcmTrack::kRingChunks + 2)), 30);
    cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("long.wav"), sound), QStringLiteral("S4"), 0, 0);
    const auto track = cap.engine->track(AudioEngine::Slot4);
    QVERIFY(track->isStreamed());
    const std::int64_t at = startFrame(track);
    // The sound plays in real time for kRingChunks + 2 seconds, so the wait has to be longer than
    // that.
    QTRY_VERIFY_WITH_TIMEOUT(track->playedOut, 15000);
    sleepMs(50);
    const Samples out = cap.finish();
    QVERIFY(holdsAt(out, at, sound));
}

void TstSoundSlots::brokenFilesPlayNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray wav = wavBytes(pattern(1000, 9), 2, sound::kMixRate);
    QTest::newRow("empty wav") << QStringLiteral("a.wav") << QByteArray();
    QTest::newRow("wav header cut") << QStringLiteral("a.wav") << wav.left(30);
    QTest::newRow("text named wav") << QStringLiteral("a.wav") << QByteArray("not a sound at all\n");
    QTest::newRow("midi named wav") << QStringLiteral("a.wav") << midiNote();
    QTest::newRow("empty mp3") << QStringLiteral("a.mp3") << QByteArray();
    // An MPEG frame starts with eleven set bits in a row, which repeated 0x5A bytes do not
    // contain.
    QTest::newRow("noise named mp3") << QStringLiteral("a.mp3") << QByteArray(5000, '\x5A');
    QTest::newRow("empty mid") << QStringLiteral("a.mid") << QByteArray();
    // A standard MIDI header chunk is 14 bytes: the id, a length and six bytes of data. The file
    // ends where its first track should start.
    QTest::newRow("midi header only") << QStringLiteral("a.mid") << midiNote().left(14);
    // 25 bytes keep the header, the track's 8-byte head and three bytes of its events, fewer than
    // the track's length promises.
    QTest::newRow("midi track cut") << QStringLiteral("a.mid") << midiNote().left(25);
    QTest::newRow("wav named mid") << QStringLiteral("a.mid") << wav;
    QTest::newRow("MThd then noise") << QStringLiteral("a.mid") << (QByteArray("MThd") + QByteArray(3000, '\xFF'));
}

void TstSoundSlots::brokenFilesPlayNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    DiskCapture cap;
    const QString path = cap.file(name, bytes);
    // The engine is started before the count, so that the descriptors it opens for itself are part
    // of the baseline.
    QVERIFY(cap.engine->start());
    const int descriptors = openDescriptors();
    QElapsedTimer clock;
    clock.start();
    cap.chimes->PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
    // The call was asked to wait for the end of the sound, so a broken file must count as ended
    // and not keep it waiting.
    QVERIFY(clock.elapsed() < 1000);
    // Two outcomes are accepted: no track, when the file was refused on opening, or a settled
    // track with no frames.
    if (const auto track = cap.engine->track(AudioEngine::Slot1)) {
        // Opened, but nothing in it decodes to sound.
        QVERIFY(track->isSettled());
        QCOMPARE(track->framesReady(), std::int64_t(0));
    }
    // Retried because the decoder may let go of the file a moment after the call returns.
    QTRY_COMPARE(openDescriptors(), descriptors);
    sleepMs(50);
    const Samples out = cap.finish();
    QVERIFY(silent(out, 0, std::int64_t(out.size() / 2)));
}

void TstSoundSlots::missingSoundfontPlaysNothing()
{
    DiskCapture cap;
    const QString path = cap.file(QStringLiteral("note.mid"), midiNote());
    auto source = sound::openMidiSound(path, cap.dir.filePath(QStringLiteral("no such.sf2")));
    // The missing soundfont does not show when the sound is opened, since a source still comes
    // back. It shows in decoding, which must mark the track as failed and still return.
    QVERIFY(source);
    sound::PcmTrack track;
    source->decodeInto(track);
    QVERIFY(track.hasFailed());
    QCOMPARE(track.framesReady(), std::int64_t(0));
}

void TstSoundSlots::closeAllSoundSilencesEverySlot()
{
    DiskCapture cap;
    for (int i = 1; i <= 4; ++i)
        cap.chimes->PlaySoundFile(cap.wav(QStringLiteral("s%1.wav").arg(i), pattern(sound::kMixRate, 10 + i)),
                                 QStringLiteral("S%1").arg(i), 0, 0);
    // All four sounds must have been heard first, otherwise the silence after closing would prove
    // nothing. Each lasts a second, long enough to be cut.
    for (int v = AudioEngine::Slot1; v <= AudioEngine::Slot4; ++v)
        QVERIFY(startFrame(cap.engine->track(AudioEngine::Voice(v))) >= 0);
    cap.chimes->CloseAllSound();
    // Taken after the slots are closed, so sound mixed up to this frame is allowed and anything
    // later is not.
    const std::int64_t closedBy = cap.engine->framesMixed();
    for (int v = AudioEngine::Slot1; v <= AudioEngine::Slot4; ++v) QVERIFY(!cap.engine->track(AudioEngine::Voice(v)));
    sleepMs(100);
    const Samples out = cap.finish();
    QVERIFY(silent(out, closedBy, std::int64_t(out.size() / 2)));
}

void TstSoundSlots::noDeviceFallsBackToDummy()
{
    QTemporaryDir dir;
#ifndef _WIN32
    // A FIFO named as a sound must not hang the slot either.
    const QString fifo = dir.filePath(QStringLiteral("pipe.wav"));
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
#endif
    // SDL takes its audio driver from this variable, so it has to be set before the engine starts.
    // A name that no driver has makes the normal way fail and leaves the engine to its fallback.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    AudioEngine engine;
    SoundSlots soundSlots(engine, QStringLiteral("Test"));
    QVERIFY(engine.start());
    QCOMPARE(engine.driverName(), QStringLiteral("dummy"));
    const QString path = dir.filePath(QStringLiteral("fifth.wav"));
    QVERIFY(writeFile(path, wavBytes(pattern(sound::kMixRate / 5, 20), 2, sound::kMixRate))); // 200 ms
    QElapsedTimer clock;
    clock.start();
    soundSlots.PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
    // The dummy driver must still keep time: a waiting call lasts the 200 ms of the sound, just as
    // with a real device.
    QVERIFY2(clock.elapsed() >= 200, qPrintable(QString::number(clock.elapsed())));
#ifndef _WIN32
    clock.restart();
    // Nobody writes to this pipe, so a plain open for reading would block, and with -1 the caller
    // would be stuck as well.
    soundSlots.PlaySoundFile(fifo, QStringLiteral("S1"), -1, 0);
    QVERIFY(clock.elapsed() < 1000);
#endif
}

QTEST_GUILESS_MAIN(TstSoundSlots)
#include "tst_soundslots.moc"
