// The anchor of the start-up benchmark: a bare Qt Widgets program that shows
// two windows of the board's and the control panel's sizes, one line of text
// in each (as every window with text sets up its fonts), nothing more.
#include <QApplication>
#include <QLabel>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel panel(QStringLiteral("集中操作盤"));
    panel.setWindowTitle(QStringLiteral("panel"));
    panel.resize(353, 173);
    QLabel board(QStringLiteral("運賃表示器"));
    board.setWindowFlag(Qt::FramelessWindowHint);
    board.setWindowTitle(QStringLiteral("board"));
    board.resize(518, 240);
    panel.show();
    board.show();
    return app.exec();
}
