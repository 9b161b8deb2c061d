// The settings file read at start-up and written at exit: the part of the
// application context that brings the windows to the file and back.
#include "app/AppContext.h"

#include "app/FramePosition.h"
#include "app/SetProp.h"
#include "board/Form1.h"
#include "gui/Twips.h"
#include "panel/frmCtl.h"
#include "settings/SettingsErrors.h"
#include "settings/Settings.h"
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

void AppContext::LoadIniFile()
{
    using Step = settings::RestoreStep;
    const settings::Load load = settings::loadSettings(settingsFile_, *settings_);
    if (load.fileMissing) return;
    const settings::RestorePlan &plan = load.plan;
    // The settings take every value the restore reaches; the windows are
    // brought to them step by step in the order below.
    updateSettings([&plan](Settings &s) { s = plan.settings; });
    Form1 &board = *form1_;
    frmCtl &ctl = *ctl_;
    const settings::Console &console = settings_->console;

    if (plan.ran(Step::FareDigits)) board.restoreFareDigits();
    if (plan.ran(Step::ClockDigits)) board.restoreClockColors();
    if (plan.ran(Step::StopNameDisplay)) board.restoreStopNameColors();
    // The options dialog shows the settings whenever it opens.
    if (plan.ran(Step::BacklightReapply)) Option4_Click(*this, pressedBacklight(console.backlight));
    if (plan.ran(Step::PluginLoad)) restorePlugin(settings_->preview.pluginFile);
    if (plan.ran(Step::PanelPosition)) placeWindow(ctl, console.leftTwips, console.topTwips);
    if (plan.ran(Step::ScrollSpeed)) ctl.restoreScrollSlider(0);
    if (plan.ran(Step::ScrollStartWait)) ctl.restoreScrollSlider(1);
    if (plan.ran(Step::PreviewOpen)) ctl.restorePreviewOpen();
    if (plan.ran(Step::LateNightFare)) ctl.restoreLateNightFare();
    if (plan.ran(Step::EntryFrameReplay)) ctl.restoreEntryFrame();
    if (plan.ran(Step::BoardPosition)) placeWindow(board, settings_->board.leftTwips, settings_->board.topTwips);
    if (plan.ran(Step::ApplyOptions)) SetProp(*this);
    if (plan.error) messageBox(settings::errorMessage(*plan.error), false);
}

void AppContext::SaveIniFile()
{
    // The digits, the options (kept in the settings whenever the dialog is
    // left), the panel and the board, in this order.
    const Form1::FareDigitRules rules = form1_->fareDigitRules();
    updateSettings([&rules](Settings &s) { s.fareDigitRules = rules; });
    // Each window's outer top-left, its frame's.
    const QPoint console = ctl_->frameGeometry().topLeft();
    const QPoint board = form1_->frameGeometry().topLeft();
    updateSettings([&](Settings &s) {
        s.console.leftTwips = twips(console.x());
        s.console.topTwips = twips(console.y());
        s.board.leftTwips = twips(board.x());
        s.board.topTwips = twips(board.y());
    });
    if (const std::optional<AppError> e = settings::saveSettings(settingsFile_, *settings_))
        messageBox(settings::errorMessage(*e), false);
}
