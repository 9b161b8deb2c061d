#include "app/AppContext.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    AppContext ctx;
    ctx.setModelName(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    ctx.start();
    return app.exec();
}
