// The options dialog as a view of the settings: one binding per control,
// from the control to its field, loaded when the dialog opens and stored
// when it is left.
#include "options/ColorButton.h"
#include "options/PathEdit.h"
#include "options/frmOption.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// A field of the settings, reached the same way for reading and writing:
// [](auto &s) -> auto & { return s.group.member; }.
template <class F>
concept FieldOf = requires(F f, Settings &s, const Settings &c) {
    // Both calls only have to compile, for a mutable and for a const Settings; the result type is
    // not checked. It is the `auto &` return of each field lambda that lets a store's assignment
    // reach the settings instead of a copy.
    f(s);
    f(c);
};

// Selects button `index` of a group, or none for settings::kNoChoice.
void setChoice(const std::vector<QRadioButton *> &buttons, std::int16_t index)
{
    // The list must not be empty, and its first button's group stands for all of them.
    QButtonGroup *group = buttons.front()->group();
    // An exclusive group refuses to uncheck its checked button, so without this a load of "no
    // choice" would leave the old button on.
    if (group) group->setExclusive(false);
    // With two buttons and index 1, button 0 is cleared and button 1 set. An index that matches no
    // position clears them all.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setChecked(std::int16_t(i) == index);
    // Exclusive again, so that the user's next click clears the other buttons.
    if (group) group->setExclusive(true);
}

// The reverse of setChoice(): the position of the first checked button. With none checked it gives
// kNoChoice, so a choice that was never made survives a load and a store.
std::int16_t choiceOf(const std::vector<QRadioButton *> &buttons)
{
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return std::int16_t(i);
    return settings::kNoChoice;
}

// Each helper from here on returns a pair, the load first and the store second. The lambdas hold
// the control's pointer and the field by value, so they stay usable after the helper returns, as
// long as the control lives.
template <FieldOf F> auto text(QLineEdit *e, F field)
{
    return std::pair{[e, field](const Settings &s) { e->setText(field(s)); },
                     [e, field](Settings &s) { field(s) = e->text(); }};
}

// A label takes no typing, so the store gives back whatever text code has last put there.
template <FieldOf F> auto text(QLabel *l, F field)
{
    return std::pair{[l, field](const Settings &s) { l->setText(field(s)); },
                     [l, field](Settings &s) { field(s) = l->text(); }};
}

template <FieldOf F> auto checked(QCheckBox *b, F field)
{
    return std::pair{[b, field](const Settings &s) { b->setChecked(field(s)); },
                     [b, field](Settings &s) { field(s) = b->isChecked(); }};
}

// The list's position: -1 when nothing is selected.
template <FieldOf F> auto position(QComboBox *c, F field)
{
    // Qt turns an index outside the list into -1, so the list must have its entries before the
    // load; otherwise the stored position would come back as -1.
    return std::pair{[c, field](const Settings &s) { c->setCurrentIndex(field(s)); },
                     [c, field](Settings &s) { field(s) = std::int16_t(c->currentIndex()); }};
}

template <FieldOf F> auto colour(ColorButton *b, F field)
{
    return std::pair{[b, field](const Settings &s) { b->setColor(field(s)); },
                     [b, field](Settings &s) { field(s) = b->color(); }};
}

// The index of the selected button, in the order given.
template <FieldOf F> auto choice(std::vector<QRadioButton *> buttons, F field)
{
    // Both lambdas keep their own copy of the button list, which lets the callers pass a braced
    // temporary.
    return std::pair{[buttons, field](const Settings &s) { setChoice(buttons, field(s)); },
                     [buttons, field](Settings &s) { field(s) = choiceOf(buttons); }};
}

} // namespace

// Fills bindings_, which loadSettings() and storeSettings() walk. The controls must exist by then,
// since their pointers are captured here, and it should run once: a second call would append every
// binding again.
void frmOption::bindControls()
{
    // The pair's order matters: first becomes the entry's load, second its store.
    auto add = [this](auto binding) { bindings_.push_back({binding.first, binding.second}); };
    // Loaded in this order: a box's controls follow it, the options of a
    // group come after the group is chosen.
    add(text(folderEdits_[0], [](auto &s) -> auto & { return s.folders.fareFolder; }));
    add(text(folderEdits_[1], [](auto &s) -> auto & { return s.folders.broadcastFolder; }));

    add(checked(ticketLabelsShown_, [](auto &s) -> auto & { return s.panel.ticketLabelsShown; }));
    // The index is captured by value, because the field lambda runs long after the loop has ended.
    for (size_t i = 0; i < 3; ++i)
        add(colour(ticketLabelColors_[i], [i](auto &s) -> auto & { return s.panel.ticketLabelColor[i]; }));
    add(position(ticketNumbering_, [](auto &s) -> auto & { return s.panel.ticketNumberingStyle; }));
    add(checked(ticketLeadingZero_, [](auto &s) -> auto & { return s.panel.ticketNumberLeadingZero; }));
    const std::array<QRadioButton *, 8> &o3 = panelOptions_;
    // Stored as 0 for o3[0] and 1 for o3[1].
    add(choice({o3[0], o3[1]}, [](auto &s) -> auto & { return s.panel.panelPictureRule; }));
    // Per backlight mode: its built-in option, then its user-panel option.
    const std::pair<size_t, size_t> modeOptions[3] = {{7, 6}, {3, 2}, {4, 5}};
    for (size_t m = 0; m < 3; ++m) {
        const auto [builtIn, user] = modeOptions[m];
        // The stored value is the place in this pair, not in panelOptions_: for mode 0, o3[7]
        // checked gives 0 (built-in) and o3[6] gives 1 (user panel).
        add(choice({o3[builtIn], o3[user]}, [m](auto &s) -> auto & { return s.panel.modePicture[m]; }));
    }
    for (size_t i = 0; i < 3; ++i)
        add(text(panelPictureEdits_[i], [i](auto &s) -> auto & { return s.panel.userPanelPicture[i]; }));

    add(colour(digitColors_[0], [](auto &s) -> auto & { return s.digitColors.fareBack; }));
    add(colour(digitColors_[1], [](auto &s) -> auto & { return s.digitColors.fareUnlit; }));
    add(colour(digitColors_[2], [](auto &s) -> auto & { return s.digitColors.fareLit; }));
    add(colour(digitColors_[3], [](auto &s) -> auto & { return s.digitColors.smallBack; }));
    add(colour(digitColors_[4], [](auto &s) -> auto & { return s.digitColors.smallUnlit; }));
    add(colour(digitColors_[5], [](auto &s) -> auto & { return s.digitColors.smallLit; }));

    const std::array<QCheckBox *, 5> &box = infoDigitBoxes_;
    const std::array<QComboBox *, 5> &list = infoDigitLists_;
    add(checked(box[0], [](auto &s) -> auto & { return s.infoDigits.showSection; }));
    add(position(list[0], [](auto &s) -> auto & { return s.infoDigits.sectionCell; }));
    // Box 4 belongs to the section, so it is bound with box 0 and not in index order.
    add(checked(box[4], [](auto &s) -> auto & { return s.infoDigits.sectionFromZero; }));
    add(checked(box[1], [](auto &s) -> auto & { return s.infoDigits.showTicketNumber; }));
    add(position(list[1], [](auto &s) -> auto & { return s.infoDigits.ticketNumberCell; }));
    add(checked(box[2], [](auto &s) -> auto & { return s.infoDigits.showRouteNumber; }));
    add(position(list[2], [](auto &s) -> auto & { return s.infoDigits.routeNumberCell; }));
    add(checked(box[3], [](auto &s) -> auto & { return s.infoDigits.showColumn; }));
    // Box and list indexes part here: box 3 has two lists, list 4 for the column and list 3 for
    // the cell it is shown in.
    add(position(list[4], [](auto &s) -> auto & { return s.infoDigits.column; }));
    add(position(list[3], [](auto &s) -> auto & { return s.infoDigits.columnCell; }));

    add(colour(stopNameColors_[0], [](auto &s) -> auto & { return s.stopName.back; }));
    add(colour(stopNameColors_[1], [](auto &s) -> auto & { return s.stopName.lit; }));
    add(position(stopNameFont_, [](auto &s) -> auto & { return s.stopName.fontMode; }));
    add(checked(stopNameBold_, [](auto &s) -> auto & { return s.stopName.bold; }));

    const std::array<PathEdit *, 11> &sound = soundEdits_;
    add(text(sound[0], [](auto &s) -> auto & { return s.sounds.routeSet; }));
    add(text(sound[1], [](auto &s) -> auto & { return s.sounds.key; }));
    add(choice({stepPlaying_[0], stepPlaying_[1]}, [](auto &s) -> auto & { return s.sounds.step.playing; }));
    add(choice({soundRules_[0], soundRules_[1]}, [](auto &s) -> auto & { return s.sounds.step.rule; }));
    // The step's sounds are edits 7 to 10: 7 is the one for always, and 8 + k the one for value k.
    add(text(sound[7], [](auto &s) -> auto & { return s.sounds.step.always; }));
    add(position(stepColumn_, [](auto &s) -> auto & { return s.sounds.stepColumn; }));
    for (size_t k = 0; k < 3; ++k)
        add(text(sound[8 + k], [k](auto &s) -> auto & { return s.sounds.step.byValue[k]; }));
    add(choice({broadcastPlaying_[0], broadcastPlaying_[1]}, [](auto &s) -> auto & { return s.sounds.broadcast.playing; }));
    // Counted from the start of this pair, so soundRules_[2] is stored as 0 and soundRules_[3] as
    // 1, the same values as for the step above.
    add(choice({soundRules_[2], soundRules_[3]}, [](auto &s) -> auto & { return s.sounds.broadcast.rule; }));
    // The broadcast's sounds are edits 3 to 6, laid out like the step's: 3 for always, 4 + k for
    // value k.
    add(text(sound[3], [](auto &s) -> auto & { return s.sounds.broadcast.always; }));
    for (size_t k = 0; k < 3; ++k)
        add(text(sound[4 + k], [k](auto &s) -> auto & { return s.sounds.broadcast.byValue[k]; }));

    add(checked(previewEnabled_, [](auto &s) -> auto & { return s.preview.enabled; }));
    // The plug-in path shown is the one in effect, which a typed path is
    // checked against.
    bindings_.push_back({[this](const Settings &s) { showPluginPath(s.preview.pluginFile); },
                         [this](Settings &s) { s.preview.pluginFile = pluginPath_->text(); }});
    add(choice({dateRules_[0], dateRules_[1], dateRules_[2]}, [](auto &s) -> auto & { return s.preview.dateRule; }));
    add(text(fixedDate_, [](auto &s) -> auto & { return s.preview.fixedDate; }));
}

void frmOption::loadSettings(const Settings &settings)
{
    // The custom colours have no control in bindings_, so they are carried by hand here and in
    // storeSettings().
    customColors_ = settings.customColors;
    for (const Binding &b : bindings_) b.load(settings);
    // After the loop, when the colour buttons hold the loaded colours. 0 and 3 are also where the
    // fare and the small digits' colours start in digitColors_.
    recolourPreview(0);
    recolourPreview(3);
}

// Builds the result without touching model_, which is still needed at the end to tell which values
// the user changed.
Settings frmOption::storeSettings() const
{
    // Starting from a copy of model_ keeps the value of any field that no binding writes.
    Settings s = model_;
    for (const Binding &b : bindings_) b.store(s);
    s.customColors = customColors_;
    // A grayed box the user changed is grayed no more.
    settings::forgetChangedGrayed(s, model_);
    return s;
}
