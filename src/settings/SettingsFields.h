#pragma once
// Every field of the settings file, each described once, in file order: its
// number, its member in Settings, its JSON name in the in4 tool, the restore
// step that takes it and what its control refuses. The member's type gives
// the field's type and size on file, its initializer in Settings.h the
// default. The codec (both ways), the restore plan, the in4 tool's JSON and
// the tests' record all walk this one list, so a new setting is its member
// and one line here (a check box also needs its members in GrayedBoxes and
// StoredCheckBoxes).
//
// A member's type says how it is stored:
//   QString         text: a 16-bit byte count, then the Shift-JIS bytes
//   std::int16_t    int16 (a list position, a selector, a count)
//   std::int32_t    int32 (a slider value, a window position in twips)
//   std::uint32_t   a colour 0x00BBGGRR, as an int32
//   DigitRules      three int16: Shift, ZeroMode, FillZero
//   std::array      its elements back to back, each numbered as a field
// Option groups and check boxes say their own encoding (see below).
//
// Fields 1 to 73 are numbered as the file's blocks 1 to 8 count them. Blocks
// 9 to 11 are numbered 74 to 76 as wholes.
//
// Only the codec, the restore plan, the in4 tool's JSON and the tests
// include this: Settings.h stays free of it.
#include "settings/RestorePlan.h"
#include "settings/Settings.h"
#include "settings/SettingsCodec.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>

namespace settings::fields {

// A path of members from an object down to one field:
// at<&Settings::sounds, &Sounds::step, &ChimeChoice::rule>.
template <auto... Members>
struct Path {
    template <typename Object>
    static constexpr auto &in(Object &object)
    {
        return (object .* ... .* Members);
    }
};
template <auto... Members>
inline constexpr Path<Members...> at{};

// What the control a field is restored into refuses (the restore step is
// then skipped, see RestorePlan.h).
struct Control {
    enum Kind : std::uint8_t { Any, List, Slider, FrameIndex };
    Kind kind = Any;
    int min = 0, max = 0;
};
// A list of that many entries; -1 selects nothing.
constexpr Control list(int entries) { return {Control::List, -1, entries - 1}; }
// A slider: a value outside 16 bits overflows, one outside its range is refused.
constexpr Control slider(int min, int max) { return {Control::Slider, min, max}; }
// An index into that many control-array elements.
constexpr Control frameIndex(int frames) { return {Control::FrameIndex, 0, frames - 1}; }

// The custom colours are taken as the record is read, before any step.
inline constexpr RestoreStep kTakenOnRead = RestoreStep::Done;

// A field (or, for an array member, a run of fields) stored as its member's
// type says.
template <typename Member>
struct Field {
    int number;
    Member member;
    std::u16string_view json;
    RestoreStep step;
    Control control;
};

// An option group: one int16 per button in file order, -1 for the chosen
// button and 0 for the others. The member is the chosen index (kNoChoice:
// none), or an array of such groups.
template <typename Member>
struct OptionGroup {
    int number;
    Member member;
    int buttons;
    std::u16string_view json;
    RestoreStep step;
};

// What a check box counts as, from its stored state 0, 1 or 2 (grayed).
enum class Counts : std::uint8_t { WhenChecked, WhenNotClear };

// A check box: an int16 state 0, 1 or 2. The member is its on/off; Grayed
// (in GrayedBoxes) marks a grayed box, Stored (in StoredCheckBoxes) keeps
// the state read.
template <typename Member, auto Grayed, auto Stored>
struct CheckBox {
    int number;
    Member member;
    Counts counts;
    std::u16string_view json;
    std::u16string_view grayedJson;
    RestoreStep step;

    static constexpr auto grayed = at<&Settings::grayed, Grayed>;
    static constexpr auto stored = at<Stored>;
};

// A whole block under one number.
template <typename Member>
struct Block {
    int number;
    Member member;
    std::u16string_view json;
    RestoreStep step;
};

// A number the file holds for itself: written as it is, ignored when read.
struct Constant {
    int number;
    std::int16_t value;
};

template <typename Member>
constexpr Field<Member> field(int number, Member member, std::u16string_view json, RestoreStep step,
                              Control control = {})
{
    return {number, member, json, step, control};
}
template <typename Member>
constexpr OptionGroup<Member> options(int number, Member member, int buttons, std::u16string_view json,
                                      RestoreStep step)
{
    return {number, member, buttons, json, step};
}
template <auto Grayed, auto Stored, typename Member>
constexpr CheckBox<Member, Grayed, Stored> checkBox(int number, Member member, Counts counts, std::u16string_view json,
                                                    std::u16string_view grayedJson, RestoreStep step)
{
    return {number, member, counts, json, grayedJson, step};
}
template <typename Member>
constexpr Block<Member> block(int number, Member member, std::u16string_view json, RestoreStep step)
{
    return {number, member, json, step};
}

// Calls visit once per field, in file order.
template <typename Visit>
constexpr void forEachField(Visit &&visit)
{
    using S = Settings;
    using G = GrayedBoxes;
    using B = StoredCheckBoxes;
    using Step = RestoreStep;
    constexpr auto checked = Counts::WhenChecked;
    constexpr auto notClear = Counts::WhenNotClear;

    // Block 1, the folders.
    visit(field(1, at<&S::folders, &Folders::fareFolder>, u"folders.fareFolder", Step::Folders));
    visit(field(2, at<&S::folders, &Folders::broadcastFolder>, u"folders.broadcastFolder", Step::Folders));

    // Block 2, the ticket labels and the panel pictures. Each per-mode
    // pair is (built-in, user).
    visit(checkBox<&G::ticketLabelsShown, &B::ticketLabelsShown>(3, at<&S::panel, &Panel::ticketLabelsShown>, notClear,
        u"panel.ticketLabelsShown", u"grayed.ticketLabelsShown", Step::TicketLabelsShown));
    visit(field(4, at<&S::panel, &Panel::ticketLabelColor>, u"panel.ticketLabelColor", Step::TicketLabelColors));
    visit(field(7, at<&S::panel, &Panel::ticketNumberingStyle>, u"panel.ticketNumberingStyle", Step::TicketNumbering,
                list(kNumberingStyles)));
    visit(checkBox<&G::ticketNumberLeadingZero, &B::ticketNumberLeadingZero>(8,
        at<&S::panel, &Panel::ticketNumberLeadingZero>, notClear, u"panel.ticketNumberLeadingZero",
        u"grayed.ticketNumberLeadingZero", Step::TicketLeadingZero));
    visit(options(9, at<&S::panel, &Panel::panelPictureRule>, 2, u"panel.panelPictureRule", Step::PanelPictureChoice));
    visit(options(11, at<&S::panel, &Panel::modePicture>, 2, u"panel.modePicture", Step::PanelPictureChoice));
    visit(field(17, at<&S::panel, &Panel::userPanelPicture>, u"panel.userPanelPicture", Step::UserPanelPictures));

    // Block 3, the digit colours and the information digits. The fare-digit
    // colours reach the board with the fare digits, the small-digit colours
    // with the dialog's buttons.
    visit(field(20, at<&S::digitColors, &DigitColors::fareBack>, u"digitColors.fareBack", Step::FareDigits));
    visit(field(21, at<&S::digitColors, &DigitColors::fareUnlit>, u"digitColors.fareUnlit", Step::FareDigits));
    visit(field(22, at<&S::digitColors, &DigitColors::fareLit>, u"digitColors.fareLit", Step::FareDigits));
    visit(field(23, at<&S::digitColors, &DigitColors::smallBack>, u"digitColors.smallBack", Step::DigitColors));
    visit(field(24, at<&S::digitColors, &DigitColors::smallUnlit>, u"digitColors.smallUnlit", Step::DigitColors));
    visit(field(25, at<&S::digitColors, &DigitColors::smallLit>, u"digitColors.smallLit", Step::DigitColors));
    visit(checkBox<&G::showSection, &B::showSection>(26, at<&S::infoDigits, &InfoDigits::showSection>, checked,
        u"infoDigits.showSection", u"grayed.showSection", Step::InfoSectionShown));
    visit(field(27, at<&S::infoDigits, &InfoDigits::sectionCell>, u"infoDigits.sectionCell", Step::InfoSectionCell,
                list(kFareCells)));
    visit(checkBox<&G::sectionFromZero, &B::sectionFromZero>(28, at<&S::infoDigits, &InfoDigits::sectionFromZero>,
        checked, u"infoDigits.sectionFromZero", u"grayed.sectionFromZero", Step::InfoSectionFromZero));
    visit(checkBox<&G::showTicketNumber, &B::showTicketNumber>(29, at<&S::infoDigits, &InfoDigits::showTicketNumber>,
        checked, u"infoDigits.showTicketNumber", u"grayed.showTicketNumber", Step::InfoTicketShown));
    visit(field(30, at<&S::infoDigits, &InfoDigits::ticketNumberCell>, u"infoDigits.ticketNumberCell",
                Step::InfoTicketCell, list(kFareCells)));
    visit(checkBox<&G::showRouteNumber, &B::showRouteNumber>(31, at<&S::infoDigits, &InfoDigits::showRouteNumber>,
        checked, u"infoDigits.showRouteNumber", u"grayed.showRouteNumber", Step::InfoRouteShown));
    visit(field(32, at<&S::infoDigits, &InfoDigits::routeNumberCell>, u"infoDigits.routeNumberCell",
                Step::InfoRouteCell, list(kFareCells)));
    visit(checkBox<&G::showColumn, &B::showColumn>(33, at<&S::infoDigits, &InfoDigits::showColumn>, checked,
        u"infoDigits.showColumn", u"grayed.showColumn", Step::InfoColumnShown));
    visit(field(34, at<&S::infoDigits, &InfoDigits::column>, u"infoDigits.column", Step::InfoColumn,
                list(kFareColumns)));
    visit(field(35, at<&S::infoDigits, &InfoDigits::columnCell>, u"infoDigits.columnCell", Step::InfoColumnCell,
                list(kFareCells)));

    // Block 4, the stop name; its colours reach the board's display first.
    visit(field(36, at<&S::stopName, &StopName::back>, u"stopName.back", Step::StopNameDisplay));
    visit(field(37, at<&S::stopName, &StopName::lit>, u"stopName.lit", Step::StopNameDisplay));
    visit(field(38, at<&S::stopName, &StopName::fontMode>, u"stopName.fontMode", Step::StopNameFont,
                list(kStopNameFontModes)));
    visit(checkBox<&G::stopNameBold, &B::stopNameBold>(39, at<&S::stopName, &StopName::bold>, checked,
        u"stopName.bold", u"grayed.stopNameBold", Step::StopNameBold));

    // Block 5, the sounds.
    visit(field(40, at<&S::sounds, &Sounds::routeSet>, u"sounds.routeSet", Step::KeyAndStepSounds));
    visit(field(41, at<&S::sounds, &Sounds::key>, u"sounds.key", Step::KeyAndStepSounds));
    visit(options(42, at<&S::sounds, &Sounds::step, &ChimeChoice::rule>, 2, u"sounds.step.rule",
                  Step::KeyAndStepSounds));
    visit(options(44, at<&S::sounds, &Sounds::step, &ChimeChoice::playing>, 2, u"sounds.step.playing",
                  Step::KeyAndStepSounds));
    visit(field(46, at<&S::sounds, &Sounds::step, &ChimeChoice::always>, u"sounds.step.always",
                Step::KeyAndStepSounds));
    visit(field(47, at<&S::sounds, &Sounds::stepColumn>, u"sounds.stepColumn", Step::StepChimeColumn,
                list(kFareColumns)));
    visit(field(48, at<&S::sounds, &Sounds::step, &ChimeChoice::byValue>, u"sounds.step.byValue", Step::ChimeSounds));
    visit(options(51, at<&S::sounds, &Sounds::broadcast, &ChimeChoice::rule>, 2, u"sounds.broadcast.rule",
                  Step::ChimeSounds));
    visit(options(53, at<&S::sounds, &Sounds::broadcast, &ChimeChoice::playing>, 2, u"sounds.broadcast.playing",
                  Step::ChimeSounds));
    visit(field(55, at<&S::sounds, &Sounds::broadcast, &ChimeChoice::always>, u"sounds.broadcast.always",
                Step::ChimeSounds));
    visit(field(56, at<&S::sounds, &Sounds::broadcast, &ChimeChoice::byValue>, u"sounds.broadcast.byValue",
                Step::ChimeSounds));

    // Block 6, the ticket preview; the fixed date is written whatever the
    // date rule.
    visit(checkBox<&G::previewEnabled, &B::previewEnabled>(59, at<&S::preview, &TicketPreview::enabled>, checked,
        u"preview.enabled", u"grayed.previewEnabled", Step::TicketPreviewShown));
    visit(field(60, at<&S::preview, &TicketPreview::pluginFile>, u"preview.pluginFile", Step::TicketPreviewSetup));
    visit(options(61, at<&S::preview, &TicketPreview::dateRule>, 3, u"preview.dateRule", Step::TicketPreviewSetup));
    visit(field(64, at<&S::preview, &TicketPreview::fixedDate>, u"preview.fixedDate", Step::TicketPreviewSetup));

    // Block 7, the control panel. The entry-frame selector is refused by
    // its replay, the last step that takes it.
    visit(field(65, at<&S::console, &Console::entryFrame>, u"console.entryFrame", Step::EntryFrameReplay,
                frameIndex(2)));
    visit(field(66, at<&S::console, &Console::scrollSpeed>, u"console.scrollSpeed", Step::ScrollSpeed,
                slider(kScrollSpeedMin, kScrollSpeedMax)));
    visit(field(67, at<&S::console, &Console::scrollStartWait>, u"console.scrollStartWait", Step::ScrollStartWait,
                slider(kScrollStartWaitMin, kScrollStartWaitMax)));
    visit(checkBox<&G::lateNightFare, &B::lateNightFare>(68, at<&S::console, &Console::lateNightFare>, checked,
        u"console.lateNightFare", u"grayed.lateNightFare", Step::LateNightFare));
    visit(checkBox<&G::previewOpen, &B::previewOpen>(69, at<&S::console, &Console::previewOpen>, checked,
        u"console.previewOpen", u"grayed.previewOpen", Step::PreviewOpen));
    visit(field(70, at<&S::console, &Console::leftTwips>, u"console.leftTwips", Step::PanelPosition));
    visit(field(71, at<&S::console, &Console::topTwips>, u"console.topTwips", Step::PanelPosition));

    // Block 8, the board.
    visit(field(72, at<&S::board, &Board::leftTwips>, u"board.leftTwips", Step::BoardPosition));
    visit(field(73, at<&S::board, &Board::topTwips>, u"board.topTwips", Step::BoardPosition));

    // Block 9, the colour chooser's custom colours; block 10, the count of
    // the per-digit entries (24 are always read); block 11, the per-digit
    // rules of fare cells 1 to 24.
    visit(block(74, at<&S::customColors>, u"customColors", kTakenOnRead));
    visit(Constant{75, kDigitEntryCount});
    visit(block(76, at<&S::fareDigitRules>, u"fareDigitRules", Step::FareDigits));
}

// The model type of a field's member.
template <typename Member>
using TypeOf = std::remove_cvref_t<decltype(Member::in(std::declval<Settings &>()))>;

template <typename T>
inline constexpr bool isArray = false;
template <typename T, std::size_t N>
inline constexpr bool isArray<std::array<T, N>> = true;

// How many option groups a member holds: one, or one per array element.
template <typename T>
constexpr int groupCount()
{
    if constexpr (isArray<T>)
        return int(std::tuple_size_v<T>);
    else
        return 1;
}

// The record as a list of numbers and texts on file, in order.
enum class FileType : std::uint8_t { Int16, Int32, Text };
// The bytes a number takes, or a text's count with the text empty.
constexpr int fixedBytes(FileType type) { return type == FileType::Int32 ? 4 : 2; }

// Fields 1 to this are numbered one by one; each block after them has one
// number.
inline constexpr int kLastNumberedField = 73;

struct Place {
    int number;    // the field (or block) it belongs to
    FileType type;
    int offset;    // its first byte in the record with every text empty
};

namespace detail {

// Walks the table placing every number and text on file; Out is a counter
// or an array of places.
template <typename Out>
struct Placer {
    Out &out;
    int offset = 0;

    constexpr void put(int number, FileType type)
    {
        out.push(Place{number, type, offset});
        offset += fixedBytes(type);
    }
    // One model value; arrays number their elements unless they make a block.
    template <typename T>
    constexpr void place(int number, bool wholeBlock)
    {
        if constexpr (isArray<T>) {
            for (std::size_t i = 0; i < std::tuple_size_v<T>; ++i)
                place<typename T::value_type>(wholeBlock ? number : number + int(i), wholeBlock);
        } else if constexpr (std::is_same_v<T, QString>) {
            put(number, FileType::Text);
        } else if constexpr (std::is_same_v<T, std::int16_t>) {
            put(number, FileType::Int16);
        } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
            put(number, FileType::Int32);
        } else {
            static_assert(std::is_same_v<T, DigitRules>, "a member type the settings file cannot store");
            for (int i = 0; i < 3; ++i) put(number, FileType::Int16);
        }
    }

    template <typename M>
    constexpr void operator()(const Field<M> &f) { place<TypeOf<M>>(f.number, false); }
    template <typename M>
    constexpr void operator()(const Block<M> &f) { place<TypeOf<M>>(f.number, true); }
    template <typename M>
    constexpr void operator()(const OptionGroup<M> &f)
    {
        for (int i = 0; i < groupCount<TypeOf<M>>() * f.buttons; ++i) put(f.number + i, FileType::Int16);
    }
    template <typename M, auto G, auto B>
    constexpr void operator()(const CheckBox<M, G, B> &f) { put(f.number, FileType::Int16); }
    constexpr void operator()(const Constant &c) { put(c.number, FileType::Int16); }
};

struct Count {
    int n = 0;
    constexpr void push(const Place &) { ++n; }
};

template <std::size_t N>
struct Places {
    std::array<Place, N> places{};
    std::size_t n = 0;
    constexpr void push(const Place &p) { places[n++] = p; }
};

constexpr std::size_t placeCount()
{
    Count count;
    forEachField(Placer<Count>{count});
    return std::size_t(count.n);
}

} // namespace detail

inline constexpr std::size_t kPlaceCount = detail::placeCount();

// Every number and text of the record, in file order.
constexpr std::array<Place, kPlaceCount> layout()
{
    detail::Places<kPlaceCount> out;
    forEachField(detail::Placer<detail::Places<kPlaceCount>>{out});
    return out.places;
}

} // namespace settings::fields
