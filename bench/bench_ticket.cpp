// One ticket redraw as the section display update does it: the plug-in host
// call on the full sample (companies, date, time, route, barcode). Goal:
// well under 2 ms. The variants show where the time goes and whether
// keeping the parsed plug-in between redraws pays.
#include "preview/Preview.h"
#include "preview/TicketRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

const QString kPlugin = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");

QImage previewImage()
{
    QImage image(216, 114, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The redraw: clear the picture, draw the ticket (the plug-in is kept
// while its file is unchanged).
void BM_Redraw(benchmark::State &state)
{
    QImage image = previewImage();
    std::int16_t section = 1;
    for (auto _ : state) {
        image.fill(Qt::white);
        Zanfo_DrawSeiriken(kPlugin, image, QStringLiteral("ひばり台ショッピングセンター前"), QStringLiteral("05-01-2024"),
                           QStringLiteral("08:30:15"), 12, section, section, 1);
        section = std::int16_t(section % 300 + 1);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMicrosecond);

// The same, reading the file at every redraw.
void BM_RedrawUncached(benchmark::State &state)
{
    QImage image = previewImage();
    ticket::TicketFields fields{QStringLiteral("ひばり台ショッピングセンター前"), QStringLiteral("05-01-2024"),
                                QStringLiteral("08:30:15"), 12, 1, 1, 1};
    for (auto _ : state) {
        image.fill(Qt::white);
        const ticket::ParseResult loaded = ticket::loadTicketPlugin(kPlugin);
        if (loaded.plugin) ticket::drawTicket(*loaded.plugin, fields, image);
        fields.section = fields.ticketNo = std::int16_t(fields.section % 300 + 1);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RedrawUncached)->Unit(benchmark::kMicrosecond);

// Reading and checking the file alone, as every redraw would without the cache.
void BM_LoadPlugin(benchmark::State &state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ticket::loadTicketPlugin(kPlugin));
}
BENCHMARK(BM_LoadPlugin)->Unit(benchmark::kMicrosecond);

// Drawing alone, from the parsed plug-in.
void BM_DrawParsed(benchmark::State &state)
{
    const ticket::TicketPlugin plugin = *ticket::loadTicketPlugin(kPlugin).plugin;
    QImage image = previewImage();
    const ticket::TicketFields fields{QStringLiteral("ひばり台ショッピングセンター前"), QStringLiteral("05-01-2024"),
                                      QStringLiteral("08:30:15"), 12, 7, 7, 1};
    for (auto _ : state) benchmark::DoNotOptimize(ticket::drawTicket(plugin, fields, image));
}
BENCHMARK(BM_DrawParsed)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
