// What the enlarged board costs per change (each frame of a scrolling stop
// name): the board drawn anew, compared and enlarged, at each zoom.
#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/BoardZoomView.h"
#include "board/Form1.h"
#include "controls/M_Degit.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ZoomRefresh(benchmark::State &state)
{
    AppContext ctx;
    ctx.start();
    ctx.presenter().setZoom(int(state.range(0)));
    std::int16_t v = 0;
    for (auto _ : state) {
        ctx.form1().Degit[1]->setValue(QVariant::fromValue<std::int16_t>(v));
        v = std::int16_t((v + 1) % 1000);
        ctx.presenter().view().refresh();
    }
}
BENCHMARK(BM_ZoomRefresh)->Arg(150)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

} // namespace
