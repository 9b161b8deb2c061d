/*
 * Renumbers the board's ticket labels, with failures going to its replaceable box.
 */
#include "board/Form1.h"
#include "board/TicketLabels.h"

void Form1::SeirikenNumSet(std::int16_t style, std::int16_t twoDigit)
{
    setTicketLabelNumbering(ticketLabels_, style, twoDigit, criticalBox_);
}
