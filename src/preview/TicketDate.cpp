/*
 * Picks or formats the texts: 5 March 2024 as today gives 03-05-2024, while the other date rules
 * return a stored text unchanged.
 */
#include "preview/TicketDate.h"

QString ticketDateText(const settings::TicketPreview &preview, const QDate &today, const QString &routeSetDate)
{
    switch (preview.dateRule) {
    case settings::TicketPreview::kDateToday: return today.toString(QStringLiteral("MM-dd-yyyy"));
    case settings::TicketPreview::kDateAtRouteSet: return routeSetDate;
    default: return preview.fixedDate;
    }
}

QString ticketTimeText(const QTime &now) { return now.toString(QStringLiteral("HH:mm:ss")); }
