/*
 * Draws the square itself from the palette's colours and leaves the caption and the focus frame to
 * the widget style, both moved right to clear the square.
 */
#include "panel/PanelCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int kSquare = 12;      // the square with its frame
constexpr int kCaptionGap = 6;   // from the square to the caption

} // namespace

PanelCheckBox::PanelCheckBox(QWidget *parent) : QCheckBox(parent) {}

void PanelCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    const QColor ink = palette().color(foregroundRole());
    // Centred vertically: a box 20 high puts the 12-pixel square at y = 4.
    const QRect square(0, (height() - kSquare) / 2, kSquare, kSquare);
    p.fillRect(square, isChecked() ? ink : palette().color(backgroundRole()));
    p.setPen(ink);
    p.drawRect(square.adjusted(0, 0, -1, -1));

    QStyleOptionButton caption;
    initStyleOption(&caption);
    // The caption starts 18 pixels in, 12 for the square and 6 for the gap.
    caption.rect = rect().adjusted(kSquare + kCaptionGap, 0, 0, 0);
    p.drawControl(QStyle::CE_CheckBoxLabel, caption);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.rect;
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
