#include "panel/frmCtl.h"

#include "panel/PanelButton.h"
#include "panel/PanelKeyMap.h"
#include "panel/TapeFrame.h"

#include "ui_frmCtl.h"

#include <QPushButton>

void frmCtl::bindConsoleKeys(PanelKeyMap &keys)
{
    // A keypad key sends the digit with the keypad modifier; the shortcut of
    // the plain digit takes it as well.
    const std::array<PanelButton *, 12> keypad = keypadKeys();
    for (int d = 0; d <= 9; ++d) keys.bind(keypad[size_t(d)], {QKeySequence(Qt::Key_0 + d)}, QString::number(d));
    // Both frames have their "リセット"; only the one in front can be reached.
    for (QPushButton *reset : {routeSetKey(0), routeSetKey(1)})
        keys.bind(reset, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, QStringLiteral("Enter"));
    keys.bind(ui->CommandButton1_10, {QKeySequence(Qt::Key_Backspace)}, QStringLiteral("BackSpace"));
    keys.bind(stepKey(1), {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)},
              QStringLiteral("→ / PageDown"));
    keys.bind(stepKey(0), {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)},
              QStringLiteral("← / PageUp"));
    keys.bind(displayClearKey(), {QKeySequence(Qt::Key_Delete)}, QStringLiteral("Delete"));
    // Space is the stop request's only while its button is shown.
    keys.bind(ui->cmdStopRequest, {QKeySequence(Qt::Key_Space)}, QStringLiteral("Space"));
    keys.setKeyEnabled(QKeySequence(Qt::Key_Space), ui->cmdStopRequest->isVisibleTo(this));
    consoleKeys_ = &keys;
    broadcastFrame()->bindKeys(keys);
}
