/*
 * Paints the stop-request lamp as a column of characters whose colour follows the lit state, which
 * setLit() changes.
 */
#include "board/StopRequestLamp.h"

#include <QPainter>

StopRequestLamp::StopRequestLamp(QWidget *parent) : QWidget(parent)
{
    // paintEvent() fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StopRequestLamp::setLit(bool lit)
{
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

void StopRequestLamp::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect box = rect();
    p.fillRect(box, QColor(0x10, 0x10, 0x10));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    // Unlit, the characters show faintly through the lamp's cover.
    p.setPen(lit_ ? litColor() : QColor(0x38, 0x18, 0x18));
    QFont font(QStringLiteral("IPAGothic"));
    const QString chars = text();
    // Six characters share the height less 4 pixels: a lamp 100 high gives cells of 16, the first
    // starting at 2.
    const int cell = (box.height() - 4) / int(chars.size());
    font.setPixelSize(std::min(cell, box.width() - 6));
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    for (int i = 0; i < chars.size(); ++i)
        p.drawText(QRect(0, 2 + i * cell, box.width(), cell), Qt::AlignCenter, chars.mid(i, 1));
}
