#include "panel/PanelButton.h"

#include <QPainter>
#include <QTextOption>

PanelButton::PanelButton(QWidget *parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void PanelButton::setFace(const QColor &face)
{
    face_ = face;
    update();
}

void PanelButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool down = isDown() || isChecked();
    const QRect r = rect();
    p.fillRect(r, isEnabled() ? face_ : face_.darker(130));
    // Raised or pressed bevel.
    const QColor light = down ? QColor(0x40, 0x40, 0x40) : QColor(0xFF, 0xFF, 0xFF);
    const QColor dark = down ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x40, 0x40, 0x40);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(0x70, 0x70, 0x70));
    p.setFont(font());
    QTextOption opt(Qt::AlignCenter);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.drawText(QRectF(r.adjusted(2, 2, -2, -2)).translated(down ? 1 : 0, down ? 1 : 0), text(), opt);
}
