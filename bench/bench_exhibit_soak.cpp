// The exhibit run soaked: hours of 自動運行 on the sample route, compressed
// a thousandfold by a fast clock (dwell 12 ms for 12 s, the route set's lamp
// test 3 ms for 3 s), chimes playing on SDL's dummy driver. Resident memory
// and CPU are taken over the run's first and last five (compressed) minutes,
// after one minute of warm-up: an exhibit that runs for hours must show no
// growth between the two.
#include "app/AppContext.h"
#include "app/ExhibitRun.h"
#include "settings/SampleSettings.h"
#include "settings/SettingsFile.h"
#include "sound/Broadcast.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

namespace {

constexpr int kCompression = 1000;
constexpr int kMinute = 60 * 1000 / kCompression; // ms of the fast clock

double rssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double cpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

void BM_ExhibitSoakHours(benchmark::State &state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("FB2400.in4"));
    settings::Settings sample = settings::sampleSettings(QStringLiteral(LUMIKA_BUILT_SAMPLES));
    // A chime waited for would hold the fast clock at real time.
    sample.sounds.step.playing = settings::ChimeChoice::kPlayAlong;
    if (settings::saveSettings(file, sample)) {
        state.SkipWithError("cannot write the sample settings");
        return;
    }
    for (auto _ : state) {
        AppContext ctx;
        ctx.setFreeze([](int ms) { QThread::msleep(ulong(std::max(0, ms / kCompression))); });
        ctx.setMessageBox([](const QString &, bool) {});
        // The fares step alone: speech runs at real time.
        ctx.broadcast().createSpeech = [] { return std::unique_ptr<sound::SpeechVoice>(); };
        ctx.setSettingsFile(file);
        ctx.start();
        ctx.setStopRequestShown(true);
        operation::ExhibitPlan plan;
        plan.dwellMs = {operation::ExhibitPlan::kDefaultDwellMs / kCompression};
        plan.stopRequestPercent = 30;
        if (!ctx.exhibitRun().start(QStringLiteral("1"), plan)) {
            state.SkipWithError("the sample route did not set");
            return;
        }
        // The windows' marks on a precise clock: a coarse one may be off by
        // 5 % of the interval, more than a window's length.
        double rss[2] = {}, cpu[2] = {}, cpuAt[2] = {}, rssTrimmed = 0;
        long stops[2] = {}, stopsAt[2] = {};
        const ExhibitRun &run = ctx.exhibitRun();
        std::vector<std::unique_ptr<QTimer>> marks;
        auto mark = [&](int minute, const std::function<void()> &what) {
            auto timer = std::make_unique<QTimer>();
            timer->setTimerType(Qt::PreciseTimer);
            timer->setSingleShot(true);
            QObject::connect(timer.get(), &QTimer::timeout, what);
            timer->start(minute * kMinute);
            marks.push_back(std::move(timer));
        };
        const int hours = int(state.range(0));
        QEventLoop loop;
        mark(1, [&] { malloc_trim(0), rss[0] = rssMiB(), cpuAt[0] = cpuSeconds(), stopsAt[0] = run.stops(); });
        mark(6, [&] { cpu[0] = cpuSeconds() - cpuAt[0], stops[0] = run.stops() - stopsAt[0]; });
        mark(hours * 60 - 5, [&] { cpuAt[1] = cpuSeconds(), stopsAt[1] = run.stops(); });
        mark(hours * 60, [&] {
            cpu[1] = cpuSeconds() - cpuAt[1], stops[1] = run.stops() - stopsAt[1];
            rss[1] = rssMiB();
            malloc_trim(0);
            rssTrimmed = rssMiB();
            loop.quit();
        });
        loop.exec();
        state.counters["stops"] = double(ctx.exhibitRun().stops());
        state.counters["rounds"] = ctx.exhibitRun().rounds();
        ctx.exhibitRun().stop();
        state.counters["rss_start_MiB"] = rss[0];
        state.counters["rss_end_MiB"] = rss[1];
        state.counters["rss_end_trimmed_MiB"] = rssTrimmed;
        // CPU per stop driven, in milliseconds, in the first and the last window.
        state.counters["cpu_ms_per_stop_start"] = stops[0] ? 1000.0 * cpu[0] / double(stops[0]) : -1;
        state.counters["cpu_ms_per_stop_end"] = stops[1] ? 1000.0 * cpu[1] / double(stops[1]) : -1;
    }
}
// One hour, and four: the same end figures show that nothing grows with the hours.
BENCHMARK(BM_ExhibitSoakHours)->Arg(1)->Arg(4)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
