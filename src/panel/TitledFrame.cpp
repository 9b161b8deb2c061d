/*
 * Draws a captioned frame with the current style's group box drawing. The setters only store their
 * value and schedule a repaint; paintEvent then builds a fresh option through initStyleOption. A
 * caption at the left is left to the style as one complex control, while a centred one is drawn in
 * two steps, the frame first and the text over it.
 */
#include "panel/TitledFrame.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

TitledFrame::TitledFrame(QWidget *parent) : QWidget(parent) {}

void TitledFrame::setTitle(const QString &title)
{
    if (title == title_) return;
    title_ = title;
    // Assistive tools name the frame by its caption, as they do a group box.
    setAccessibleName(title);
    update();
}

void TitledFrame::setCaptionCentred(bool centred)
{
    captionCentred_ = centred;
    update();
}

void TitledFrame::initStyleOption(QStyleOptionGroupBox &option) const
{
    // What a group box that cannot be checked tells the style.
    option.initFrom(this);
    option.text = title_;
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::AlignLeft;
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!title_.isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    // The style's own caption colour is asked for only where the palette sets no window text
    // brush. Otherwise textColor stays invalid and paintEvent keeps the palette's colour.
    if (!option.palette.isBrushSet(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText))
        option.textColor = QColor(QRgb(style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, this)));
}

void TitledFrame::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(option);
    if (!captionCentred_) {
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
        return;
    }
    // The caption's place, with room for a space after it; the frame around
    // the place, then the caption in its middle.
    QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QFontMetrics &metrics = option.fontMetrics;
    // Takes the larger width and the larger height, with the top left corner kept: a place of 40 x
    // 14 and a measured text of 46 x 16 give 46 x 16.
    label.setSize(label.size().expandedTo(
        QSize(metrics.size(Qt::TextShowMnemonic, title_ + u' ').width(), metrics.height())));
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(option);
    frame.features = option.features;
    frame.lineWidth = option.lineWidth;
    frame.midLineWidth = option.midLineWidth;
    frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    painter.save();
    // Leaves the caption's place out, so the border does not run through the text. The clip has to
    // be undone before the text is drawn, or it would hide the text as well.
    painter.setClipRegion(QRegion(option.rect) - label);
    painter.drawPrimitive(QStyle::PE_FrameGroupBox, frame);
    painter.restore();
    if (title_.isEmpty()) return;
    int alignment = Qt::AlignCenter | Qt::TextShowMnemonic;
    // A style that does not underline shortcuts still has the & taken out of the caption.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this)) alignment |= Qt::TextHideMnemonic;
    QPalette palette = option.palette;
    if (option.textColor.isValid()) palette.setColor(QPalette::WindowText, option.textColor);
    painter.drawItemText(label, alignment, palette, option.state & QStyle::State_Enabled, title_, QPalette::WindowText);
}
