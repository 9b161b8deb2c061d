// The anchor of the start-up benchmark: a bare Qt Widgets program that shows
// two windows of the board's and the control panel's sizes, nothing in them.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.resize(353, 173);
    QWidget board;
    board.setWindowFlag(Qt::FramelessWindowHint);
    board.setWindowTitle(QStringLiteral("board"));
    board.resize(518, 240);
    panel.show();
    board.show();
    return app.exec();
}
