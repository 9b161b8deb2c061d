// A whole route's stills, as `boardshot --route 1` writes them: start-up,
// route set and one PNG per stop of the sample route (16 stops), per zoom.
#include "RouteStills.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_RouteStills(benchmark::State &state)
{
    QTemporaryDir out;
    StillsRequest request;
    request.fareFolder = QStringLiteral(LUMIKA_BUILT_SAMPLES);
    request.route = QStringLiteral("1");
    request.zoom = int(state.range(0));
    request.outDir = out.path();
    qsizetype stills = 0;
    for (auto _ : state) {
        const StillsResult result = writeRouteStills(request);
        if (!result.error.isEmpty()) {
            state.SkipWithError(result.error.toUtf8().constData());
            return;
        }
        stills = result.files.size();
    }
    state.counters["stills"] = double(stills);
    // Seconds per still (shown with an SI prefix: 6.4m is 6.4 ms).
    state.counters["s_per_still"] = benchmark::Counter(
        double(stills), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RouteStills)->Arg(100)->Arg(150)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace
