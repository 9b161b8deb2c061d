#include "app/AppContext.h"
#include "app/RemoteControl.h"
#include "app/StartWarmup.h"
#include "app/WorkshopEntry.h"
#include "board/DisplayPrefs.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    // First: its worker reads the font configuration while the application
    // connects to the display.
    StartWarmup warmup;
    QApplication app(argc, argv);
    warmup.applicationReady();
    installQtJapanese(app);
    // The model name is the executable's base name: a copy renamed is a
    // board of that name, with a settings file of its own.
    AppContext ctx(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.setDisplayPrefsFile(displayprefs::defaultFile());
    ctx.start();
    WorkshopEntry workshop(ctx);
    // --edit 12 or --edit path/12.hy3: the route workshop opens on that route.
    const QStringList args = QCoreApplication::arguments();
    const qsizetype edit = args.indexOf(QStringLiteral("--edit"));
    if (edit > 0 && edit + 1 < args.size()) workshop.open(args[edit + 1]);
    RemoteControl remote(ctx);
    remote.start(QCoreApplication::arguments(), remoteprefs::defaultFile());
    return app.exec();
}
