// The control interface under load: eight programs, each on a thread of its
// own, send 10⁴ data steps in all to the real windows, each keeping up to 32
// commands in flight. Every command must be answered, in order per program,
// and the user-interface thread's longest stall (the longest gap between
// ticks of a 1 ms timer there) is reported; the goal is under 50 ms.
#include "app/AppContext.h"
#include "operation/RouteState.h"
#include "settings/Settings.h"
#include "app/RemoteControl.h"
#include "panel/frmCtl.h"
#include "route/Hy3File.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int kClients = 8;
// Per program the division is exact, 10000 / 8 = 1250; a client count that does not divide 10000
// would lower the total.
constexpr int kCommands = 10000 / kClients; // per program
constexpr int kInFlight = 32;
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");

// Each client thread writes only its own result, and the benchmark reads it after joining that
// thread. The answered count doubles as the id expected next.
struct ClientResult {
    int answered = 0;
    bool inOrder = true;
    bool allOk = true;
};

// One program: step, back, step, … with ids 0, 1, …; true when every
// answer came, in order, and said ok.
void runClient(quint16 port, ClientResult &result)
{
    QEventLoop loop;
    QWebSocket ws;
    int sent = 0;
    // Tops the window up: ids 0 to 31 go out at once, then each answer makes room for one more,
    // until 1250 are sent.
    const auto sendMore = [&] {
        while (sent < kCommands && sent - result.answered < kInFlight) {
            const QJsonObject cmd{{QStringLiteral("cmd"), sent % 2 ? QStringLiteral("back") : QStringLiteral("step")},
                                  {QStringLiteral("id"), sent}};
            ws.sendTextMessage(QString::fromUtf8(QJsonDocument(cmd).toJson(QJsonDocument::Compact)));
            ++sent;
        }
    };
    QObject::connect(&ws, &QWebSocket::connected, [&] {
        ws.sendTextMessage(QStringLiteral(R"({"token":"%1"})").arg(kToken));
    });
    bool opened = false;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString &text) {
        const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
        // Events may arrive between answers, so they are dropped before any counting.
        if (o.contains(QLatin1String("event"))) return;
        // The first message that is not an event is taken as the reply to the token. It starts the
        // commands but is not counted, so id 0 still meets a count of 0.
        if (!opened) {
            opened = true;
            sendMore();
            return;
        }
        // Compared before the count goes up. A missing id reads as -1, which no count equals, so
        // it too marks the order as broken.
        if (o.value(QLatin1String("id")).toInt(-1) != result.answered) result.inOrder = false;
        if (!o.value(QLatin1String("ok")).toBool()) result.allOk = false;
        if (++result.answered == kCommands) loop.quit();
        sendMore();
    });
    // A dropped connection or five minutes without finishing also ends the loop; the count then
    // stays short of 1250 and the benchmark reports an error instead of hanging.
    QObject::connect(&ws, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    loop.exec();
    ws.close();
}

void BM_RemoteLoad(benchmark::State &state)
{
    QTemporaryDir dir;
    std::vector<hy3::Record> recs(30);
    for (int s = 1; s <= 30; ++s) {
        hy3::Record &r = recs[size_t(s - 1)];
        r.name = QStringLiteral("停留所%1").arg(s);
        r.col[0] = std::int16_t(s);
        // Every cell differs and fits 16 bits: record 3, column 5 holds 305, and the largest value
        // is 3024.
        for (int c = 1; c <= 24; ++c) r.col[size_t(c)] = std::int16_t(100 * s + c);
    }
    QFile f(dir.filePath(QStringLiteral("1.hy3")));
    if (!f.open(QIODevice::WriteOnly) || f.write(hy3::write(recs)) < 0) {
        state.SkipWithError("cannot write the route");
        return;
    }
    // Closing flushes the buffered bytes, so the route set below reads a complete file.
    f.close();
    AppContext ctx;
    ctx.setFreeze([](int) {});
    ctx.setMessageBox([](const QString &, bool) {});
    ctx.setSettingsFile(dir.filePath(QStringLiteral("FB2400.in4")));
    ctx.start();
    ctx.settings().folders.fareFolder = dir.path();
    ctx.ctl().enterRoute(QStringLiteral("1"));
    ctx.ctl().setRoute();
    if (ctx.route().RecordCount != 30) {
        state.SkipWithError("the route did not load");
        return;
    }
    RemoteControl control(ctx);
    QString error;
    // Port 0 lets the system pick a free port, which is why it is read back afterwards.
    if (!control.listen(0, kToken, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const quint16 port = control.server()->port();

    for (auto _ : state) {
        // Sized before any thread starts and never resized, because the threads hold references to
        // its elements.
        std::vector<ClientResult> results(kClients);
        std::atomic<int> done{0};
        std::vector<std::unique_ptr<QThread>> threads;
        for (int k = 0; k < kClients; ++k) {
            threads.emplace_back(QThread::create([port, &results, &done, k] {
                runClient(port, results[size_t(k)]);
                ++done;
            }));
            threads.back()->start();
        }
        // The user-interface thread's longest gap between 1 ms ticks.
        QElapsedTimer clock;
        clock.start();
        // Ticks at 3, 4 and 19 ms give gaps of 3, 1 and 15, so the longest is 15.
        qint64 last = 0, longest = 0;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        // The loop below pumps this thread's events itself, so the tick and the control's work
        // share one thread and a slow command shows as a late tick.
        tick.start(1);
        while (done.load() < kClients) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        tick.stop();
        // The done count rises just before a thread ends, so each must still be joined before its
        // QThread is destroyed.
        for (auto &t : threads) t->wait();
        int answered = 0;
        bool inOrder = true, allOk = true;
        for (const ClientResult &r : results) {
            answered += r.answered;
            inOrder = inOrder && r.inOrder;
            allOk = allOk && r.allOk;
        }
        state.counters["commands"] = answered;
        state.counters["longest_stall_ms"] = double(longest);
        state.counters["commands_per_s"] = answered * 1000.0 / double(std::max<qint64>(1, clock.elapsed()));
        if (answered != kClients * kCommands || !inOrder || !allOk)
            state.SkipWithError("a command was lost, answered out of order or refused");
    }
}
BENCHMARK(BM_RemoteLoad)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
