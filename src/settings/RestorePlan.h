#pragma once
// How a loaded settings record is restored: the steps in their fixed order,
// which stored values a control refuses, and what the settings are once the
// restore has run. A refused value is not taken: its step keeps the current
// (at start-up the default) value and every later step is restored as
// usual, so one bad field costs that field only, and the next exit writes
// back everything else as it was stored.
//
// The restore order. Which fields each step takes, and what their controls
// refuse, is the settings fields' table (SettingsFields.h); a step without
// fields runs a handler only.
//
//   board, from the record
//     FareDigits          the 24 fare digits: ZeroMode, Shift, FillZero of
//                         each (the digit's own setters repair values out
//                         of range: the plan keeps them as stored, so read
//                         the repaired ones back), the fare colours, then
//                         Value " " (blank)
//     ClockDigits         the two clock digits take the fare colours
//     StopNameDisplay     the stop-name display's colours
//   options dialog (SetOptionInfo)
//     Folders, TicketLabelsShown, TicketLabelColors, TicketNumbering,
//     TicketLeadingZero,
//     PanelPictureChoice  option buttons 0, 1, 7, 6, 3, 2, 4, 5
//     UserPanelPictures
//     BacklightReapply    the panel's backlight Click for its current mode
//     DigitColors
//     InfoSectionShown, InfoSectionCell, InfoSectionFromZero,
//     InfoTicketShown, InfoTicketCell, InfoRouteShown, InfoRouteCell,
//     InfoColumnShown, InfoColumn, InfoColumnCell
//     PreviewDigits       the dialog's two sample digits take the colours
//     StopNameColors, StopNameFont, StopNameBold
//     KeyAndStepSounds    route set, key; step playing, then step rule;
//                         the step chime
//     StepChimeColumn
//     ChimeSounds         the step chimes by value; broadcast playing, then
//                         broadcast rule; the broadcast chimes
//     TicketPreviewShown, TicketPreviewSetup
//     PluginLoad          SetPlgin for the plug-in file
//   control panel (SetCtrlDataInfo)
//     PanelPosition
//     ScrollSpeed         as 16 bits; raises its Change
//     ScrollStartWait     as 16 bits; raises its Change
//     EntryFrameSelector
//     PreviewOpen         its Click widens the panel
//     LateNightFare       its Click
//     EntryFrameReplay    the double-click of the selected entry frame
//   board (SetFormInfo)
//     BoardPosition
//   ApplyOptions          SetProp
//
// The custom colours (block 9) are taken as the record is read, before any
// step. Window positions are taken as stored; bringing a window back onto
// the screen is the window's business.
//
// Values a control refuses (the step is skipped, error 380 unless said):
//   a check box: a state other than 0, 1 and 2 (2, grayed, counts as each
//     box's use says and is saved back as 2, see Settings::grayed);
//   a list: a position below -1 or beyond its list (-1 selects nothing);
//   a slider: a value outside 16 bits (error 6), or outside its range;
//   the entry-frame replay: a selector other than 0 and 1 (error 340; the
//     selector keeps its current value and no frame is replayed).
// Colours, texts, option buttons (any non-zero state selects) and the
// per-digit rules are never refused.
#include "platform/AppError.h"
#include "settings/Settings.h"
#include "settings/SettingsCodec.h"

#include <optional>
#include <vector>

namespace settings {

enum class RestoreStep {
    FareDigits,
    ClockDigits,
    StopNameDisplay,
    Folders,
    TicketLabelsShown,
    TicketLabelColors,
    TicketNumbering,
    TicketLeadingZero,
    PanelPictureChoice,
    UserPanelPictures,
    BacklightReapply,
    DigitColors,
    InfoSectionShown,
    InfoSectionCell,
    InfoSectionFromZero,
    InfoTicketShown,
    InfoTicketCell,
    InfoRouteShown,
    InfoRouteCell,
    InfoColumnShown,
    InfoColumn,
    InfoColumnCell,
    PreviewDigits,
    StopNameColors,
    StopNameFont,
    StopNameBold,
    KeyAndStepSounds,
    StepChimeColumn,
    ChimeSounds,
    TicketPreviewShown,
    TicketPreviewSetup,
    PluginLoad,
    PanelPosition,
    ScrollSpeed,
    ScrollStartWait,
    EntryFrameSelector,
    PreviewOpen,
    LateNightFare,
    EntryFrameReplay,
    BoardPosition,
    ApplyOptions,
    Done // past the last step: everything was restored
};

// The list sizes and slider ranges of the controls the record restores.
inline constexpr int kNumberingStyles = 12;
inline constexpr int kFareCells = 24;
inline constexpr int kFareColumns = 150;
inline constexpr int kStopNameFontModes = 5;
inline constexpr int kScrollSpeedMin = 1, kScrollSpeedMax = 2000;
inline constexpr int kScrollStartWaitMin = 0, kScrollStartWaitMax = 3000;

struct Rejection {
    RestoreStep step;
    int field; // the file field number of the refused value
    AppError error;
};

// Every step that refuses its stored value, in restore order.
std::vector<Rejection> rejections(const StoredSettings &stored);
// The first of them, if any.
std::optional<Rejection> firstRejection(const StoredSettings &stored);

struct RestorePlan {
    // The settings once restored: the stored values of every step that took
    // them (and the custom colours), the current values of refused steps.
    Settings settings;
    bool read = true;               // false: the file could not be read, no step runs
    std::vector<Rejection> refused; // the refused steps, in restore order
    // The one message of the load: why the file could not be read, or the
    // first refusal.
    std::optional<AppError> error;
    bool ran(RestoreStep step) const
    {
        if (!read) return false;
        for (const Rejection &r : refused)
            if (r.step == step) return false;
        return true;
    }
};

// The restore of stored over current. The backlight mode, which the record
// does not keep, stays current.
RestorePlan planRestore(const Settings &current, const StoredSettings &stored);

// A restore that runs no step (the file could not be read): current
// settings, nothing run.
RestorePlan failedRestore(const Settings &current, const AppError &error);

} // namespace settings
