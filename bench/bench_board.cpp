// The board's hot path: one section update, DispData, on the sample settings
// (the sample route, its ticket preview with a barcode, the chimes): the 48
// cells, the ticket drawn by its plug-in, and the stop name. Start-up is
// timed on whole processes by bench_display (BM_StartUp).
#include "settings/SampleSettings.h"
#include "app/AppContext.h"
#include "app/RouteOperations.h"
#include "panel/frmCtl.h"
#include "settings/SettingsFile.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_DispData(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FB2400.in4"));
    if (settings::saveSettings(file, settings::sampleSettings(QStringLiteral(LUMIKA_BUILT_SAMPLES)))) {
        state.SkipWithError("cannot write the sample settings");
        return;
    }
    AppContext ctx;
    ctx.setFreeze([](int) {});
    ctx.setMessageBox([](const QString &, bool) {});
    ctx.setSettingsFile(file);
    ctx.start();
    // Route 1 set as the panel's keypad and "リセット" do.
    ctx.ctl().enterRoute(QStringLiteral("1"));
    ctx.ctl().setRoute();
    const int count = ctx.route().RecordCount;
    if (count < 1 || !ctx.settings().preview.enabled) {
        state.SkipWithError("the sample route did not load");
        return;
    }
    std::int16_t n = 1;
    for (auto _ : state) {
        ctx.routes().DispData(n);
        n = std::int16_t(n % count + 1);
    }
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);

} // namespace
