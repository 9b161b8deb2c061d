/*
 * Writes a numbering style and a text colour onto the board's ticket labels, reached through an
 * array whose entries may be null. setTicketLabelNumbering() has the numbering worked out and
 * applied, and turns its errors into a message box. Numbering stops at a missing label it has to
 * write, whereas colouring passes over it.
 */
#include "board/TicketLabels.h"

#include "operation/TicketNumbering.h"
#include "platform/AppError.h"
#include "gui/Colors.h"
#include "platform/Faces.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <new>

namespace {

QLabel &existing(const TicketLabels &labels, int index)
{
    QLabel *label = labels[size_t(index)];
    if (!label) throw AppError::objectNotSet();
    return *label;
}

} // namespace

void applyTicketLabelNumbering(const TicketLabels &labels, const TicketLabelNumbering &numbering)
{
    // Looked up before anything is written, so a missing label 1 leaves the others as they were.
    QLabel &one = existing(labels, 1);
    const TicketLabelOneStyle &style = numbering.labelOne;
    QFont font = one.font();
    font.setFamily(resolveFace(style.face));
    font.setPointSizeF(style.pointSize);
    one.setFont(font);
    if (style.caption) one.setText(*style.caption);
    one.move(one.x(), style.top);

    for (int i = 1; i <= 24; ++i) {
        // A number without a caption keeps the label's text and does not need the label to exist.
        if (const auto &caption = numbering.captions[size_t(i)]) existing(labels, i).setText(*caption);
    }
}

void setTicketLabelNumbering(const TicketLabels &labels, std::int16_t style, std::int16_t twoDigit,
                             const CriticalBox &box)
{
    try {
        applyTicketLabelNumbering(labels, ticketLabelNumbering(style, twoDigit));
    } catch (const AppError &e) {
        box(kTicketLabelErrorTitle, ticketLabelErrorText(e.number, e.description));
    } catch (const std::bad_alloc &) {
        const AppError e = AppError::outOfMemory();
        box(kTicketLabelErrorTitle, ticketLabelErrorText(e.number, e.description));
    }
}

void setTicketLabelColor(const TicketLabels &labels, std::uint32_t bgr)
{
    const QColor color = fromBgr(bgr);
    for (int i = 1; i <= 24; ++i) {
        if (QLabel *label = labels[size_t(i)]) setLabelTextColor(*label, color);
    }
}

void setLabelTextColor(QLabel &label, const QColor &color)
{
    // The start sets the labels' colour several times (the layout, the
    // settings, the backlight mode): a colour the label has set already
    // would only cost a palette resolve and a change event per label.
    QPalette palette = label.palette();
    // A matching colour that is merely inherited does not count, since a later change of the
    // parent's palette could replace it.
    const auto hasIt = [&](QPalette::ColorGroup group) {
        return palette.isBrushSet(group, QPalette::WindowText) && palette.color(group, QPalette::WindowText) == color;
    };
    if (label.testAttribute(Qt::WA_SetPalette) && hasIt(QPalette::Active) && hasIt(QPalette::Inactive) &&
        hasIt(QPalette::Disabled))
        return;
    // Given no group, this sets the active, inactive and disabled colours together, the three
    // compared above.
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}
