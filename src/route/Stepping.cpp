/*
 * Moves through the sections of the loaded route and blanks or restores the board. CurIndex counts
 * from 0 while table rows count from 1, so CurIndex + 1 is the section shown. DataStep changes
 * CurIndex, plays the step sound and redraws; DisplayClear leaves CurIndex alone, which is how
 * DisplayRestore can bring the same section back.
 */
#include "route/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "platform/AppError.h"
#include "sound/SoundSlots.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

// Covers both keying frames, the two step buttons and Frame6, so clear and restore switch exactly
// the same set.
void setLocked(AppContext &ctx, bool locked)
{
    frmCtl &ctl = ctx.ctl();
    ctl.Frame1[0]->setEnabled(!locked);
    ctl.Frame1[1]->setEnabled(!locked);
    ctl.Command2[0]->setEnabled(!locked);
    ctl.Command2[1]->setEnabled(!locked);
    ctl.Frame6->setEnabled(!locked);
}

} // namespace

void DataStep(AppContext &ctx, int index)
{
    RouteState &route = ctx.route;
    // Never past the rows the loaded table holds (none before the first
    // route set), never past row 301, never before section 1.
    const int last = std::min({int(route.RecordCount), route.loadedRows, FareTable::kRows}) - 1;
    if (index == 1) {
        // With 20 records last is 19, and a step from CurIndex 19 does nothing. With no rows
        // loaded last is -1, so even CurIndex 0 cannot advance.
        if (route.CurIndex >= last) return;
        ++route.CurIndex;
    } else {
        if (route.CurIndex <= 0) return;
        --route.CurIndex;
    }

    frmOption &opt = ctx.option();
    QString file;
    bool chime = true;
    if (opt.Option2[0]->isChecked()) {
        file = opt.txtSelectSound[7]->text();
    } else {
        const std::int16_t v = ctx.table.at(route.CurIndex + 1, opt.Combo1->currentIndex() + 1);
        // The chosen column of the new section picks the sound: 1 to 3 select slots 8 to 10, any
        // other value means no sound for this step.
        if (v >= 1 && v <= 3) file = opt.txtSelectSound[size_t(7 + v)]->text();
        else chime = false;
    }
    if (chime) ctx.sound().PlaySoundFile(file, QStringLiteral("S2"), opt.Option6[0]->isChecked() ? -1 : 0, 0);
    showCurrent(ctx);
}

void DisplayClear(AppContext &ctx)
{
    Form1 &board = ctx.form1();
    board.ChimeiCtl->SetChimei(QString());
    for (int i = 1; i <= 24; ++i) {
        board.Degit[i]->ResetDegit(false);
        board.S_Degit[i]->ResetDegit(false);
    }
    board.Timer1.stop();
    board.TimeDegit[0]->setValue(QString());
    board.TimeDegit[1]->setValue(QString());
    setLocked(ctx, true);
    ctx.ctl().grpM_Tape->setEnabled(false);
}

void DisplayRestore(AppContext &ctx)
{
    Form1 &board = ctx.form1();
    setLocked(ctx, false);
    // The clock timer stopped by the clear runs again only if the time digits are not hidden.
    if (!board.TimeDegit[0]->isHidden()) board.Timer1.start();
    // Not simply unlocked with the rest: the tape group depends on speech being available.
    ctx.ctl().grpM_Tape->setEnabled(ctx.speechAvailable);
    showCurrent(ctx);
}
