#include "app/AppContext.h"
#include "app/WorkshopEntry.h"
#include "board/DisplayPrefs.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtJapanese(app);
    AppContext ctx;
    ctx.setModelName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.displayPrefsFile = displayprefs::defaultFile();
    ctx.start();
    WorkshopEntry workshop(ctx);
    // --edit 12 or --edit path/12.hy3: the route workshop opens on that route.
    const QStringList args = QCoreApplication::arguments();
    const qsizetype edit = args.indexOf(QStringLiteral("--edit"));
    if (edit > 0 && edit + 1 < args.size()) workshop.open(args[edit + 1]);
    return app.exec();
}
