#include "dialogs/ZanfoRes.h"
#include "ui_Dlg111.h"

#include <QDate>
#include <QDialog>
#include <QPushButton>

int Call_dlg111(QWidget *owner, SystemTime &date)
{
    QDialog dlg(owner);
    Ui::dlg111 ui;
    ui.setupUi(&dlg);
    // A standard button's text is the button box's to set, not the form's.
    ui.buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    // A record that holds a date opens on it; the usual zeroed one on today.
    const QDate given(date.wYear, date.wMonth, date.wDay);
    ui.calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    if (dlg.exec() != QDialog::Accepted) return 0;

    const QDate chosen = ui.calendar->selectedDate();
    date.wYear = std::uint16_t(chosen.year());
    date.wMonth = std::uint16_t(chosen.month());
    date.wDay = std::uint16_t(chosen.day());
    date.wDayOfWeek = std::uint16_t(chosen.dayOfWeek() % 7); // Sunday is 0
    return 1;
}
