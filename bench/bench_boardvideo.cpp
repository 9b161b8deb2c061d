// A whole route as a video, as `boardshot --video OUT.mp4 --route 1` writes
// it: the sample route (16 stops, 10 s each: 160 s) with the sample chimes,
// H.264 and AAC, at a zoom. `x_real_time` is how many times faster than the
// route would run (wall-clock: the encoder works on a thread of its own).
#include "RouteVideo.h"

#include "settings/SampleSettings.h"
#include "settings/SettingsFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_RouteVideo(benchmark::State &state)
{
    // Heard nowhere: the simulator's own sound slots play on SDL's dummy driver.
    qputenv("SDL_AUDIODRIVER", "dummy");
    QTemporaryDir out;
    const QString samples = QStringLiteral(LUMIKA_BUILT_SAMPLES);
    VideoRequest request;
    request.fareFolder = samples;
    request.route = QStringLiteral("1");
    request.zoom = int(state.range(0));
    request.out = out.filePath(QStringLiteral("route.mp4"));
    request.settingsFile = out.filePath(QStringLiteral("sample.in4"));
    if (settings::saveSettings(request.settingsFile, settings::sampleSettings(samples))) {
        state.SkipWithError("cannot write the sample settings");
        return;
    }
    qint64 frames = 0;
    for (auto _ : state) {
        const VideoResult result = writeRouteVideo(request);
        if (!result.error.isEmpty()) {
            state.SkipWithError(result.error.toUtf8().constData());
            return;
        }
        frames = result.frames;
    }
    const double seconds = double(frames) / request.fps;
    state.counters["video_s"] = seconds;
    state.counters["x_real_time"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RouteVideo)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace
