// Reading the largest broadcast script the broadcast takes (1 MB): the time,
// and the memory the table keeps as a multiple of the script's size
// ("held/size"), for ordinary announcement lines and for the smallest lines
// a script can have.
#include "platform/ShiftJis.h"
#include "sound/TapeScript.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray scriptOf(const QByteArray &line)
{
    QByteArray script;
    while (script.size() + line.size() <= tape::kMaxScriptBytes) script += line;
    return script;
}

void readScript(benchmark::State &state, const QByteArray &script)
{
    qsizetype held = 0;
    for (auto _ : state) {
        const std::optional<tape::TapeLines> lines = tape::parseTapeScript(script);
        held = lines ? lines->bytesHeld() : 0;
        benchmark::DoNotOptimize(held);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * script.size());
    state.counters["held/size"] = double(held) / double(script.size());
}

void BM_AnnouncementLines(benchmark::State &state)
{
    static const QByteArray script = scriptOf(sjis::encode(QStringLiteral("次は市役所前です。お降りの方はボタンでお知らせください。,1,2\r\n")));
    readScript(state, script);
}
BENCHMARK(BM_AnnouncementLines)->Unit(benchmark::kMillisecond);

void BM_SmallestLines(benchmark::State &state)
{
    static const QByteArray script = scriptOf(QByteArray(",,\n"));
    readScript(state, script);
}
BENCHMARK(BM_SmallestLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
