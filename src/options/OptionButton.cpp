/*
 * Paints a radio button by hand so that its caption can wrap, while the selection logic stays with
 * QRadioButton. The look picks one of two branches in paintEvent, and both take their frame and
 * indicator from the current style.
 */
#include "options/OptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

OptionButton::OptionButton(QWidget *parent) : QRadioButton(parent) {}

void OptionButton::setLook(Look look)
{
    look_ = look;
    // The look affects painting alone, so a repaint is enough.
    update();
}

bool OptionButton::hitButton(const QPoint &pos) const { return rect().contains(pos); }

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    p.setPen(palette().color(group, QPalette::ButtonText));
    const int flags = Qt::TextWordWrap | Qt::TextShowMnemonic;

    if (look_ == Graphical) {
        opt.features = QStyleOptionButton::None;
        // isDown makes the face sink while the mouse is held, before the option is selected.
        if (isChecked() || isDown()) opt.state |= QStyle::State_Sunken | QStyle::State_On;
        else opt.state |= QStyle::State_Raised;
        // Draws the bevel without a label, leaving the wrapped caption to drawText.
        p.drawControl(QStyle::CE_PushButtonBevel, opt);
        QRect textRect = rect().adjusted(3, 3, -3, -3);
        // The caption moves one pixel with the sunken face.
        if (isChecked() || isDown()) textRect.translate(1, 1);
        p.drawText(textRect, Qt::AlignCenter | flags, text());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = rect().adjusted(4, 4, -4, -4);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
        return;
    }

    opt.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (isDown()) opt.state |= QStyle::State_Sunken;
    // A copy, because opt must keep the whole widget's rectangle for the style queries.
    QStyleOptionButton indicator = opt;
    indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, this);
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &opt, this);
    QRect textRect = rect();
    // right() is the last pixel inside the indicator, hence the extra 1: for an indicator over
    // pixels 0 to 12 and a spacing of 6, text starts at 19.
    textRect.setLeft(indicator.rect.right() + 1 + spacing);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | flags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Measured with the same flags as the drawing, so the focus frame hugs the wrapped
        // caption.
        focus.rect = p.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | flags, text());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
