// What a user waits for and what the running board costs, measured on whole
// processes against bare Qt Widgets programs doing the same, in the same run:
//
//  BM_StartUp/S       process start to both windows mapped: the simulator
//                     (S 0: no settings file, S 1: the sample settings) against
//                     anchor_windows, a bare program showing two windows;
//  BM_ZoomCpu/P       CPU of the board zoomed to P % while a stop name scrolls,
//                     against anchor_label, a QLabel of the same size whose
//                     text changes at the same frame rate;
//  BM_FullScreenCpu   the same in full screen.
//
// Each runs the pair LUMIKA_BENCH_RUNS times (default 10), alternating which
// goes first, on an Xvfb of its own (-displayfd), and reports the medians and
// their ratio as counters. CPU is the processes' CPU clock over a fixed wall
// interval after the start has settled.
#include "probe/ProcessProbe.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

int runs()
{
    const char *v = std::getenv("LUMIKA_BENCH_RUNS");
    const int n = v ? std::atoi(v) : 10;
    return n > 0 ? n : 10;
}

// The programs' folder: the build's bin/, or LUMIKA_BENCH_BIN (a copy of it,
// to compare two builds).
std::string binDir()
{
    const char *v = std::getenv("LUMIKA_BENCH_BIN");
    return v && *v ? v : LUMIKA_BENCH_BIN;
}

std::string bin(const std::string &name) { return binDir() + "/" + name; }

// A fresh home for a child: no desktop settings or remembered zoom of the user.
std::map<std::string, std::string> childEnv(const std::string &display, const fs::path &home)
{
    return {{"DISPLAY", display},
            {"QT_QPA_PLATFORM", "xcb"},
            {"HOME", home.string()},
            {"XDG_CONFIG_HOME", (home / "config").string()},
            {"XDG_CACHE_HOME", (home / "cache").string()},
            {"XDG_RUNTIME_DIR", home.string()}};
}

struct TempDir {
    fs::path path;
    TempDir()
    {
        std::string tmpl = (fs::temp_directory_path() / "lumika-bench-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Runs measure(first) and measure(second) runs() times, alternating the
// order, and reports the medians under the two names and their ratio.
void alternate(benchmark::State &state, const std::string &ours, const std::string &anchor, const char *unit,
               const std::function<double(bool anchorRun)> &measure)
{
    std::vector<double> a, b;
    for (auto _ : state) {
        for (int i = 0; i < runs(); ++i) {
            for (int k = 0; k < 2; ++k) {
                const bool anchorRun = (i + k) % 2 == 0;
                const double v = measure(anchorRun);
                if (v < 0) {
                    state.SkipWithError("a run failed");
                    return;
                }
                (anchorRun ? b : a).push_back(v);
            }
        }
    }
    const double ma = probe::median(a), mb = probe::median(b);
    state.counters[ours + unit] = ma;
    state.counters[anchor + unit] = mb;
    state.counters["ratio"] = mb > 0 ? ma / mb : 0;
}

// The simulator copied beside a settings file of its own (the sample
// settings or none), as a user's installed copy is: its settings file lives
// beside it and is never the build tree's.
struct Installed {
    TempDir dir;
    std::string program;
    explicit Installed(bool sampleSettings)
    {
        const fs::path exe = dir.path / "FB2400";
        fs::copy_file(bin("FB2400"), exe);
        for (const auto &entry : fs::directory_iterator(binDir()))
            if (entry.path().extension() == ".so") fs::copy_file(entry.path(), dir.path / entry.path().filename());
        program = exe.string();
        if (sampleSettings) {
            const std::string cmd = bin("in4") + " sample '" LUMIKA_BUILT_SAMPLES "' '" + (dir.path / "FB2400.in4").string() + "' >/dev/null";
            if (std::system(cmd.c_str()) != 0) throw std::runtime_error("in4 sample failed");
        }
    }
};

double startUpMs(const std::string &display, const probe::Spawn &how, std::vector<std::string> *objects)
{
    probe::MapWatcher watcher(display);
    const auto t0 = std::chrono::steady_clock::now();
    probe::Child child(how);
    const auto mapped = watcher.waitForMapped(2, 30s);
    if (!mapped) return -1;
    if (objects) *objects = child.sharedObjects();
    return std::chrono::duration<double, std::milli>(*mapped - t0).count();
}

void BM_StartUp(benchmark::State &state)
{
    probe::XServer x("1920x1080x24");
    TempDir home;
    Installed app(state.range(0) != 0);
    const auto env = childEnv(x.display(), home.path);
    std::vector<std::string> ourObjects, anchorObjects;
    alternate(state, "lumika", "anchor", "_ms", [&](bool anchorRun) {
        probe::Spawn how{{anchorRun ? bin("anchor_windows") : app.program}, env, LUMIKA_BUILT_SAMPLES};
        return startUpMs(x.display(), how, anchorRun ? &anchorObjects : &ourObjects);
    });
    state.counters["lumika_libs"] = double(ourObjects.size());
    state.counters["anchor_libs"] = double(anchorObjects.size());
    if (std::getenv("LUMIKA_BENCH_LIST_LIBS"))
        for (const std::string &o : ourObjects) std::cerr << o << '\n';
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A window manager, so that full screen is what a desktop makes of it.
struct Desktop {
    probe::XServer x{"1920x1080x24"};
    TempDir home;
    std::unique_ptr<probe::Child> wm;
    Desktop()
    {
        wm = std::make_unique<probe::Child>(probe::Spawn{{"/usr/bin/openbox"}, childEnv(x.display(), home.path), {}});
        std::this_thread::sleep_for(500ms);
    }
};

double cpuOf(const Desktop &d, const std::vector<std::string> &argv)
{
    probe::Child child(probe::Spawn{argv, childEnv(d.x.display(), d.home.path), {}});
    if (!child.waitForLine("ready", 30s)) return -1;
    // Past the start and the stop name's start pause; then the name moves.
    return probe::cpuShare(child, 2500ms, 3000ms);
}

void BM_ZoomCpu(benchmark::State &state)
{
    Desktop d;
    const int zoom = int(state.range(0));
    const std::string size = std::to_string(518 * zoom / 100) + "x" + std::to_string(240 * zoom / 100);
    alternate(state, "board", "anchor", "_cpu_pct", [&](bool anchorRun) {
        return anchorRun ? cpuOf(d, {bin("anchor_label"), "--size", size})
                         : cpuOf(d, {bin("board_scroll"), "--zoom", std::to_string(zoom)});
    });
}
BENCHMARK(BM_ZoomCpu)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kSecond);

void BM_FullScreenCpu(benchmark::State &state)
{
    Desktop d;
    alternate(state, "board", "anchor", "_cpu_pct", [&](bool anchorRun) {
        return anchorRun ? cpuOf(d, {bin("anchor_label"), "--full-screen"})
                         : cpuOf(d, {bin("board_scroll"), "--full-screen"});
    });
}
BENCHMARK(BM_FullScreenCpu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
