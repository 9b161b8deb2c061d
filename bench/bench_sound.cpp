// Sound and speech timings (bench/README.md, section "Sound", has the goals
// and figures). Every press comes at a random moment against the audio
// callback, as a user's does: each iteration first waits for a callback,
// then for a random part of one buffer period.
// - play to first sample: PlaySoundFile (asynchronous) until its first frame
//   leaves the mixer, for a WAV chime and for a MIDI chime (the WAV path is
//   the MIDI path's anchor).
// - idle device: process CPU while the device is open and nothing plays, on
//   each SDL driver that opens here.
// - speech start: what InitSpeech costs the user-interface thread.
// - 送り to first speech sample: TapeNext on a 20-character line.
// - chime end to speech: the silence between a chime's last frame and the
//   first frame of the speech of the same press.
// - resampling: a 48 kHz stereo file of ten minutes decoded to the mixer's
//   44.1 kHz, against sox doing the same.
// - slot memory: what a ten-minute chime keeps in memory while it plays.
#include "platform/ShiftJis.h"
#include "sound/AudioEngine.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/JapaneseSpeech.h"
#include "sound/PcmTrack.h"
#include "sound/SoundSlots.h"
#include "sound/SoundSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <random>
#include <thread>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray wavBytes(int frames)
{
    QByteArray data(frames * 4, '\0');
    for (int i = 0; i < frames * 2; ++i) reinterpret_cast<std::int16_t *>(data.data())[i] = std::int16_t((i * 37) % 4000 - 2000);
    QByteArray out("RIFF");
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char *>(&v), 2); };
    u32(std::uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(2);
    u32(sound::kMixRate);
    u32(sound::kMixRate * 4);
    u16(4);
    u16(16);
    out.append("data");
    u32(std::uint32_t(data.size()));
    return out + data;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

double secondsBetween(Clock::time_point from, std::chrono::steady_clock::rep to)
{
    return std::chrono::duration<double>(Clock::time_point(Clock::duration(to)) - from).count();
}

std::shared_ptr<sound::PcmTrack> waitForFirstFrame(const std::shared_ptr<sound::PcmTrack> &track)
{
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(10);
    while (track && track->firstMixedFrame < 0 && !track->hasFailed() && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return track;
}

double bufferSeconds(const sound::AudioEngine &engine) { return double(engine.bufferFrames()) / sound::kMixRate; }

// Returns at a random moment within a buffer period after a callback.
void atRandomPhase(const sound::AudioEngine &engine)
{
    static std::mt19937 random(20261220);
    const std::int64_t mixed = engine.framesMixed();
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(1);
    while (engine.framesMixed() == mixed && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::uniform_real_distribution<double> part(0.0, bufferSeconds(engine));
    std::this_thread::sleep_for(std::chrono::duration<double>(part(random)));
}

// The sample chimes, as the build makes them.
QString sampleChime(const char *name) { return QStringLiteral(LUMIKA_BUILT_SAMPLES "/") + QLatin1StringView(name); }

void playToFirstSample(benchmark::State &state, const QString &path)
{
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Bench"));
    if (!engine.start()) return state.SkipWithError("no audio device");
    double first = -1, buffers = 0, worst = 0;
    for (auto _ : state) {
        atRandomPhase(engine);
        const Clock::time_point start = Clock::now();
        chimes.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
        const auto track = waitForFirstFrame(engine.track(sound::AudioEngine::Slot1));
        if (!track || track->firstMixedFrame < 0) return state.SkipWithError("the chime did not play");
        const double s = secondsBetween(start, track->firstMixedTime);
        if (first < 0) first = s;
        else worst = std::max(worst, s);
        buffers += s / bufferSeconds(engine);
        state.SetIterationTime(s);
    }
    state.counters["first_play_ms"] = first * 1000;
    state.counters["worst_later_ms"] = worst * 1000;
    state.counters["buffers"] = benchmark::Counter(buffers, benchmark::Counter::kAvgIterations);
}

void BM_PlayToFirstSample(benchmark::State &state)
{
    QTemporaryDir dir;
    playToFirstSample(state, writeFile(dir, QStringLiteral("chime.wav"), wavBytes(sound::kMixRate)));
}
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// The sample route-set chime; the first play includes loading the soundfont.
void BM_MidiPlayToFirstSample(benchmark::State &state) { playToFirstSample(state, sampleChime("jingle.mid")); }
BENCHMARK(BM_MidiPlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void idleDeviceCpu(benchmark::State &state, const char *driver)
{
    if (*driver) qputenv("SDL_AUDIODRIVER", driver);
    else qunsetenv("SDL_AUDIODRIVER");
    const QTemporaryDir dir;
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(dir.filePath(QStringLiteral("disk.raw"))));
    sound::AudioEngine engine;
    if (!engine.start()) return state.SkipWithError("no audio device");
    if (*driver && engine.driverName() != QLatin1StringView(driver)) return state.SkipWithError("driver unavailable");
    if (!*driver && engine.driverName() == u"dummy") return state.SkipWithError("no sound device: only the dummy driver opens");
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const Clock::time_point t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        busy += double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.SetLabel(engine.driverName().toStdString());
    state.counters["cpu_percent_of_a_core"] = 100.0 * busy / wall;
    engine.close();
    qputenv("SDL_AUDIODRIVER", "dummy");
}
// The system's own driver last: where it does not open, the engine's fall
// back to the dummy driver holds for the rest of the process.
BENCHMARK_CAPTURE(idleDeviceCpu, dummy, "dummy")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(idleDeviceCpu, disk, "disk")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(idleDeviceCpu, system_default, "")->Unit(benchmark::kMillisecond)->Iterations(3);

struct SpeechBench {
    QTemporaryDir dir;
    sound::AudioEngine engine;
    SoundSlots chimes{engine, QStringLiteral("Bench")};
    settings::Sounds sounds;
    Broadcast broadcast{chimes, sounds};
    sound::JapaneseSpeech *speech = nullptr;

    explicit SpeechBench(const char *line)
    {
        QFile script(dir.filePath(QStringLiteral("1tp.csv")));
        script.open(QIODevice::WriteOnly);
        script.write(sjis::encode(QString::fromUtf8(line)));
        script.close();
        broadcast.createSpeech = [this]() -> std::unique_ptr<sound::SpeechVoice> {
            auto s = sound::JapaneseSpeech::create(engine, {sound::SpeechSetup::installed().dictionaryFolder,
                                                            sound::SpeechSetup::installed().voiceDataParent, {}});
            speech = s.get();
            return s;
        };
    }
    const char *start()
    {
        if (!broadcast.InitSpeech()) return "no speech engine";
        speech->waitUntilLoaded();
        if (!engine.start()) return "no audio device";
        return nullptr;
    }
    bool load() { return broadcast.LoadTapeData(dir.path() + QDir::separator(), QStringLiteral("1")) == Broadcast::LoadResult::Loaded; }
};

void BM_TapeNextToFirstSpeechSample(benchmark::State &state)
{
    SpeechBench b("次は、ひばり台ショッピングセンター前です,0,0\r\n"); // twenty characters
    if (const char *error = b.start()) return state.SkipWithError(error);
    for (auto _ : state) {
        b.load();
        atRandomPhase(b.engine);
        const Clock::time_point start = Clock::now();
        b.broadcast.TapeNext();
        const auto track = waitForFirstFrame(b.speech->currentTrack());
        if (track->hasFailed() || track->firstMixedFrame < 0) return state.SkipWithError("speech failed");
        state.SetIterationTime(secondsBetween(start, track->firstMixedTime));
    }
}
BENCHMARK(BM_TapeNextToFirstSpeechSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The silence between the chime's last frame and the speech's first, in ms
// of mixer time; arg 0 plays the chime along, 1 to its end (同期再生), with
// the pinpon (WAV) or the jingle (MIDI) of the samples. A speech that
// starts before the chime has ended counts as overlapping, its time as 0.
void chimeEndToSpeech(benchmark::State &state, const char *chime)
{
    SpeechBench b("次は、市役所前です,0,1\r\n");
    b.sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    b.sounds.broadcast.playing = state.range(0) ? settings::ChimeChoice::kPlayToEnd : settings::ChimeChoice::kPlayAlong;
    b.sounds.broadcast.byValue = {sampleChime(chime), {}, {}};
    if (const char *error = b.start()) return state.SkipWithError(error);
    double worst = 0, overlapping = 0;
    for (auto _ : state) {
        b.load();
        atRandomPhase(b.engine);
        b.broadcast.TapeNext();
        const auto chimeTrack = b.engine.track(sound::AudioEngine::Slot3);
        const auto speech = waitForFirstFrame(b.speech->currentTrack());
        if (!chimeTrack || !speech || speech->firstMixedFrame < 0) return state.SkipWithError("nothing played");
        while (!chimeTrack->isComplete()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::int64_t chimeEnd = chimeTrack->firstMixedFrame + chimeTrack->framesReady();
        const double gap = double(speech->firstMixedFrame - chimeEnd) / sound::kMixRate;
        worst = std::max(worst, gap);
        overlapping += gap < 0;
        state.SetIterationTime(std::max(gap, 0.0));
        b.broadcast.TapeStop();
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["overlapping"] = benchmark::Counter(overlapping, benchmark::Counter::kAvgIterations);
    state.counters["buffer_ms"] = bufferSeconds(b.engine) * 1000;
}
BENCHMARK_CAPTURE(chimeEndToSpeech, wav, "pinpon.wav")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(chimeEndToSpeech, midi, "jingle.mid")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SpeechStartOnTheCallingThread(benchmark::State &state)
{
    sound::AudioEngine engine;
    for (auto _ : state) {
        auto speech = sound::JapaneseSpeech::create(engine, {sound::SpeechSetup::installed().dictionaryFolder,
                                                             sound::SpeechSetup::installed().voiceDataParent, {}});
        state.PauseTiming();
        if (!speech) return state.SkipWithError("no speech engine");
        speech.reset(); // joins the worker, once it has loaded
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpeechStartOnTheCallingThread)->Unit(benchmark::kMillisecond)->Iterations(10);

// A ten-minute stereo tone at 48 kHz, made by sox once per run.
QString tenMinutes48k()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("ten-minutes-48k.wav"));
        QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                                                  QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                                                  QStringLiteral("16"), p, QStringLiteral("synth"), QStringLiteral("600"),
                                                  QStringLiteral("sine"), QStringLiteral("300-3000"),
                                                  QStringLiteral("vol"), QStringLiteral("0.5")});
        return p;
    }();
    return QFile::exists(path) ? path : QString();
}

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Our decoder and resampler on the calling thread: CPU time of a core.
void BM_Resample48kTenMinutes(benchmark::State &state)
{
    const QString path = tenMinutes48k();
    if (path.isEmpty()) return state.SkipWithError("sox is missing");
    for (auto _ : state) {
        auto source = sound::openSound(path, sound::SoundKind::Wave);
        sound::PcmTrack track;
        const double cpu0 = threadCpuSeconds();
        source->decodeInto(track);
        state.SetIterationTime(threadCpuSeconds() - cpu0);
        state.counters["frames"] = double(track.framesReady());
    }
}
BENCHMARK(BM_Resample48kTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

double childrenCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The anchor: sox's own rate conversion of the same file to raw 16-bit,
// its CPU time as the system accounts it.
void BM_SoxResample48kTenMinutes(benchmark::State &state)
{
    const QString path = tenMinutes48k();
    if (path.isEmpty()) return state.SkipWithError("sox is missing");
    for (auto _ : state) {
        const double cpu0 = childrenCpuSeconds();
        QProcess::execute(QStringLiteral("sox"), {path, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"),
                                                 QStringLiteral("44100"), QStringLiteral("/dev/null")});
        state.SetIterationTime(childrenCpuSeconds() - cpu0);
    }
}
BENCHMARK(BM_SoxResample48kTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// What a ten-minute chime adds to the process's resident memory while it
// plays: the largest growth seen over its first twelve seconds (longer than
// decoding the whole file takes).
void BM_SlotMemoryTenMinutes(benchmark::State &state)
{
    const QString path = tenMinutes48k();
    if (path.isEmpty()) return state.SkipWithError("sox is missing");
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Bench"));
    if (!engine.start()) return state.SkipWithError("no audio device");
    double grown = 0;
    for (auto _ : state) {
        const long before = residentKiB();
        chimes.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
        for (int i = 0; i < 120; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            grown = std::max(grown, double(residentKiB() - before) / 1024.0);
        }
        chimes.CloseAllSound();
    }
    state.counters["resident_growth_MiB"] = grown;
}
BENCHMARK(BM_SlotMemoryTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // No sound is heard while measuring; the dummy driver keeps the timing.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // The MIDI and speech modules are looked for beside the executable,
    // which only an application object knows.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
