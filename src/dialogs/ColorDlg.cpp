#include "gui/Colors.h"
#include "dialogs/ZanfoRes.h"
#include "dialogs/QtDialogState.h"

#include <QColorDialog>
#include <algorithm>

int ZanfoChooseColor(QWidget *owner, std::uint32_t &color, CustomColors &custColors)
{
    // Qt's dialog has 16 custom wells: they show entries 0 to 15; entry 16
    // has no well and is kept as it is.
    keepQtDialogStateOutOfUserSettings();
    const int wells = std::min(QColorDialog::customCount(), int(custColors.size()));
    for (int i = 0; i < wells; ++i) QColorDialog::setCustomColor(i, fromBgr(custColors[size_t(i)]));

    QColorDialog dlg(fromBgr(color), owner);
    dlg.setObjectName(QStringLiteral("ZanfoChooseColor"));
    dlg.setWindowTitle(QStringLiteral("色の設定"));
    dlg.setOption(QColorDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted) return 0;

    color = toBgr(dlg.selectedColor());
    for (int i = 0; i < wells; ++i) custColors[size_t(i)] = toBgr(QColorDialog::customColor(i));
    return 1;
}
