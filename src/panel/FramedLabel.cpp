#include "panel/FramedLabel.h"

#include <QPainter>

FramedLabel::FramedLabel(QWidget *parent) : QLabel(parent)
{
    // A frame of a pixel, so the text is placed as in any framed label; it
    // is drawn over in the frame's own colour.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void FramedLabel::setBorder(const QColor &border)
{
    border_ = border;
    update();
}

void FramedLabel::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    QPainter p(this);
    p.setPen(border_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
