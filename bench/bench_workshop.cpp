// An edit of a full route (301 stops) in the route workshop with the checks
// that follow it: the fare table turned into the board's cells by the fare
// tools' rule, the checks of `hy3 check`, and in the window the findings
// beside the stops and the preview board. Goal: under 16 ms, one frame.
#include "settings/Settings.h"
#include "workshop/RouteDocument.h"
#include "workshop/RouteWorkshop.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace workshop;

namespace {

// 301 stops, tickets 1-24 on the first 24 of them, every fare filled.
TableContent fullRoute()
{
    constexpr int n = 301;
    TableContent t;
    for (int i = 0; i < n; ++i) t.stops.push_back({QStringLiteral("停留所%1番").arg(i + 1), i < 24 ? i + 1 : 0, {}});
    t.fares.assign(n, std::vector<int>(n, kBlank));
    t.small = t.fares;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < r; ++c) t.fares[size_t(r)][size_t(c)] = 170 + 10 * (r - c);
    return t;
}

void BM_TableEditWithChecks(benchmark::State &state)
{
    RouteDocument doc;
    doc.reset(fullRoute());
    int v = 0;
    for (auto _ : state) {
        doc.setCells(Grid::Fares, {{150, 10, 1000 + (v++ % 100)}}, QStringLiteral("edit"));
        const Build b = doc.build();
        benchmark::DoNotOptimize(b.records.data());
        if (!b.loadable()) state.SkipWithError("the route does not build");
    }
}
BENCHMARK(BM_TableEditWithChecks)->Unit(benchmark::kMillisecond);

void BM_WindowEditWithChecks(benchmark::State &state)
{
    QTemporaryDir dir;
    Settings settings;
    settings.folders = {dir.path(), dir.path()};
    RouteWorkshop window(settings, QString());
    window.openRoute(QStringLiteral("1"));
    // The route put in through the window's own import path would need a
    // file; the document is the window's, so it is filled directly.
    const_cast<RouteDocument &>(window.document()).reset(fullRoute());
    window.show();
    QCoreApplication::processEvents();
    QTableView *fares = window.findChild<QTableView *>(QStringLiteral("fareTable"));
    int v = 0;
    for (auto _ : state) {
        fares->model()->setData(fares->model()->index(150, 10), QString::number(1000 + (v++ % 100)), Qt::EditRole);
        QCoreApplication::processEvents(); // the checks, the findings and the preview
    }
    if (!window.lastBuild().loadable()) state.SkipWithError("the route does not build");
    const_cast<RouteDocument &>(window.document()).undoStack().setClean();
}
BENCHMARK(BM_WindowEditWithChecks)->Unit(benchmark::kMillisecond);

} // namespace
