#pragma once
// The texts with placeholders that text and barcode elements print:
// "{name}" or "{name:format}" fields between literal runs, split once at load.
#include "preview/TicketPlugin.h"

#include <QString>
#include <QStringView>

namespace ticket::parsing {

// The field as a plug-in writes it, braces included: {stop}, {date} ...
QString placeholder(Field f);

// Splits a text into its pieces; "{{" and "}}" are literal braces. Fails on
// an unknown field, an unclosed brace or a format the field does not take.
TextTemplate parseTemplate(QStringView s, int line);

} // namespace ticket::parsing
