/*
 * Pushes the display settings onto the board in one pass, ending with the backlight. SetProp
 * reaches the switch through Option4_Click, after pressedBacklight has reduced the stored mode to
 * a button index.
 */
#include "app/SetProp.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/BacklightChoice.h"
#include "settings/Settings.h"

int pressedBacklight(std::int16_t mode)
{
    // Any mode other than BacklightOff and BacklightOn1 gives 2, so a stored value out of range
    // still selects a button.
    return mode == settings::BacklightOff ? 0 : mode == settings::BacklightOn1 ? 1 : 2;
}

void SetProp(AppContext &ctx)
{
    const Settings &s = ctx.settings();
    Form1 &board = ctx.form1();

    board.setTicketLabelsVisible(s.panel.ticketLabelsShown);
    board.SeirikenNumSet(s.panel.ticketNumberingStyle, s.panel.ticketNumberLeadingZero ? 1 : 0);
    // The ticket-number colour of the backlight mode that is pressed.
    board.setTicketLabelColor(ticketLabelColorOfMode(s.console.backlight, s.panel));
    board.applyDigitColors(s.digitColors);
    board.applyStopNameStyle(s.stopName);
    Option4_Click(ctx, pressedBacklight(s.console.backlight));
}

void Option4_Click(AppContext &ctx, int m)
{
    ctx.form1().switchBacklight(std::int16_t(m), ctx.settings().panel);
}
