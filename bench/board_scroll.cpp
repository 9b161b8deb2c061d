// The board as the zoom and full-screen CPU benchmarks run it: the whole
// program started without a settings file, the board zoomed or full screen,
// and a long stop name scrolling on it.
//   board_scroll --zoom PERCENT | --full-screen
// Prints "ready" once the name scrolls.
#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    AppContext ctx;
    ctx.setSettingsFile(QStringLiteral("/nonexistent/none.in4"));
    ctx.start();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--full-screen")) ctx.presenter().setFullScreen(true);
        else if (args[i] == QStringLiteral("--zoom") && i + 1 < args.size()) ctx.presenter().setZoom(args[++i].toInt());
    }
    ctx.form1().setStopName(QStringLiteral("市役所前・中央図書館入口"));
    QTimer::singleShot(0, &app, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
