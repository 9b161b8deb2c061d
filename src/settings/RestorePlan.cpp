/*
 * Works out the outcome of a restore as data, without touching a control. One pass over the field
 * table collects the stored values that are refused; a second copies stored over current settings,
 * leaving out the refused steps, so it needs the finished list of the first. Each pass is a
 * visitor whose overloads pick the treatment by the kind of table entry. A third pass, at compile
 * time, checks the table itself.
 */
#include "settings/RestorePlan.h"

#include "settings/SettingsErrors.h"
#include "settings/SettingsFields.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace settings {
namespace {

std::optional<AppError> checkBoxState(std::int16_t state)
{
    if (state >= 0 && state <= 2) return std::nullopt;
    return errors::invalidPropertyValue();
}

std::optional<AppError> listPosition(std::int32_t position, int entries)
{
    // With 12 entries, 11 is the last position accepted and 12 is refused.
    if (position >= -1 && position < entries) return std::nullopt;
    return errors::invalidPropertyValue();
}

std::optional<AppError> sliderValue(std::int32_t value, int min, int max)
{
    // Tested before the range, so the error tells the two cases apart: on a slider of 1 to 2000,
    // 40000 overflows while 2500 is an invalid value.
    if (value < -32768 || value > 32767) return errors::overflow();
    if (value >= min && value <= max) return std::nullopt;
    return errors::invalidPropertyValue();
}

std::optional<AppError> refusal(const fields::Control &control, std::int32_t value)
{
    switch (control.kind) {
    case fields::Control::Any: break;
    // For a list, max is the last position, hence one more entry than that.
    case fields::Control::List: return listPosition(value, control.max + 1);
    case fields::Control::Slider: return sliderValue(value, control.min, control.max);
    case fields::Control::FrameIndex:
        if (value < control.min || value > control.max) return errors::noSuchControlArrayElement(value);
        break;
    }
    return std::nullopt;
}

// The stored values the controls refuse, in file order.
struct Refusals {
    const StoredSettings &stored;
    std::vector<Rejection> found;

    template <typename M>
    void operator()(const fields::Field<M> &f)
    {
        // Compiled out for texts, which do not convert to the number refusal takes, and for
        // unsigned values such as colours.
        if constexpr (std::is_signed_v<fields::TypeOf<M>>) {
            if (std::optional<AppError> error = refusal(f.control, f.member.in(stored.settings)))
                found.push_back(Rejection{f.step, f.number, std::move(*error)});
        }
    }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        // Judges the raw state: the settings hold a bool for the box, in which a state such as 3
        // could no longer be told.
        if (std::optional<AppError> error = checkBoxState(f.stored.in(stored.checkBoxes)))
            found.push_back(Rejection{f.step, f.number, std::move(*error)});
    }
    template <typename Other>
    void operator()(const Other &) {}
};

// Takes every field of the steps that ran from the stored settings.
struct Take {
    Settings &to;
    const Settings &from;
    const std::vector<Rejection> &refused;

    bool ran(RestoreStep step) const
    {
        for (const Rejection &r : refused)
            if (r.step == step) return false;
        return true;
    }
    // A field, an option group or a block.
    template <typename F>
    void operator()(const F &f)
    {
        // A refused step withholds everything it takes, which is why the check further down allows
        // such a step one field.
        if (ran(f.step)) f.member.in(to) = f.member.in(from);
    }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        if (!ran(f.step)) return;
        // Value and grayed mark move together, or a mark of the current settings could end up on a
        // stored value.
        f.member.in(to) = f.member.in(from);
        f.grayed.in(to) = f.grayed.in(from);
    }
    // Being no template, this overload wins over the generic one, so constants are not copied.
    void operator()(const fields::Constant &) {}
};

// A refused step costs its own field only: a step that can refuse takes
// that one field (a member is in one field only). Only numbers are checked.
struct StepFields {
    std::array<int, std::size_t(RestoreStep::Done) + 1> fields{};
    std::array<bool, std::size_t(RestoreStep::Done) + 1> refuses{};
    bool checksAText = false;

    constexpr void count(RestoreStep step, bool canRefuse)
    {
        ++fields[std::size_t(step)];
        refuses[std::size_t(step)] = refuses[std::size_t(step)] || canRefuse;
    }
    template <typename M>
    constexpr void operator()(const fields::Field<M> &f)
    {
        const bool checked = f.control.kind != fields::Control::Any;
        // Refusals skips types that are not signed, so a limit set on one would go unenforced;
        // noting it here makes the build fail instead.
        checksAText = checksAText || (checked && !std::is_signed_v<fields::TypeOf<M>>);
        count(f.step, checked);
    }
    template <typename M, auto G, auto B>
    constexpr void operator()(const fields::CheckBox<M, G, B> &f) { count(f.step, true); }
    template <typename M>
    constexpr void operator()(const fields::OptionGroup<M> &f) { count(f.step, false); }
    template <typename M>
    constexpr void operator()(const fields::Block<M> &f) { count(f.step, false); }
    constexpr void operator()(const fields::Constant &) {}
};

constexpr bool refusalsCostOneField()
{
    StepFields steps;
    fields::forEachField(steps);
    if (steps.checksAText) return false;
    // A step that refuses nothing may take several fields.
    for (std::size_t i = 0; i < steps.fields.size(); ++i)
        if (steps.refuses[i] && steps.fields[i] != 1) return false;
    return true;
}
static_assert(refusalsCostOneField(), "a step that refuses its value takes that one number field");

} // namespace

std::vector<Rejection> rejections(const StoredSettings &stored)
{
    Refusals refusals{stored, {}};
    fields::forEachField(refusals);
    // One field per refusing step: restore order is the order of the steps.
    std::stable_sort(refusals.found.begin(), refusals.found.end(),
                     [](const Rejection &a, const Rejection &b) { return a.step < b.step; });
    // A member of a local is not moved implicitly on return, so the move is spelled out.
    return std::move(refusals.found);
}

std::optional<Rejection> firstRejection(const StoredSettings &stored)
{
    // The whole list is needed, since the first refusal in file order need not be the first in
    // step order.
    std::vector<Rejection> all = rejections(stored);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

// The steps are disjoint in the fields they take, so the settings are those
// of a restore run step by step: current where a step was refused, stored
// everywhere else.
RestorePlan planRestore(const Settings &current, const StoredSettings &stored)
{
    RestorePlan plan;
    // Whatever the copying pass leaves alone keeps this current value.
    plan.settings = current;
    plan.refused = rejections(stored);
    if (!plan.refused.empty()) plan.error = plan.refused.front().error;
    fields::forEachField(Take{plan.settings, stored.settings, plan.refused});
    return plan;
}

RestorePlan failedRestore(const Settings &current, const AppError &error)
{
    RestorePlan plan;
    plan.settings = current;
    // Needed because refused stays empty here: without it, ran() would report every step as run.
    plan.read = false;
    plan.error = error;
    return plan;
}

} // namespace settings
