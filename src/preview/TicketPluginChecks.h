#pragma once
// The checks that need the whole plug-in, made once every line is read: the
// keys it must have, elements on the ticket, what it declares it prints
// against what its elements print, and barcodes that encode and fit.
#include "preview/TicketPlugin.h"
#include "preview/TicketPluginKeys.h"

#include <QStringView>
#include <array>
#include <cstddef>

namespace ticket::parsing {

enum class Section { None, Ticket, Notes, Companies, Draw };
inline constexpr std::size_t kSectionCount = 5;

// A plug-in as read, with the line each part was written on (0: not given),
// so that a fault found at the end still points at a line.
struct Draft {
    TicketPlugin plugin;
    std::array<int, kIntegerKeys.size()> keyLines{};
    std::array<int, kSectionCount> sectionLines{};

    int keyLine(QStringView name) const;
    int sectionLine(Section s) const { return sectionLines[std::size_t(s)]; }
};

// Fails on the first fault.
void checkDraft(const Draft &d);

} // namespace ticket::parsing
