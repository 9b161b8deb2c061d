#pragma once
// How the plug-in reader stops at the first fault: every step throws a
// Failure, and parseTicketPlugin turns it into its result. Like every
// TicketPlugin*.h header but TicketPlugin.h, internal to the reader; the rest
// of the program sees PluginError.
#include <QString>

namespace ticket::parsing {

struct Failure {
    int line;       // 1-based; 0 when it concerns the whole file
    QString reason; // in words a plug-in author can act on
};

[[noreturn]] inline void fail(int line, const QString &reason) { throw Failure{line, reason}; }

} // namespace ticket::parsing
