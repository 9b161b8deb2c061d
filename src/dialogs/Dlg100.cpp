#include "dialogs/ZanfoRes.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

int Call_dlg100(QWidget *owner, std::int16_t keta, std::int16_t &zeroMode, std::int16_t &shift,
                std::int16_t &fillZero)
{
    const int cells = std::max<int>(1, keta);

    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("dlg100"));
    dlg.setWindowTitle(QStringLiteral("桁表示設定"));
    auto *layout = new QVBoxLayout(&dlg);
    auto *form = new QFormLayout;
    layout->addLayout(form);

    auto *zeroBox = new QComboBox(&dlg);
    zeroBox->setObjectName(QStringLiteral("zeroMode"));
    zeroBox->addItems({QStringLiteral("0と空欄は表示しない"), QStringLiteral("0と空欄は「0」を表示"),
                       QStringLiteral("-1は「0」、0は表示しない"), QStringLiteral("-1・0・空欄は「0」を表示")});
    zeroBox->setCurrentIndex(zeroMode >= 0 && zeroMode <= 3 ? zeroMode : 0);
    form->addRow(QStringLiteral("ゼロ表示:"), zeroBox);

    auto *shiftBox = new QSpinBox(&dlg);
    shiftBox->setObjectName(QStringLiteral("shift"));
    shiftBox->setRange(0, cells - 1);
    shiftBox->setValue(shift);
    form->addRow(QStringLiteral("右側の空き桁数:"), shiftBox);

    auto *fillBox = new QSpinBox(&dlg);
    fillBox->setObjectName(QStringLiteral("fillZero"));
    fillBox->setRange(0, cells);
    fillBox->setSpecialValueText(QStringLiteral("しない"));
    fillBox->setValue(fillZero);
    form->addRow(QStringLiteral("ゼロ埋め桁数:"), fillBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    layout->addWidget(buttons);

    if (dlg.exec() != QDialog::Accepted)
        return 0;
    zeroMode = std::int16_t(zeroBox->currentIndex());
    shift = std::int16_t(shiftBox->value());
    fillZero = std::int16_t(fillBox->value());
    return 1;
}
