#pragma once
// The drawing elements of the [draw] section, by kind: text, line, box and
// barcode, each read from its attributes with its defaults and ranges.
#include "preview/TicketPlugin.h"
#include "preview/TicketPluginAttributes.h"

#include <QStringView>

namespace ticket::parsing {

// The element of the given kind, declared on line; fails on an unknown kind
// or an attribute out of its range. The caller checks for leftovers.
Element readElement(QStringView kind, Attributes &a, int line);

} // namespace ticket::parsing
