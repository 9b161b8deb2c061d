// Cost of drawing the stop-name column: one dot cell, and laying out and
// drawing a whole seven-cell name.
#include "controls/ChimeiCtl_B.h"

#include <QApplication>

#include <benchmark/benchmark.h>

static void BM_DrawDot16_OneCell(benchmark::State &state)
{
    ChimeiCtl_B ctl;
    ctl.setForeColor(0x80C0FF);
    for (auto _ : state) ctl.DrawDot16(2, 0, QStringLiteral("駅"));
}
BENCHMARK(BM_DrawDot16_OneCell);

static void BM_SetChimei_SevenCells(benchmark::State &state)
{
    ChimeiCtl_B ctl;
    ctl.setForeColor(0x80C0FF);
    ctl.setAppearance(0);
    const QString name = QStringLiteral("東京都庁前駅西");
    for (auto _ : state) ctl.SetChimei(name);
}
BENCHMARK(BM_SetChimei_SevenCells);

static void BM_SetChimei_FiveCells(benchmark::State &state)
{
    ChimeiCtl_B ctl;
    ctl.setAppearance(0);
    const QString name = QStringLiteral("系統選別中");
    for (auto _ : state) ctl.SetChimei(name);
}
BENCHMARK(BM_SetChimei_FiveCells);
