#include "app/AppContext.h"
#include "app/PlatformPreload.h"
#include "app/RemoteControl.h"
#include "app/ServicePrefs.h"
#include "app/SessionBusStart.h"
#include "app/StartWarmup.h"
#include "app/WorkshopEntry.h"
#include "board/DisplayPrefs.h"
#include "operation/ExhibitPlan.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

// The route of --demo ROUTE (empty: no exhibit run); none when the option
// is given without a route number.
std::optional<QString> demoRoute(int argc, char *argv[])
{
    int at = 1;
    while (at < argc && std::strcmp(argv[at], "--demo") != 0) ++at;
    if (at >= argc) return QString();
    const QString route = at + 1 < argc ? QString::fromLocal8Bit(argv[at + 1]) : QString();
    if (operation::isRouteNumber(route)) return route;
    std::fputs("--demo の後に系統番号 (1 から 5 桁の数字) を指定してください。\n", stderr);
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    // Checked before anything starts: a wrong command line shows no window.
    const std::optional<QString> demo = demoRoute(argc, argv);
    if (!demo) return 2;
    // Before any thread: the environment may change.
    sessionbus::skipHopelessStart();
    // First: its worker loads the display's libraries and reads the font
    // configuration while the application connects to the display.
    StartWarmup warmup(platformpreload::librariesAhead(platformpreload::currentEnvironment(argc, argv),
                                                       QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()));
    QApplication app(argc, argv);
    warmup.applicationReady();
    installQtJapanese(app);
    // The model name is the executable's base name: a copy renamed is a
    // board of that name, with a settings file of its own.
    AppContext ctx(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.setDisplayPrefsFile(displayprefs::defaultFile());
    ctx.setServicePrefsFile(serviceprefs::defaultFile());
    ctx.start();
    WorkshopEntry workshop(ctx);
    // --edit 12 or --edit path/12.hy3: the route workshop opens on that route.
    const QStringList args = QCoreApplication::arguments();
    const qsizetype edit = args.indexOf(QStringLiteral("--edit"));
    if (edit > 0 && edit + 1 < args.size()) workshop.open(args[edit + 1]);
    RemoteControl remote(ctx);
    remote.start(QCoreApplication::arguments(), remoteprefs::defaultFile());
    // The exhibit run once the windows are up and the event loop runs.
    if (!demo->isEmpty())
        QTimer::singleShot(0, &app, [&ctx, route = *demo] { ctx.startExhibitRun(route); });
    return app.exec();
}
