// Stop names from 10 bytes up to the longest a fare file holds (65,535):
// the layout and cutting every piece of it grow linearly with the length
// (the reported complexity is O(N)); so does SetChimei for a name drawn
// whole. A name past the whole-canvas limit is drawn one window at a time:
// SetChimei then costs one window plus the layout (compare BM_LayoutChimei
// at the same length), which no single O(N) fit describes.
#include "controls/ChimeiCtl_B.h"
#include "platform/ChimeiLayout.h"

#include <benchmark/benchmark.h>

namespace {

// A name of exactly `bytes` Shift-JIS bytes: full-width kanji, and one
// half-width letter when the count is odd.
QString nameOfBytes(int bytes)
{
    const QString unit = QStringLiteral("停留所前駅西口");
    QString name;
    for (int i = 0; i < bytes / 2; ++i) name += unit[i % unit.size()];
    if (bytes % 2) name += u'A';
    return name;
}

// A name of `bytes` bytes of mixed widths, like 寿町3丁目: a lone half-width
// character before a full-width one every nine bytes.
QString mixedNameOfBytes(int bytes)
{
    const QString unit = QStringLiteral("寿町3丁目");
    QString name = unit.repeated(bytes / 9);
    for (int i = 0; i < bytes % 9; ++i) name += u'A';
    return name;
}

void lengths(benchmark::internal::Benchmark *b)
{
    for (int n : {10, 100, 1000, 10000, 65535}) b->Arg(n);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

} // namespace

static void BM_LayoutChimei(benchmark::State &state)
{
    const QString name = nameOfBytes(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(layoutChimei(name, 2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutChimei)->Apply(lengths);

static void BM_LayoutChimei_Mixed(benchmark::State &state)
{
    const QString name = mixedNameOfBytes(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(layoutChimei(name, 2));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutChimei_Mixed)->Apply(lengths);

static void BM_LayoutChimei_EveryPiece(benchmark::State &state)
{
    const QString name = nameOfBytes(int(state.range(0)));
    for (auto _ : state) {
        const ChimeiLayout l = layoutChimei(name, 2);
        qsizetype chars = 0;
        for (int k = 0; k < l.byteCount; ++k) chars += l.pieces[k].size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LayoutChimei_EveryPiece)->Apply(lengths);

static void setChimei(benchmark::State &state)
{
    ChimeiCtl_B ctl;
    ctl.setForeColor(0x80C0FF);
    ctl.setAppearance(0);
    const QString name = nameOfBytes(int(state.range(0)));
    for (auto _ : state) ctl.SetChimei(name);
    state.SetComplexityN(state.range(0));
}

// Names drawn whole: up to the whole-canvas limit (2 bytes a cell).
static void BM_SetChimei_Length(benchmark::State &state) { setChimei(state); }
BENCHMARK(BM_SetChimei_Length)
    ->Arg(10)->Arg(100)->Arg(400)->Arg(kChimeiWholeCanvasLimit / kChimeiCellPitch * 2)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// Names drawn a window at a time, past the limit up to the longest.
static void BM_SetChimei_Windowed(benchmark::State &state) { setChimei(state); }
BENCHMARK(BM_SetChimei_Windowed)
    ->Arg(kChimeiWholeCanvasLimit / kChimeiCellPitch * 2 + 2)->Arg(10000)->Arg(65535)
    ->Unit(benchmark::kMicrosecond);
