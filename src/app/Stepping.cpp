#include "app/RouteOperations.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "platform/AppError.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

// Shows the current section; an update that fails is reported and the
// board stays usable.
void RouteOperations::showCurrent()
{
    try {
        DispData(std::int16_t(route_.CurIndex + 1));
    } catch (const AppError &e) {
        ctx_.messageBox(e.description, false);
    } catch (const std::exception &e) {
        ctx_.messageBox(QString::fromLocal8Bit(e.what()), false);
    }
}

void RouteOperations::DataStep(int index)
{
    const std::optional<std::int16_t> next = operation::stepIndex(route_, index == 1);
    if (!next) return;
    route_.CurIndex = *next;
    // The bus has left: the stop request is answered.
    ctx_.form1().setStopRequestLit(false);
    const std::optional<operation::Chime> chime =
        operation::stepChime(ctx_.settings().sounds, table_, std::int16_t(route_.CurIndex + 1));
    if (chime) ctx_.sound().PlaySoundFile(chime->file, QStringLiteral("S2"), chime->waitToEnd ? -1 : 0, 0);
    showCurrent();
}

void RouteOperations::DisplayClear()
{
    ctx_.form1().clearBoard();
    ctx_.ctl().setEntryLocked(true);
    ctx_.ctl().setBroadcastEnabled(false);
}

void RouteOperations::DisplayRestore()
{
    ctx_.ctl().setEntryLocked(false);
    ctx_.form1().restoreClock();
    // The broadcast frame comes back only where the speech engine started.
    ctx_.ctl().setBroadcastEnabled(ctx_.broadcast().speechAvailable());
    showCurrent();
}
