#include "app/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "platform/AppError.h"
#include "sound/SoundSlots.h"

namespace {

// Shows the current section; an update that fails is reported and the
// board stays usable.
void showCurrent(AppContext &ctx)
{
    try {
        DispData(ctx, std::int16_t(ctx.route.CurIndex + 1));
    } catch (const AppError &e) {
        ctx.messageBox(e.description, false);
    } catch (const std::exception &e) {
        ctx.messageBox(QString::fromLocal8Bit(e.what()), false);
    }
}

} // namespace

void DataStep(AppContext &ctx, int index)
{
    const std::optional<std::int16_t> next = operation::stepIndex(ctx.route, index == 1);
    if (!next) return;
    ctx.route.CurIndex = *next;
    // The bus has left: the stop request is answered.
    ctx.form1().setStopRequestLit(false);
    const std::optional<operation::Chime> chime =
        operation::stepChime(ctx.settings().sounds, ctx.table, std::int16_t(ctx.route.CurIndex + 1));
    if (chime) ctx.sound().PlaySoundFile(chime->file, QStringLiteral("S2"), chime->waitToEnd ? -1 : 0, 0);
    showCurrent(ctx);
}

void DisplayClear(AppContext &ctx)
{
    ctx.form1().clearBoard();
    ctx.ctl().setEntryLocked(true);
    ctx.ctl().setBroadcastEnabled(false);
}

void DisplayRestore(AppContext &ctx)
{
    ctx.ctl().setEntryLocked(false);
    ctx.form1().restoreClock();
    ctx.ctl().setBroadcastEnabled(ctx.speechAvailable);
    showCurrent(ctx);
}
