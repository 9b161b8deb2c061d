// The console's keys pressed by another program: only what the user could
// press now, so that remote commands obey the same locks as the keys.
#include "panel/frmCtl.h"

#include "panel/TapeFrame.h"

#include "ui_frmCtl.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

bool press(QPushButton *key)
{
    if (!key->isEnabled()) return false; // also while an ancestor is disabled
    key->click();
    return true;
}

} // namespace

bool frmCtl::pressConsoleKey(ConsoleKey key)
{
    if (!isEnabled()) return false;
    switch (key) {
    case ConsoleKey::RouteSet:
        return press(routeSetKey(1));
    case ConsoleKey::StepForward:
        return press(stepKey(1));
    case ConsoleKey::StepBack:
        return press(stepKey(0));
    case ConsoleKey::DisplayClear:
        return press(displayClearKey());
    case ConsoleKey::TapeNext:
        return broadcastFrame()->isEnabled() && broadcastFrame()->pressButton(1);
    case ConsoleKey::TapeBack:
        return broadcastFrame()->isEnabled() && broadcastFrame()->pressButton(0);
    case ConsoleKey::TapeStop:
        return broadcastFrame()->isEnabled() && broadcastFrame()->pressButton(2);
    }
    return false;
}

bool frmCtl::displayCleared() const { return displayClearKey()->isChecked(); }

bool frmCtl::setLateNightFare(bool on)
{
    if (!isEnabled() || !lateNightBox()->isEnabled()) return false;
    lateNightBox()->setChecked(on);
    return true;
}

bool frmCtl::lateNightFare() const { return lateNightBox()->isChecked(); }
