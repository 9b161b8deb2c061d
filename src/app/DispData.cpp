/*
 * Shows section n of the loaded route: one SectionDisplay is worked out from the table, the route
 * and the settings, and the board, the ticket preview and the section-shown notice take their stop
 * name from it.
 */
#include "app/RouteOperations.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "preview/Preview.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QTime>

void RouteOperations::DispData(std::int16_t n)
{
    const Settings &s = ctx_.settings();
    Form1 &board = ctx_.form1();
    frmCtl &ctl = ctx_.ctl();
    const operation::SectionDisplay section =
        operation::sectionDisplay(table_, route_, s.infoDigits, s.console.lateNightFare, n);
    board.showSection(section);

    const QString date = operation::ticketDate(s.preview, route_.RouteSetDate, QDate::currentDate());
    QImage ticket = ctl.blankTicket();
    if (s.preview.enabled) {
        Zanfo_DrawSeiriken(s.preview.pluginFile, ticket, section.stopName, date,
                           operation::timeText(QTime::currentTime()),
                           operation::routeNumberValue(route_.RouteNo), section.ticketNumber, n,
                           std::int16_t(ctl.companyIndex()));
    }
    ctl.showTicket(ticket);

    // Pending events, repaints and input among them, are handled here, before the stop name is set
    // and the context is told.
    QCoreApplication::processEvents();
    board.setStopName(section.stopName);
    ctx_.sectionShown(n, section.stopName);
}
