#include "app/AppContext.h"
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
    return app.exec();
}
