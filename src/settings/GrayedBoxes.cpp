/*
 * Compares two settings through the field table and clears the grayed mark of each check box whose
 * value changed.
 */
#include "settings/Settings.h"
#include "settings/SettingsFields.h"

namespace settings {
namespace {

struct ForgetChanged {
    Settings &now;
    const Settings &before;

    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        bool &grayed = f.grayed.in(now);
        // The mark is only ever cleared here: a box not grayed before stays so.
        grayed = grayed && f.member.in(before) == f.member.in(now);
    }
    template <typename Other>
    void operator()(const Other &) {}
};

} // namespace

void forgetChangedGrayed(Settings &now, const Settings &before)
{
    fields::forEachField(ForgetChanged{now, before});
}

} // namespace settings
