// screenshows EXPECTED.png LEFT TOP TIMEOUT_MS [SEEN.png]
//
// Waits until the X screen shows EXPECTED.png with its top-left corner at
// LEFT,TOP, a margin of 3 pixels left out (a window's rounded corners show
// what lies behind them). Exits 0 as soon as it does; after TIMEOUT_MS says
// how many pixels differ, writes what it saw to SEEN.png and exits 1.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

constexpr int kMargin = 3;

qsizetype differingPixels(const QImage &expected, const QImage &seen)
{
    qsizetype count = 0;
    for (int y = kMargin; y < expected.height() - kMargin; ++y)
        for (int x = kMargin; x < expected.width() - kMargin; ++x)
            if (expected.pixel(x, y) != seen.pixel(x, y)) ++count;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 5 && args.size() != 6) {
        err << "usage: screenshows EXPECTED.png LEFT TOP TIMEOUT_MS [SEEN.png]\n";
        return 2;
    }
    const QImage expected = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
    const int left = args[2].toInt(), top = args[3].toInt();
    const int timeoutMs = args[4].toInt();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (expected.isNull() || !screen) {
        err << "screenshows: no picture in " << args[1] << " or no screen\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const QImage seen =
            screen->grabWindow(0, left, top, expected.width(), expected.height()).toImage().convertToFormat(QImage::Format_RGB32);
        const qsizetype differ = seen.size() == expected.size() ? differingPixels(expected, seen) : -1;
        if (differ == 0) return 0;
        if (timer.elapsed() > timeoutMs) {
            err << "screenshows: after " << timeoutMs << " ms the screen at " << left << ',' << top << " differs from "
                << args[1] << " in " << differ << " pixels\n";
            if (args.size() == 6) seen.save(args[5]);
            return 1;
        }
        QThread::msleep(200);
    }
}
