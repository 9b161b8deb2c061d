#include "app/AppContext.h"
#include "board/Form1.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installQtJapanese(app);
    AppContext ctx;
    ctx.setModelName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    // Touching the board runs its load, which brings up everything else.
    ctx.form1().show();
    return app.exec();
}
