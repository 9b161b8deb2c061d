#pragma once
// Every user setting of the simulator, one named field each, with the value
// a fresh start has. The options dialog and the control panel are views of
// this model; everything else reads its settings from here. The groups follow
// the blocks of the settings file, in the file's order.
//
// Choices among option buttons are kept as the index of the selected button,
// or kNoChoice when none is selected (the settings file can say so). Lists
// keep their 0-based position (kNoChoice: nothing selected). Colours are
// 0x00BBGGRR values. Every group compares field by field.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

namespace settings {

inline constexpr std::int16_t kNoChoice = -1;

// The three backlight modes of the board, in the order of the panel's switch.
enum BacklightMode : std::int16_t { BacklightOff = 0, BacklightOn1 = 1, BacklightOn2 = 2 };

struct Folders {
    QString fareFolder;      // where <route>.hy3 lies; empty: the current folder
    QString broadcastFolder; // where <route>tp.csv lies; empty: the current folder

    bool operator==(const Folders &) const = default;
};

struct Panel {
    bool ticketLabelsShown = true; // the numbered-ticket labels over the fare cells
    // Text colour of the ticket-number labels per backlight mode (OFF, ON1, ON2).
    std::array<std::uint32_t, 3> ticketLabelColor{0xFFFFFF, 0xC0FFC0, 0x80C0FF};
    std::int16_t ticketNumberingStyle = 0; // 0..11, the styles of the numbering list
    bool ticketNumberLeadingZero = false;  // "1" shown as "01"

    // 0: every backlight mode uses its built-in panel picture; 1: each mode
    // chooses below.
    std::int16_t panelPictureRule = 0;
    static constexpr std::int16_t kPictureBuiltIn = 0, kPictureUser = 1;
    // Per backlight mode (OFF, ON1, ON2): kPictureBuiltIn or kPictureUser.
    std::array<std::int16_t, 3> modePicture{kPictureBuiltIn, kPictureBuiltIn, kPictureBuiltIn};
    std::array<QString, 3> userPanelPicture; // picture file per backlight mode

    bool operator==(const Panel &) const = default;
};

struct DigitColors {
    std::uint32_t fareBack = 0x858585;  // fare digits and the clock
    std::uint32_t fareUnlit = 0x808DA7;
    std::uint32_t fareLit = 0x79B9FF;
    std::uint32_t smallBack = 0x646464; // the small digits above the fares
    std::uint32_t smallUnlit = 0x728068;
    std::uint32_t smallLit = 0x6EC87E;

    bool operator==(const DigitColors &) const = default;
};

// Up to four values shown in fare cells instead of their fares. Cells are
// 0-based list positions: 0 is fare cell 1.
struct InfoDigits {
    bool showSection = false;
    std::int16_t sectionCell = 0;
    bool sectionFromZero = false;
    bool showTicketNumber = false;
    std::int16_t ticketNumberCell = 0;
    bool showRouteNumber = false;
    std::int16_t routeNumberCell = 0;
    bool showColumn = false;
    std::int16_t column = 0; // 0 is fare-data column 1
    std::int16_t columnCell = 0;

    bool operator==(const InfoDigits &) const = default;
};

struct StopName {
    std::uint32_t back = 0x808080;
    std::uint32_t lit = 0x00FFFF;
    std::int16_t fontMode = kNoChoice; // 0..4; none chosen draws every character Gothic
    bool bold = false;

    bool operator==(const StopName &) const = default;
};

// A chime played before something happens: always one sound, or one of three
// chosen by a value 1..3 (any other value plays nothing).
struct ChimeChoice {
    static constexpr std::int16_t kAlways = 0, kByValue = 1;
    static constexpr std::int16_t kPlayToEnd = 0, kPlayAlong = 1;
    std::int16_t rule = kAlways;
    std::int16_t playing = kPlayAlong; // kPlayToEnd waits for the sound first
    QString always;
    std::array<QString, 3> byValue; // for the values 1, 2, 3

    bool operator==(const ChimeChoice &) const = default;
};

struct Sounds {
    QString routeSet; // the route set and a section-digit pick
    QString key;      // every keypad key and a route-digit pick
    ChimeChoice step;           // data steps forward and back
    std::int16_t stepColumn = 0; // fare-data column that picks the step chime (0 is column 1)
    ChimeChoice broadcast{ChimeChoice::kAlways, ChimeChoice::kPlayToEnd, {}, {}}; // before a spoken line

    bool operator==(const Sounds &) const = default;
};

struct TicketPreview {
    bool enabled = false;
    QString pluginFile;
    static constexpr std::int16_t kDateToday = 0, kDateAtRouteSet = 1, kDateFixed = 2;
    std::int16_t dateRule = kDateToday;
    QString fixedDate = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));

    bool operator==(const TicketPreview &) const = default;
};

struct Console {
    std::int16_t entryFrame = 0;    // which route-entry frame was put in front last (0 lists, 1 keypad)
    std::int32_t scrollSpeed = 1;   // stop-name scroll speed slider, 1..2000
    std::int32_t scrollStartWait = 0; // stop-name start wait slider, ms, 0..3000
    bool lateNightFare = false;
    bool previewOpen = false;
    std::int32_t leftTwips = 0, topTwips = 0;
    // The backlight switch (not kept in the settings file).
    std::int16_t backlight = BacklightOff;

    bool operator==(const Console &) const = default;
};

struct Board {
    std::int32_t leftTwips = 0, topTwips = 0;

    bool operator==(const Board &) const = default;
};

// Per fare cell display rules, edited by double-clicking a fare digit.
struct DigitRules {
    std::int16_t shift = 0;
    std::int16_t zeroMode = 0;
    std::int16_t fillZero = 0;

    bool operator==(const DigitRules &) const = default;
};

// The check boxes a settings file held in their third state, 2 (grayed),
// named after the fields they go with. Such a box counts as its use says
// (the labels are shown and the leading zero is added for a state that is
// not clear; every other box counts only when checked, state 1), its field
// holds what it counts as, and it is written back as 2 until it is changed.
struct GrayedBoxes {
    bool ticketLabelsShown = false;
    bool ticketNumberLeadingZero = false;
    bool showSection = false;
    bool sectionFromZero = false;
    bool showTicketNumber = false;
    bool showRouteNumber = false;
    bool showColumn = false;
    bool stopNameBold = false;
    bool previewEnabled = false;
    bool lateNightFare = false;
    bool previewOpen = false;

    bool operator==(const GrayedBoxes &) const = default;
};

struct Settings {
    Folders folders;
    Panel panel;
    DigitColors digitColors;
    InfoDigits infoDigits;
    StopName stopName;
    Sounds sounds;
    TicketPreview preview;
    Console console;
    Board board;
    std::array<std::uint32_t, 17> customColors{}; // the colour chooser's custom colours
    std::array<DigitRules, 24> fareDigitRules{};  // fare cells 1..24
    GrayedBoxes grayed;

    bool operator==(const Settings &) const = default;
};

// After the options dialog has stored its boxes over before: a grayed box
// the user changed is grayed no more.
void forgetChangedGrayed(Settings &now, const Settings &before);

} // namespace settings

using settings::Settings;
