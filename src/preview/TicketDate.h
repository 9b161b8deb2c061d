#pragma once
// The date and time texts handed to the ticket plug-in at every redraw.
#include "settings/Settings.h"

#include <QDate>
#include <QString>
#include <QTime>

// By the preview's date rule: today as mm-dd-yyyy, the date kept when the
// route was set, or the fixed date. A rule of none of the three (no option
// chosen) takes the fixed date, as the last of the options does.
QString ticketDateText(const settings::TicketPreview &preview, const QDate &today, const QString &routeSetDate);

// hh:mm:ss on the 24-hour clock.
QString ticketTimeText(const QTime &now);
