// Sound and speech timings on SDL's dummy driver (the callback clock):
// - play to first sample: PlaySoundFile (asynchronous, WAV) until its first
//   frame leaves the mixer. Goal: under 30 ms.
// - idle device: process CPU while the device is open and nothing plays.
//   Goal: under 1 % of a core.
// - speech start: what InitSpeech costs the user-interface thread at the
//   panel's load (the dictionary and the voice load on the worker).
// - 送り to first speech sample: TapeNext on a 20-character line until the
//   first frame of its speech leaves the mixer. Goal: under 300 ms.
#include "platform/ShiftJis.h"
#include "sound/AudioEngine.h"
#include "sound/Broadcast.h"
#include "sound/JapaneseSpeech.h"
#include "sound/PcmTrack.h"
#include "sound/SoundSlots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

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

double secondsBetween(Clock::time_point from, std::chrono::steady_clock::rep to)
{
    return std::chrono::duration<double>(Clock::time_point(Clock::duration(to)) - from).count();
}

std::shared_ptr<sound::PcmTrack> waitForFirstFrame(const std::shared_ptr<sound::PcmTrack> &track)
{
    while (track && track->firstMixedFrame < 0 && !track->hasFailed())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return track;
}

void BM_PlayToFirstSample(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chime.wav"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(wavBytes(sound::kMixRate)); // one second
    f.close();
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Bench"));
    if (!engine.start()) return state.SkipWithError("no audio device");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        chimes.PlaySoundFile(path, QStringLiteral("S1"), 0, 0);
        const auto track = waitForFirstFrame(engine.track(sound::AudioEngine::Slot1));
        state.SetIterationTime(secondsBetween(start, track->firstMixedTime));
    }
}
BENCHMARK(BM_PlayToFirstSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_IdleDeviceCpu(benchmark::State &state)
{
    sound::AudioEngine engine;
    if (!engine.start()) return state.SkipWithError("no audio device");
    double busy = 0, wall = 0;
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const Clock::time_point t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        busy += double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["cpu_percent_of_a_core"] = 100.0 * busy / wall;
}
BENCHMARK(BM_IdleDeviceCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TapeNextToFirstSpeechSample(benchmark::State &state)
{
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("1tp.csv")));
    script.open(QIODevice::WriteOnly);
    // Twenty characters.
    script.write(sjis::encode(QStringLiteral("次は、ひばり台ショッピングセンター前です,0,0\r\n")));
    script.close();
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Bench"));
    settings::Sounds sounds;
    Broadcast broadcast(chimes, sounds);
    sound::JapaneseSpeech *speech = nullptr;
    broadcast.createSpeech = [&]() -> std::unique_ptr<sound::SpeechVoice> {
        auto s = sound::JapaneseSpeech::create(engine, {sound::SpeechSetup::installed().dictionaryFolder,
                                                        sound::SpeechSetup::installed().voiceDataParent, {}});
        speech = s.get();
        return s;
    };
    if (!broadcast.InitSpeech()) return state.SkipWithError("no speech engine");
    speech->waitUntilLoaded();
    if (!engine.start()) return state.SkipWithError("no audio device");
    for (auto _ : state) {
        broadcast.LoadTapeData(dir.path() + QDir::separator(), QStringLiteral("1"));
        const Clock::time_point start = Clock::now();
        broadcast.TapeNext();
        const auto track = waitForFirstFrame(speech->currentTrack());
        if (track->hasFailed()) return state.SkipWithError("speech failed");
        state.SetIterationTime(secondsBetween(start, track->firstMixedTime));
    }
}
BENCHMARK(BM_TapeNextToFirstSpeechSample)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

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

} // namespace

int main(int argc, char **argv)
{
    // No sound is heard while measuring; the dummy driver keeps the timing.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
