/*
 * Edits a digit group's zero mode, shift and zero fill in a modal dialog, writing them back only
 * when it is accepted.
 */
#include "dialogs/ZanfoRes.h"
#include "ui_Dlg100.h"

#include <QDialog>
#include <algorithm>

int Call_dlg100(QWidget *owner, std::int16_t keta, std::int16_t &zeroMode, std::int16_t &shift,
                std::int16_t &fillZero)
{
    // At least one cell, so that the shift range never ends below 0.
    const int cells = std::max<int>(1, keta);

    QDialog dlg(owner);
    Ui::dlg100 ui;
    ui.setupUi(&dlg);
    // The ranges follow the digit group's number of cells.
    ui.zeroMode->setCurrentIndex(zeroMode >= 0 && zeroMode <= 3 ? zeroMode : 0);
    // The range comes first because setValue() clamps to it.
    ui.shift->setRange(0, cells - 1);
    ui.shift->setValue(shift);
    ui.fillZero->setRange(0, cells);
    ui.fillZero->setValue(fillZero);

    if (dlg.exec() != QDialog::Accepted)
        return 0;
    zeroMode = std::int16_t(ui.zeroMode->currentIndex());
    shift = std::int16_t(ui.shift->value());
    fillZero = std::int16_t(ui.fillZero->value());
    return 1;
}
