// The anchor of the zoom and full-screen CPU benchmarks: a bare Qt Widgets
// program with one QLabel of the enlarged board's size whose text changes at
// the screen's refresh rate, as the scrolling stop name repaints the board.
//   anchor_label --size WxH | --full-screen
// Prints "ready" once shown.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QLabel label;
    label.setAlignment(Qt::AlignCenter);
    label.setStyleSheet(QStringLiteral("background: black; color: white;"));
    bool full = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--full-screen")) full = true;
        else if (args[i] == QStringLiteral("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2) label.setFixedSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    label.setWindowFlag(Qt::FramelessWindowHint);
    if (full) label.showFullScreen();
    else label.show();

    const double hz = label.screen() && label.screen()->refreshRate() >= 1.0 ? label.screen()->refreshRate() : 60.0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int frame = 0;
    QObject::connect(&timer, &QTimer::timeout, &label, [&] { label.setText(QString::number(++frame)); });
    timer.start(std::max(1, int(std::lround(1000.0 / hz))));
    QTimer::singleShot(0, &app, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return app.exec();
}
