#pragma once
// The plug-in reader's single values, each checked as it is read: a failure
// names the line and says what was expected.
#include <QRgb>
#include <QString>
#include <QStringView>
#include <optional>

namespace ticket::parsing {

// Plain decimal with an optional minus, at most nine digits so that it never
// overflows; nothing else around it.
std::optional<int> parseInt(QStringView s);

// A decimal from min to max; what names the value in the message.
int intIn(QStringView s, int min, int max, const QString &what, int line);

// #RRGGBB, opaque.
QRgb colorOf(QStringView s, int line);

} // namespace ticket::parsing
