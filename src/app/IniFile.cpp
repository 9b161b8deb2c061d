#include "app/IniFile.h"

#include "app/AppContext.h"
#include "app/FramePosition.h"
#include "app/RouteOps.h"
#include "board/Form1.h"
#include "gui/Twips.h"
#include "panel/frmCtl.h"
#include "settings/SettingsErrors.h"
#include "settings/SettingsFile.h"

#include <cmath>

namespace {

// A window's frame put where the settings file says (twips); the start-up
// brings it onto a screen afterwards when that is off every one.
void placeWindow(QWidget &w, std::int32_t leftTwips, std::int32_t topTwips)
{
    moveFrameTo(w, QPoint(tw(leftTwips), tw(topTwips)));
}

std::int32_t twips(int pixels) { return std::int32_t(std::lround(pixels * 15.0)); }

} // namespace

void LoadIniFile(AppContext &ctx)
{
    using Step = settings::RestoreStep;
    const settings::Load load = settings::loadSettings(ctx.settingsFile(), ctx.settings());
    if (load.fileMissing) return;
    const settings::RestorePlan &plan = load.plan;
    // The settings take every value the restore reaches; the windows are
    // brought to them step by step in the order below.
    ctx.settings() = plan.settings;
    Form1 &board = ctx.form1();
    frmCtl &ctl = ctx.ctl();
    const settings::Console &console = ctx.settings().console;

    if (plan.ran(Step::FareDigits)) board.restoreFareDigits();
    if (plan.ran(Step::ClockDigits)) board.restoreClockColors();
    if (plan.ran(Step::StopNameDisplay)) board.restoreStopNameColors();
    // The options dialog shows the settings whenever it opens.
    if (plan.ran(Step::BacklightReapply)) Option4_Click(ctx, pressedBacklight(console.backlight));
    if (plan.ran(Step::PluginLoad)) ctx.restorePlugin(ctx.settings().preview.pluginFile);
    if (plan.ran(Step::PanelPosition)) placeWindow(ctl, console.leftTwips, console.topTwips);
    if (plan.ran(Step::ScrollSpeed)) ctl.restoreScrollSlider(0);
    if (plan.ran(Step::ScrollStartWait)) ctl.restoreScrollSlider(1);
    if (plan.ran(Step::PreviewOpen)) ctl.restorePreviewOpen();
    if (plan.ran(Step::LateNightFare)) ctl.restoreLateNightFare();
    if (plan.ran(Step::EntryFrameReplay)) ctl.restoreEntryFrame();
    if (plan.ran(Step::BoardPosition)) placeWindow(board, ctx.settings().board.leftTwips, ctx.settings().board.topTwips);
    if (plan.ran(Step::ApplyOptions)) SetProp(ctx);
    if (plan.error) ctx.messageBox(settings::errorMessage(*plan.error), false);
}

void SaveIniFile(AppContext &ctx)
{
    Settings &s = ctx.settings();
    // The digits, the options (kept in the settings whenever the dialog is
    // left), the panel and the board, in this order.
    s.fareDigitRules = ctx.form1().fareDigitRules();
    // Each window's outer top-left, its frame's.
    const QPoint console = ctx.ctl().frameGeometry().topLeft();
    const QPoint board = ctx.form1().frameGeometry().topLeft();
    s.console.leftTwips = twips(console.x());
    s.console.topTwips = twips(console.y());
    s.board.leftTwips = twips(board.x());
    s.board.topTwips = twips(board.y());
    if (const std::optional<AppError> e = settings::saveSettings(ctx.settingsFile(), s))
        ctx.messageBox(settings::errorMessage(*e), false);
}
