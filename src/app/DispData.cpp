#include "app/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "preview/Preview.h"

#include <QCoreApplication>
#include <QTime>

void DispData(AppContext &ctx, std::int16_t n)
{
    const Settings &s = ctx.settings();
    Form1 &board = ctx.form1();
    frmCtl &ctl = ctx.ctl();
    const operation::SectionDisplay section =
        operation::sectionDisplay(ctx.table, ctx.route, s.infoDigits, s.console.lateNightFare, n);
    board.showSection(section);

    const QString date = operation::ticketDate(s.preview, ctx.route.RouteSetDate, QDate::currentDate());
    QImage ticket = ctl.blankTicket();
    if (s.preview.enabled) {
        Zanfo_DrawSeiriken(s.preview.pluginFile, ticket, section.stopName, date,
                           operation::timeText(QTime::currentTime()),
                           operation::routeNumberValue(ctx.route.RouteNo), section.ticketNumber, n,
                           std::int16_t(ctl.companyIndex()));
    }
    ctl.showTicket(ticket);

    QCoreApplication::processEvents();
    board.setStopName(section.stopName);
    if (ctx.sectionShown) ctx.sectionShown(n, section.stopName);
}
