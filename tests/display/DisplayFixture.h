#pragma once
// Helpers for looking at the board as it is shown: its pixels, its colours,
// and input where the window system would deliver it.
#include "UiFixture.h"
#include "board/BoardPresenter.h"
#include "board/BoardZoomView.h"
#include "gui/BoardScale.h"
#include "gui/Colors.h"

#include <QApplication>
#include <QSet>

inline QImage shot(QWidget &w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QSet<QRgb> coloursOf(const QImage &img)
{
    QSet<QRgb> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) out.insert(img.pixel(x, y));
    return out;
}

// Where two pictures first differ, for a readable failure ("" when equal).
inline QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("at %1,%2: %3 and %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}
#define COMPARE_PICTURES(a, b) QCOMPARE(firstDifference((a), (b)), QString())

// The widget of board's window that the window system hands a press at pos.
inline QWidget *under(QWidget &board, QPoint pos)
{
    QWidget *w = board.childAt(pos);
    return w ? w : &board;
}

// A sample board: a route set and stepped once, so that digits, small
// digits and the stop name are lit; the scroll settled.
inline void showSomething(UiFixture &ui)
{
    ui.writeRoute(1, UiFixture::route(3));
    ui.setRoute(QStringLiteral("1"));
    ui.step(1);
    QApplication::processEvents();
}
