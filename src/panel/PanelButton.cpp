/*
 * Paints a push button by hand instead of through the widget style: the face, then a one-pixel
 * edge or a bevel, then the wrapped caption. A valid edge colour selects the flat look. Clicks and
 * the pressed state still come from QPushButton, and the setters only store a colour and ask for a
 * repaint.
 */
#include "panel/PanelButton.h"

#include <QPainter>
#include <QTextOption>

PanelButton::PanelButton(QWidget *parent) : QPushButton(parent)
{
    // Tab can reach the key, but a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void PanelButton::setFace(const QColor &face)
{
    face_ = face;
    update();
}

void PanelButton::setEdge(const QColor &edge)
{
    edge_ = edge;
    update();
}

void PanelButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool flat = edge_.isValid();
    // A flat key never counts as down, so neither its edge nor its caption moves.
    const bool down = !flat && (isDown() || isChecked());
    const QRect r = rect();
    p.fillRect(r, isEnabled() ? face_ : face_.darker(130));
    if (flat) {
        p.setPen(edge_);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        drawBevel(p, r, down);
    }
    p.setPen(isEnabled() ? QColor(Qt::black) : QColor(0x70, 0x70, 0x70));
    p.setFont(font());
    QTextOption opt(Qt::AlignCenter);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    p.drawText(QRectF(r.adjusted(2, 2, -2, -2)).translated(down ? 1 : 0, down ? 1 : 0), text(), opt);
}

void PanelButton::drawBevel(QPainter &p, const QRect &r, bool down)
{
    const QColor light = down ? QColor(0x40, 0x40, 0x40) : QColor(0xFF, 0xFF, 0xFF);
    const QColor dark = down ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x40, 0x40, 0x40);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
