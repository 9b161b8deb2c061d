/*
 * Passes the board's stop-request calls on to the form's lamp widget, which holds the lit state
 * itself.
 */
#include "board/Form1.h"

#include "board/StopRequestLamp.h"

#include "ui_Form1.h"

void Form1::setStopRequestLampShown(bool shown) { ui->lblStopRequest->setVisible(shown); }
void Form1::setStopRequestLit(bool lit) { ui->lblStopRequest->setLit(lit); }
bool Form1::stopRequestLit() const { return ui->lblStopRequest->isLit(); }
QRect Form1::stopRequestLampRect() const { return ui->lblStopRequest->geometry(); }
