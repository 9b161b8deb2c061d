/*
 * Draws a line edit in two ways: with focus, the stock painting of the whole text; without it, the
 * panel, the text elided in the middle and, if one is set, the warning at the right. warningArea()
 * measures the warning first and textArea() then ends short of it. A change of the text clears the
 * warning, so a caller must set the text first and the warning after it.
 */
#include "options/PathEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
constexpr int kInnerMargin = 2; // as the line edit keeps its text from the frame
}

PathEdit::PathEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        warning_.clear();
        updateToolTip();
        update();
    });
}

void PathEdit::setWarning(const QString &warning)
{
    warning_ = warning;
    updateToolTip();
    update();
}

void PathEdit::updateToolTip()
{
    QString tip = text();
    if (!warning_.isEmpty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + warning_;
    setToolTip(tip);
}

QRect PathEdit::warningArea() const
{
    if (warning_.isEmpty()) return {};
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    // The warning gets at most half the contents: of 200 pixels, one 60 wide takes 64, one 150
    // wide takes 100 and is elided.
    const int w = std::min(fontMetrics().horizontalAdvance(warning_) + 2 * kInnerMargin, contents.width() / 2);
    // QRect::right() is left + width - 1, hence the + 1.
    return QRect(contents.right() - w + 1, contents.top(), w, contents.height());
}

QRect PathEdit::textArea() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).adjusted(kInnerMargin, 0, -kInnerMargin, 0);
    if (!warning_.isEmpty()) r.setRight(warningArea().left() - kInnerMargin - 1);
    return r;
}

QString PathEdit::shownText() const
{
    // In a very narrow box textArea() can have a negative width; it counts as no room.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, std::max(0, textArea().width()));
}

void PathEdit::paintEvent(QPaintEvent *event)
{
    // Editing shows the whole text as typed.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    p.setPen(palette().color(group, QPalette::Text));
    p.drawText(textArea(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    if (!warning_.isEmpty()) {
        p.setPen(isEnabled() ? QColor(0xC0, 0, 0) : palette().color(group, QPalette::Text));
        const QRect area = warningArea();
        p.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                   fontMetrics().elidedText(warning_, Qt::ElideRight, area.width()));
    }
}
