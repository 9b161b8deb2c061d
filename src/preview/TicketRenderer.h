#pragma once
// Draws a ticket plug-in's elements with the fields of the current stop.
#include "preview/TicketPlugin.h"

#include <QByteArray>
#include <QRectF>
#include <cstdint>

class QImage;

namespace ticket {

// What the host hands over at every redraw.
struct TicketFields {
    QString stopName;
    QString date;                // mm-dd-yyyy, the route-set date or the fixed date, as chosen
    QString time;                // hh:mm:ss
    std::int32_t route = 0;
    std::int16_t ticketNo = 0;   // integer column 0 of the section
    std::int16_t section = 0;
    std::int16_t company = -1;   // index into the plug-in's companies; -1: none
};

// A drawn text is cut to this many characters, and a whole ticket draws at
// most kMaxTicketChars (later texts are cut or left out): a ticket holds far
// fewer, and large glyphs are slow enough that a hostile plug-in could
// otherwise stall every redraw for a second.
inline constexpr int kMaxDrawnChars = 256;
inline constexpr int kMaxTicketChars = 1024;

// Where each element went, in the plug-in's order of texts and barcodes.
struct PlacedText {
    int line = 0;                // the element's line in the plug-in file
    QString text;                // after the fields were filled in
    QRectF bounds;               // on the ticket, after rotation and squeezing
    bool cut = false;            // too long to squeeze readably: ended with an ellipsis
};
struct PlacedBarcode {
    int line = 0;
    QByteArray data;             // between the start and stop letters
    QRect bars;                  // the pixels the bars span; empty when not drawn
    bool drawn = false;          // false when a field lies outside the declared ranges
};
struct TicketLayout {
    std::vector<PlacedText> texts;
    std::vector<PlacedBarcode> barcodes;
};

// The template's text with the fields filled in.
QString fillTemplate(const TextTemplate &t, const TicketFields &fields, const QStringList &companies);

// Paints the ticket at the image's top-left corner (the paper, then the
// elements in their order), clipped to the image. For ticket number 0 (a
// stop that issues none) only the paper, unless the plug-in asks to draw.
TicketLayout drawTicket(const TicketPlugin &plugin, const TicketFields &fields, QImage &image);

} // namespace ticket
