// The board's hot paths: one section update over the 48 cells, and the
// start-up up to both windows shown.
#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "panel/frmCtl.h"
#include "app/RouteOps.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void fillRoute(AppContext &ctx, int count)
{
    for (int s = 1; s <= count; ++s) {
        ctx.table.SetFareCell(s, 1, QStringLiteral("停留所"));
        for (int c = 2; c <= 152; ++c) ctx.table.SetFareCell(s, c, std::int16_t(s * 10 + c));
    }
    ctx.route.RecordCount = std::int16_t(count);
    ctx.route.loadedRows = count;
    ctx.route.StartSection = 1;
}

// The digit writes of one update, stop name aside: the stop name is the
// same on every iteration, so SetChimei only repeats a static layout.
void BM_DispData(benchmark::State &state)
{
    AppContext ctx;
    ctx.setSettingsFile(QStringLiteral("/nonexistent/none.in4"));
    ctx.start();
    fillRoute(ctx, 10);
    std::int16_t n = 1;
    for (auto _ : state) {
        DispData(ctx, n);
        n = std::int16_t(n % 10 + 1);
    }
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);

void BM_StartUp(benchmark::State &state)
{
    for (auto _ : state) {
        AppContext ctx;
        ctx.setSettingsFile(QStringLiteral("/nonexistent/none.in4"));
        ctx.start();
        QApplication::processEvents();
        benchmark::DoNotOptimize(ctx.ctl().isVisible());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace
