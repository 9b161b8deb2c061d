// Shows the stop-name column scrolling a long name for a while and prints the
// process CPU time as a share of one core. Run it on a real or virtual display:
//   chimei_cpu [--seconds N] [--wait MS] [--shot DIR]
// --shot also saves the static "系統選別中" column beside the scrolling one,
// as is and enlarged 6 times, to DIR/chimei_board.png and DIR/chimei_board_x6.png.
#include "controls/ChimeiCtl_B.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>


using namespace Qt::StringLiterals;
namespace {

double cpuSeconds()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

ChimeiCtl_B *makeColumn(QWidget *parent)
{
    auto *c = new ChimeiCtl_B(parent);
    c->setFixedSize(35, 192);
    c->setForeColor(0x80C0FF);
    c->setAppearance(0);
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int seconds = 10;
    int wait = -1;
    QString shotDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--seconds"_s) seconds = args[++i].toInt();
        else if (args[i] == u"--wait"_s) wait = args[++i].toInt();
        else if (args[i] == u"--shot"_s) shotDir = args[++i];
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("chimei"));
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(8, 8, 8, 8);
    ChimeiCtl_B *fixed = nullptr;
    if (!shotDir.isEmpty()) {
        fixed = makeColumn(&window);
        layout->addWidget(fixed);
    }
    ChimeiCtl_B *scroller = makeColumn(&window);
    layout->addWidget(scroller);
    if (wait >= 0) scroller->setScrollStartWait(wait);
    window.show();

    const QString longName = QStringLiteral("市役所前・中央図書館入口");
    if (fixed) fixed->SetChimei(QStringLiteral("系統選別中"));
    scroller->SetChimei(longName);

    if (!shotDir.isEmpty()) {
        // Mid-pass: the name half-way up the column.
        QTimer::singleShot(scroller->ScrollStartWait() + 3500, &app, [&] {
            const QImage img = window.grab().toImage();
            img.save(shotDir + u"/chimei_board.png"_s);
            img.scaled(img.size() * 6, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(shotDir + u"/chimei_board_x6.png"_s);
            std::printf("saved %s/chimei_board.png and chimei_board_x6.png\n", qPrintable(shotDir));
            app.quit();
        });
        return app.exec();
    }

    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    app.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double secs = double(wall.elapsed()) / 1000.0;
    const QScreen *screen = scroller->screen();
    std::printf("scrolled %.1f s (start wait %d ms, refresh %.1f Hz, %lld passes): CPU %.3f s = %.2f %% of one core\n",
                secs, scroller->ScrollStartWait(), screen ? screen->refreshRate() : 0.0,
                static_cast<long long>(scroller->scroll().passes()), cpu, 100.0 * cpu / secs);
    return 0;
}
