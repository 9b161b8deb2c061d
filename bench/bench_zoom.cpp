// What the enlarged board costs per frame of a scrolling stop name: the
// column moved on, the part of the board it changed drawn again, enlarged and
// painted, at each zoom (offscreen; bench_display times the whole program on
// an X server against a bare Qt program).
#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_ZoomRefresh(benchmark::State &state)
{
    AppContext ctx;
    ctx.setSettingsFile(QStringLiteral("/nonexistent/none.in4"));
    ctx.start();
    ctx.presenter().setZoom(int(state.range(0)));
    // The column itself, found as a test finds it: its start wait alone is set.
    ChimeiCtl_B &column = *ctx.form1().findChild<ChimeiCtl_B *>(QStringLiteral("ChimeiCtl"));
    qint64 now = 0;
    column.setClock([&now] { return now; });
    // No pause between passes: every frame moves the name.
    column.setScrollStartWait(0);
    ctx.form1().setStopName(QStringLiteral("市役所前・中央図書館入口"));
    QApplication::processEvents();
    for (auto _ : state) {
        now += 17; // one frame at 60 Hz
        column.advanceTo(now);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
}
BENCHMARK(BM_ZoomRefresh)->Arg(100)->Arg(150)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
