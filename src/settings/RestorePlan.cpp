#include "settings/RestorePlan.h"

#include "settings/SettingsErrors.h"

#include <iterator>

namespace settings {
namespace {

using Check = std::optional<AppError> (*)(const StoredSettings &);
using Take = void (*)(Settings &to, const Settings &from);

std::optional<AppError> checkBoxState(std::int16_t state)
{
    if (state >= 0 && state <= 2) return std::nullopt;
    return errors::invalidPropertyValue();
}

std::optional<AppError> listPosition(std::int16_t position, int entries)
{
    if (position >= -1 && position < entries) return std::nullopt;
    return errors::invalidPropertyValue();
}

std::optional<AppError> sliderValue(std::int32_t value, int min, int max)
{
    if (value < -32768 || value > 32767) return errors::overflow();
    if (value >= min && value <= max) return std::nullopt;
    return errors::invalidPropertyValue();
}

// One restore step: the fields it takes into the settings (none for the
// steps that only run a handler) and the check of the stored value it sets.
struct Step {
    RestoreStep step;
    int field; // the field the check reads; 0 when the step has no check
    Take take;
    Check check;
};

// The fare-digit colours reach the board in the first step, the small-digit
// colours with the dialog's buttons; the stop-name colours in the third.
constexpr Step kSteps[] = {
    {RestoreStep::FareDigits, 0,
     [](Settings &to, const Settings &from) {
         to.fareDigitRules = from.fareDigitRules;
         to.digitColors.fareBack = from.digitColors.fareBack;
         to.digitColors.fareUnlit = from.digitColors.fareUnlit;
         to.digitColors.fareLit = from.digitColors.fareLit;
     },
     nullptr},
    {RestoreStep::ClockDigits, 0, nullptr, nullptr},
    {RestoreStep::StopNameDisplay, 0,
     [](Settings &to, const Settings &from) {
         to.stopName.back = from.stopName.back;
         to.stopName.lit = from.stopName.lit;
     },
     nullptr},
    {RestoreStep::Folders, 0, [](Settings &to, const Settings &from) { to.folders = from.folders; }, nullptr},
    {RestoreStep::TicketLabelsShown, 3,
     [](Settings &to, const Settings &from) { to.panel.ticketLabelsShown = from.panel.ticketLabelsShown;
         to.grayed.ticketLabelsShown = from.grayed.ticketLabelsShown;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.ticketLabelsShown); }},
    {RestoreStep::TicketLabelColors, 0,
     [](Settings &to, const Settings &from) { to.panel.ticketLabelColor = from.panel.ticketLabelColor; }, nullptr},
    {RestoreStep::TicketNumbering, 7,
     [](Settings &to, const Settings &from) { to.panel.ticketNumberingStyle = from.panel.ticketNumberingStyle; },
     [](const StoredSettings &s) { return listPosition(s.settings.panel.ticketNumberingStyle, kNumberingStyles); }},
    {RestoreStep::TicketLeadingZero, 8,
     [](Settings &to, const Settings &from) { to.panel.ticketNumberLeadingZero = from.panel.ticketNumberLeadingZero;
         to.grayed.ticketNumberLeadingZero = from.grayed.ticketNumberLeadingZero;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.ticketNumberLeadingZero); }},
    {RestoreStep::PanelPictureChoice, 0,
     [](Settings &to, const Settings &from) {
         to.panel.panelPictureRule = from.panel.panelPictureRule;
         to.panel.modePicture = from.panel.modePicture;
     },
     nullptr},
    {RestoreStep::UserPanelPictures, 0,
     [](Settings &to, const Settings &from) { to.panel.userPanelPicture = from.panel.userPanelPicture; }, nullptr},
    {RestoreStep::BacklightReapply, 0, nullptr, nullptr},
    {RestoreStep::DigitColors, 0, [](Settings &to, const Settings &from) { to.digitColors = from.digitColors; },
     nullptr},
    {RestoreStep::InfoSectionShown, 26,
     [](Settings &to, const Settings &from) { to.infoDigits.showSection = from.infoDigits.showSection;
         to.grayed.showSection = from.grayed.showSection;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.showSection); }},
    {RestoreStep::InfoSectionCell, 27,
     [](Settings &to, const Settings &from) { to.infoDigits.sectionCell = from.infoDigits.sectionCell; },
     [](const StoredSettings &s) { return listPosition(s.settings.infoDigits.sectionCell, kFareCells); }},
    {RestoreStep::InfoSectionFromZero, 28,
     [](Settings &to, const Settings &from) { to.infoDigits.sectionFromZero = from.infoDigits.sectionFromZero;
         to.grayed.sectionFromZero = from.grayed.sectionFromZero;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.sectionFromZero); }},
    {RestoreStep::InfoTicketShown, 29,
     [](Settings &to, const Settings &from) { to.infoDigits.showTicketNumber = from.infoDigits.showTicketNumber;
         to.grayed.showTicketNumber = from.grayed.showTicketNumber;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.showTicketNumber); }},
    {RestoreStep::InfoTicketCell, 30,
     [](Settings &to, const Settings &from) { to.infoDigits.ticketNumberCell = from.infoDigits.ticketNumberCell; },
     [](const StoredSettings &s) { return listPosition(s.settings.infoDigits.ticketNumberCell, kFareCells); }},
    {RestoreStep::InfoRouteShown, 31,
     [](Settings &to, const Settings &from) { to.infoDigits.showRouteNumber = from.infoDigits.showRouteNumber;
         to.grayed.showRouteNumber = from.grayed.showRouteNumber;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.showRouteNumber); }},
    {RestoreStep::InfoRouteCell, 32,
     [](Settings &to, const Settings &from) { to.infoDigits.routeNumberCell = from.infoDigits.routeNumberCell; },
     [](const StoredSettings &s) { return listPosition(s.settings.infoDigits.routeNumberCell, kFareCells); }},
    {RestoreStep::InfoColumnShown, 33,
     [](Settings &to, const Settings &from) { to.infoDigits.showColumn = from.infoDigits.showColumn;
         to.grayed.showColumn = from.grayed.showColumn;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.showColumn); }},
    {RestoreStep::InfoColumn, 34,
     [](Settings &to, const Settings &from) { to.infoDigits.column = from.infoDigits.column; },
     [](const StoredSettings &s) { return listPosition(s.settings.infoDigits.column, kFareColumns); }},
    {RestoreStep::InfoColumnCell, 35,
     [](Settings &to, const Settings &from) { to.infoDigits.columnCell = from.infoDigits.columnCell; },
     [](const StoredSettings &s) { return listPosition(s.settings.infoDigits.columnCell, kFareCells); }},
    {RestoreStep::PreviewDigits, 0, nullptr, nullptr},
    {RestoreStep::StopNameColors, 0, nullptr, nullptr},
    {RestoreStep::StopNameFont, 38,
     [](Settings &to, const Settings &from) { to.stopName.fontMode = from.stopName.fontMode; },
     [](const StoredSettings &s) { return listPosition(s.settings.stopName.fontMode, kStopNameFontModes); }},
    {RestoreStep::StopNameBold, 39, [](Settings &to, const Settings &from) { to.stopName.bold = from.stopName.bold;
         to.grayed.stopNameBold = from.grayed.stopNameBold;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.stopNameBold); }},
    {RestoreStep::KeyAndStepSounds, 0,
     [](Settings &to, const Settings &from) {
         to.sounds.routeSet = from.sounds.routeSet;
         to.sounds.key = from.sounds.key;
         to.sounds.step.playing = from.sounds.step.playing;
         to.sounds.step.rule = from.sounds.step.rule;
         to.sounds.step.always = from.sounds.step.always;
     },
     nullptr},
    {RestoreStep::StepChimeColumn, 47,
     [](Settings &to, const Settings &from) { to.sounds.stepColumn = from.sounds.stepColumn; },
     [](const StoredSettings &s) { return listPosition(s.settings.sounds.stepColumn, kFareColumns); }},
    {RestoreStep::ChimeSounds, 0,
     [](Settings &to, const Settings &from) {
         to.sounds.step.byValue = from.sounds.step.byValue;
         to.sounds.broadcast = from.sounds.broadcast;
     },
     nullptr},
    {RestoreStep::TicketPreviewShown, 59,
     [](Settings &to, const Settings &from) { to.preview.enabled = from.preview.enabled;
         to.grayed.previewEnabled = from.grayed.previewEnabled;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.previewEnabled); }},
    {RestoreStep::TicketPreviewSetup, 0,
     [](Settings &to, const Settings &from) {
         to.preview.pluginFile = from.preview.pluginFile;
         to.preview.dateRule = from.preview.dateRule;
         to.preview.fixedDate = from.preview.fixedDate;
     },
     nullptr},
    {RestoreStep::PluginLoad, 0, nullptr, nullptr},
    {RestoreStep::PanelPosition, 0,
     [](Settings &to, const Settings &from) {
         to.console.leftTwips = from.console.leftTwips;
         to.console.topTwips = from.console.topTwips;
     },
     nullptr},
    {RestoreStep::ScrollSpeed, 66,
     [](Settings &to, const Settings &from) { to.console.scrollSpeed = from.console.scrollSpeed; },
     [](const StoredSettings &s) {
         return sliderValue(s.settings.console.scrollSpeed, kScrollSpeedMin, kScrollSpeedMax);
     }},
    {RestoreStep::ScrollStartWait, 67,
     [](Settings &to, const Settings &from) { to.console.scrollStartWait = from.console.scrollStartWait; },
     [](const StoredSettings &s) {
         return sliderValue(s.settings.console.scrollStartWait, kScrollStartWaitMin, kScrollStartWaitMax);
     }},
    {RestoreStep::EntryFrameSelector, 0,
     [](Settings &to, const Settings &from) { to.console.entryFrame = from.console.entryFrame; }, nullptr},
    {RestoreStep::PreviewOpen, 69,
     [](Settings &to, const Settings &from) { to.console.previewOpen = from.console.previewOpen;
         to.grayed.previewOpen = from.grayed.previewOpen;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.previewOpen); }},
    {RestoreStep::LateNightFare, 68,
     [](Settings &to, const Settings &from) { to.console.lateNightFare = from.console.lateNightFare;
         to.grayed.lateNightFare = from.grayed.lateNightFare;
     },
     [](const StoredSettings &s) { return checkBoxState(s.checkBoxes.lateNightFare); }},
    {RestoreStep::EntryFrameReplay, 65,
     [](Settings &to, const Settings &from) { to.console.entryFrame = from.console.entryFrame; },
     [](const StoredSettings &s) -> std::optional<AppError> {
         const std::int16_t frame = s.settings.console.entryFrame;
         if (frame == 0 || frame == 1) return std::nullopt;
         return errors::noSuchControlArrayElement(frame);
     }},
    {RestoreStep::BoardPosition, 0, [](Settings &to, const Settings &from) { to.board = from.board; }, nullptr},
    {RestoreStep::ApplyOptions, 0, nullptr, nullptr},
};

constexpr bool inRestoreOrder()
{
    for (std::size_t i = 0; i < std::size(kSteps); ++i)
        if (kSteps[i].step != static_cast<RestoreStep>(i)) return false;
    return std::size(kSteps) == static_cast<std::size_t>(RestoreStep::Done);
}
static_assert(inRestoreOrder(), "one entry per restore step, in the order of RestoreStep");

} // namespace

std::vector<Rejection> rejections(const StoredSettings &stored)
{
    std::vector<Rejection> found;
    for (const Step &s : kSteps) {
        if (!s.check) continue;
        if (std::optional<AppError> error = s.check(stored)) found.push_back(Rejection{s.step, s.field, *error});
    }
    return found;
}

std::optional<Rejection> firstRejection(const StoredSettings &stored)
{
    for (const Step &s : kSteps) {
        if (!s.check) continue;
        if (std::optional<AppError> error = s.check(stored)) return Rejection{s.step, s.field, *error};
    }
    return std::nullopt;
}

RestorePlan planRestore(const Settings &current, const StoredSettings &stored)
{
    RestorePlan plan;
    plan.settings = current;
    plan.settings.customColors = stored.settings.customColors;
    for (const Step &s : kSteps) {
        std::optional<AppError> error = s.check ? s.check(stored) : std::nullopt;
        if (!error) {
            if (s.take) s.take(plan.settings, stored.settings);
            continue;
        }
        // Refused: the step's fields go back to the current values (an
        // earlier step may have taken them, as the selector before its
        // replay).
        if (s.take) s.take(plan.settings, current);
        if (!plan.error) plan.error = error;
        plan.refused.push_back(Rejection{s.step, s.field, std::move(*error)});
    }
    return plan;
}

RestorePlan failedRestore(const Settings &current, const AppError &error)
{
    RestorePlan plan;
    plan.settings = current;
    plan.read = false;
    plan.error = error;
    return plan;
}

} // namespace settings
