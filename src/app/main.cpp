#include "app/AppContext.h"
#include "app/RemoteControl.h"
#include "app/StartWarmup.h"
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
    AppContext ctx;
    ctx.setModelName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.displayPrefsFile = displayprefs::defaultFile();
    ctx.start();
    RemoteControl remote(ctx);
    remote.start(QCoreApplication::arguments(), remoteprefs::defaultFile());
    return app.exec();
}
