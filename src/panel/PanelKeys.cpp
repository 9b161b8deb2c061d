#include "panel/PanelKeys.h"

#include "panel/PanelKeyMap.h"
#include "panel/TapeFrame.h"
#include "panel/frmCtl.h"

#include <QPushButton>

void bindConsoleKeys(PanelKeyMap &keys, frmCtl &panel)
{
    // A keypad key sends the digit with the keypad modifier; the shortcut of
    // the plain digit takes it as well.
    for (int d = 0; d <= 9; ++d)
        keys.bind(panel.CommandButton1[size_t(d)], {QKeySequence(Qt::Key_0 + d)}, QString::number(d));
    // Both frames have their "リセット"; only the one in front can be reached.
    for (QPushButton *reset : panel.Command1)
        keys.bind(reset, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, QStringLiteral("Enter"));
    keys.bind(panel.CommandButton1[10], {QKeySequence(Qt::Key_Backspace)}, QStringLiteral("BackSpace"));
    keys.bind(panel.Command2[1], {QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_PageDown)},
              QStringLiteral("→ / PageDown"));
    keys.bind(panel.Command2[0], {QKeySequence(Qt::Key_Left), QKeySequence(Qt::Key_PageUp)},
              QStringLiteral("← / PageUp"));
    keys.bind(panel.Check1, {QKeySequence(Qt::Key_Delete)}, QStringLiteral("Delete"));
    keys.bind(panel.grpM_Tape->cmdTapeNext, {QKeySequence(Qt::Key_N)}, QStringLiteral("N"));
    keys.bind(panel.grpM_Tape->cmdTapeBack, {QKeySequence(Qt::Key_B)}, QStringLiteral("B"));
    keys.bind(panel.grpM_Tape->cmdTapeStop, {QKeySequence(Qt::Key_S)}, QStringLiteral("S"));
}
