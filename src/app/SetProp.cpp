#include "app/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"

void SetProp(AppContext &ctx)
{
    const Settings &s = ctx.settings();
    Form1 &board = ctx.form1();

    board.setTicketLabelsVisible(s.panel.ticketLabelsShown);

    // The ticket-number colour of the backlight mode that is pressed.
    std::uint32_t labelColor = 0x000000;
    const std::int16_t mode = s.console.backlight;
    if (mode >= settings::BacklightOff && mode <= settings::BacklightOn2)
        labelColor = s.panel.ticketLabelColor[size_t(mode)];
    board.setTicketLabelColor(labelColor);

    board.applyDigitColors(s.digitColors);
    board.applyStopNameStyle(s.stopName);
}

void Option4_Click(AppContext &, int) {}
