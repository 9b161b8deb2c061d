#pragma once
// The board's ticket-number labels lblSeiriNum(0) to (32): writing a
// numbering style onto labels 1 to 24 and colouring them. Label 0 and labels
// 25 to 32 are never touched.
#include "board/CriticalBox.h"

#include <array>
#include <cstdint>

class QColor;
class QLabel;
struct TicketLabelNumbering;

using TicketLabels = std::array<QLabel *, 33>;

// Restyles label 1, then writes the captions from label 1 to 24. Throws
// AppError at a label that does not exist; what was written before stays.
void applyTicketLabelNumbering(const TicketLabels &labels, const TicketLabelNumbering &numbering);

// `SeirikenNumSet`: the numbering of style (0 to 11) with the two-digit
// switch; a failure is reported in the box and ends the change.
void setTicketLabelNumbering(const TicketLabels &labels, std::int16_t style, std::int16_t twoDigit,
                             const CriticalBox &box);

// Text colour (0x00BBGGRR) of labels 1 to 24.
void setTicketLabelColor(const TicketLabels &labels, std::uint32_t bgr);

// A label's text colour, in every state. Set through the palette: a style
// sheet per label drew the same pixels but cost the start a style object
// and a polish for each.
void setLabelTextColor(QLabel &label, const QColor &color);
