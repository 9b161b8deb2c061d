// Cost of one digit-control redraw: a fare cell (3 cells, size class 2)
// receiving a new value.
#include "controls/M_Degit.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_DegitRedraw(benchmark::State &state)
{
    M_Degit d;
    d.setKeta(3);
    d.setDegitSize(2);
    d.setDegitStyle(1);
    int fare = 100;
    for (auto _ : state) {
        d.setValue(QVariant::fromValue<std::int16_t>(std::int16_t(fare)));
        benchmark::DoNotOptimize(d.picture().constBits());
        fare = fare >= 990 ? 100 : fare + 10;
    }
}
BENCHMARK(BM_DegitRedraw);

// The same with a colour change first, so the unlit layer is rebuilt too.
static void BM_DegitRedrawNewColour(benchmark::State &state)
{
    M_Degit d;
    d.setKeta(3);
    d.setDegitSize(2);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        d.setBaseForeColor(colour++ & 0xFFFFFF);
        benchmark::DoNotOptimize(d.picture().constBits());
    }
}
BENCHMARK(BM_DegitRedrawNewColour);
