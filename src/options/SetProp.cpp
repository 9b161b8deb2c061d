/*
 * Copies what the dialog's controls show straight onto the board's widgets: visibility and colour
 * of the number labels, colours of the digits and clocks, colours and font of the stop name. It
 * reads the controls as they stand at the call, so a later change needs another call.
 */
#include "options/frmOption.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "options/ColorButton.h"
#include "panel/frmCtl.h"
#include "platform/Colors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

void frmOption::SetProp()
{
    Form1 &board = ctx_.form1();
    frmCtl &ctl = ctx_.ctl();

    // The board's arrays are used from index 1 to 24 here, hence the loops from 1.
    for (int i = 1; i <= 24; ++i) board.lblSeiriNum[size_t(i)]->setVisible(Check1->isChecked());

    // The ticket-number colour of the backlight mode that is pressed.
    std::uint32_t labelColor = 0x000000;
    // With none of the three pressed the colour stays 0, black.
    if (ctl.Option4[0]->isChecked()) labelColor = Command5[0]->color();
    if (ctl.Option4[1]->isChecked()) labelColor = Command5[1]->color();
    if (ctl.Option4[2]->isChecked()) labelColor = Command5[2]->color();
    // name() gives the "#rrggbb" form that a style sheet takes.
    const QString labelStyle = QStringLiteral("color: %1").arg(fromBgr(labelColor).name());
    for (int i = 1; i <= 24; ++i) board.lblSeiriNum[size_t(i)]->setStyleSheet(labelStyle);

    for (int i = 1; i <= 24; ++i) {
        board.Degit[i]->setBackColor(Command8[0]->color());
        board.Degit[i]->setBaseForeColor(Command8[1]->color());
        board.Degit[i]->setDegitForeColor(Command8[2]->color());
        board.S_Degit[i]->setBackColor(Command8[3]->color());
        board.S_Degit[i]->setBaseForeColor(Command8[4]->color());
        board.S_Degit[i]->setDegitForeColor(Command8[5]->color());
    }
    // The clocks share the first three colours with Degit; colours 3 to 5 go to S_Degit alone.
    for (M_Degit *clock : board.TimeDegit) {
        clock->setBackColor(Command8[0]->color());
        clock->setBaseForeColor(Command8[1]->color());
        clock->setDegitForeColor(Command8[2]->color());
    }

    board.ChimeiCtl->setBackColor(Command9[0]->color());
    board.ChimeiCtl->setForeColor(Command9[1]->color());
    board.ChimeiCtl->setFontMode(std::int16_t(Combo3->currentIndex()));
    board.ChimeiCtl->setFontBold(Check4->isChecked());
}
