#include "dialogs/ZanfoRes.h"

#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

int Call_dlg111(QWidget *owner, SystemTime &date)
{
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg111"));
    dlg.setWindowTitle(QStringLiteral("日付の選択"));
    auto *layout = new QVBoxLayout(&dlg);
    auto *calendar = new QCalendarWidget(&dlg);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    calendar->setFirstDayOfWeek(Qt::Sunday);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A record that holds a date opens on it; the usual zeroed one on today.
    const QDate given(date.wYear, date.wMonth, date.wDay);
    calendar->setSelectedDate(given.isValid() ? given : QDate::currentDate());
    layout->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(calendar, &QCalendarWidget::activated, &dlg, &QDialog::accept);
    layout->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted) return 0;

    const QDate chosen = calendar->selectedDate();
    date.wYear = std::uint16_t(chosen.year());
    date.wMonth = std::uint16_t(chosen.month());
    date.wDay = std::uint16_t(chosen.day());
    date.wDayOfWeek = std::uint16_t(chosen.dayOfWeek() % 7); // Sunday is 0
    return 1;
}
