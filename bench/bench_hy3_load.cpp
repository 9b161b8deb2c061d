// Loading a full route (301 records) into the fare table as the route set
// does, against only reading the file's bytes. The load should stay within
// 10x of the plain read.
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A believable full file: names of 4 to 15 characters mixing kanji, kana,
// ～ and ①, fares in the first columns and numbers everywhere else.
const QString &routeFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString parts[] = {QStringLiteral("緑ヶ丘"), QStringLiteral("市役所前"), QStringLiteral("ひばり台"),
                                 QStringLiteral("ショッピングセンター"), QStringLiteral("第①街区"), QStringLiteral("～北口"),
                                 QStringLiteral("ﾊﾞｽﾀｰﾐﾅﾙ")};
        std::vector<hy3::Record> recs(static_cast<size_t>(FareTable::kRows));
        for (size_t k = 0; k < recs.size(); ++k) {
            recs[k].name = parts[k % 7] + parts[(k / 7) % 7] + QString::number(k);
            recs[k].col[0] = std::int16_t(k + 1);
            for (size_t c = 1; c <= 150; ++c) recs[k].col[c] = std::int16_t(170 + 30 * ((k + c) % 20));
        }
        const QString p = dir.filePath(QStringLiteral("301.hy3"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly) || f.write(hy3::write(recs)) < 0) std::abort();
        return p;
    }();
    return path;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    return f.readAll();
}

// The route set's steps after the count checks.
void fill(FareTable &table, QByteArrayView bytes)
{
    const std::int16_t count = hy3::readCount(bytes);
    table.load(hy3::readRecords(bytes, count));
}

void BM_ReadBytes(benchmark::State &state)
{
    const QString &path = routeFile();
    for (auto _ : state) {
        QByteArray b = readAll(path);
        benchmark::DoNotOptimize(b.data());
    }
    state.SetBytesProcessed(state.iterations() * readAll(path).size());
}

void BM_LoadFromFile(benchmark::State &state)
{
    const QString &path = routeFile();
    auto table = std::make_unique<FareTable>();
    for (auto _ : state) {
        fill(*table, readAll(path));
        benchmark::DoNotOptimize(table.get());
    }
    if (table->at(301, 0) != 301) state.SkipWithError("table not filled");
}

void BM_LoadFromBytes(benchmark::State &state)
{
    const QByteArray bytes = readAll(routeFile());
    auto table = std::make_unique<FareTable>();
    for (auto _ : state) {
        fill(*table, bytes);
        benchmark::DoNotOptimize(table.get());
    }
}

} // namespace

BENCHMARK(BM_ReadBytes)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromFile)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFromBytes)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
