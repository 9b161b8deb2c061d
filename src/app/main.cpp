#include "app/AppContext.h"
#include "app/StartWarmup.h"
#include "board/DisplayPrefs.h"
#include "platform/QtTranslations.h"

#include "app/ServicePrefs.h"
#include "operation/ExhibitPlan.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// The route of --demo ROUTE (empty: no exhibit run); none when the option
// is given without a route number.
std::optional<QString> demoRoute(const QStringList &args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--demo"));
    if (at < 0) return QString();
    const QString route = at + 1 < args.size() ? args[at + 1] : QString();
    if (operation::isRouteNumber(route)) return route;
    std::fputs("--demo の後に系統番号 (1 から 5 桁の数字) を指定してください。\n", stderr);
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    // First: its worker reads the font configuration while the application
    // connects to the display.
    StartWarmup warmup;
    QApplication app(argc, argv);
    warmup.applicationReady();
    installQtJapanese(app);
    AppContext ctx;
    ctx.setModelName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.displayPrefsFile = displayprefs::defaultFile();
    ctx.servicePrefsFile = serviceprefs::defaultFile();
    const std::optional<QString> demo = demoRoute(app.arguments());
    if (!demo) return 2;
    ctx.start();
    // The exhibit run once the windows are up and the event loop runs.
    if (!demo->isEmpty())
        QTimer::singleShot(0, &app, [&ctx, route = *demo] { ctx.startExhibitRun(route); });
    return app.exec();
}
