// The options dialog as a view of the settings model: every control is
// loaded from its field and stored back into it.
#include "options/ColorButton.h"
#include "options/frmOption.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Selects button `index` of a group, or none for settings::kNoChoice.
void setChoice(std::initializer_list<QRadioButton *> buttons, std::int16_t index)
{
    QButtonGroup *group = (*buttons.begin())->group();
    if (group) group->setExclusive(false);
    int i = 0;
    for (QRadioButton *b : buttons) b->setChecked(i++ == index);
    if (group) group->setExclusive(true);
}

std::int16_t choiceOf(std::initializer_list<QRadioButton *> buttons)
{
    std::int16_t i = 0;
    for (const QRadioButton *b : buttons) {
        if (b->isChecked()) return i;
        ++i;
    }
    return settings::kNoChoice;
}

std::int16_t position(const QComboBox *list) { return std::int16_t(list->currentIndex()); }

} // namespace

void frmOption::loadSettings()
{
    const Settings &s = settings_;
    Text2[0]->setText(s.folders.fareFolder);
    Text2[1]->setText(s.folders.broadcastFolder);

    const settings::Panel &p = s.panel;
    Check1->setChecked(p.ticketLabelsShown);
    for (int i = 0; i < 3; ++i) Command5[size_t(i)]->setColor(p.ticketLabelColor[size_t(i)]);
    Combo2->setCurrentIndex(p.ticketNumberingStyle);
    Check2->setChecked(p.ticketNumberLeadingZero);
    setChoice({Option3[0], Option3[1]}, p.panelPictureRule);
    setChoice({Option3[7], Option3[6]}, p.modePicture[0]);
    setChoice({Option3[3], Option3[2]}, p.modePicture[1]);
    setChoice({Option3[4], Option3[5]}, p.modePicture[2]);
    for (int i = 0; i < 3; ++i) txtSelectPanel[size_t(i)]->setText(p.userPanelPicture[size_t(i)]);

    const settings::DigitColors &d = s.digitColors;
    const std::uint32_t colours[6] = {d.fareBack, d.fareUnlit, d.fareLit, d.smallBack, d.smallUnlit, d.smallLit};
    for (int i = 0; i < 6; ++i) Command8[size_t(i)]->setColor(colours[i]);

    const settings::InfoDigits &info = s.infoDigits;
    Check3[0]->setChecked(info.showSection);
    Combo4[0]->setCurrentIndex(info.sectionCell);
    Check3[4]->setChecked(info.sectionFromZero);
    Check3[1]->setChecked(info.showTicketNumber);
    Combo4[1]->setCurrentIndex(info.ticketNumberCell);
    Check3[2]->setChecked(info.showRouteNumber);
    Combo4[2]->setCurrentIndex(info.routeNumberCell);
    Check3[3]->setChecked(info.showColumn);
    Combo4[4]->setCurrentIndex(info.column);
    Combo4[3]->setCurrentIndex(info.columnCell);
    recolourPreview(0);
    recolourPreview(3);

    Command9[0]->setColor(s.stopName.back);
    Command9[1]->setColor(s.stopName.lit);
    Combo3->setCurrentIndex(s.stopName.fontMode);
    Check4->setChecked(s.stopName.bold);

    const settings::Sounds &snd = s.sounds;
    txtSelectSound[0]->setText(snd.routeSet);
    txtSelectSound[1]->setText(snd.key);
    setChoice({Option6[0], Option6[1]}, snd.step.playing);
    setChoice({Option2[0], Option2[1]}, snd.step.rule);
    txtSelectSound[7]->setText(snd.step.always);
    Combo1->setCurrentIndex(snd.stepColumn);
    for (int k = 0; k < 3; ++k) txtSelectSound[size_t(8 + k)]->setText(snd.step.byValue[size_t(k)]);
    setChoice({Option7[0], Option7[1]}, snd.broadcast.playing);
    setChoice({Option2[2], Option2[3]}, snd.broadcast.rule);
    txtSelectSound[3]->setText(snd.broadcast.always);
    for (int k = 0; k < 3; ++k) txtSelectSound[size_t(4 + k)]->setText(snd.broadcast.byValue[size_t(k)]);

    chkUseSeiriPrev->setChecked(s.preview.enabled);
    showPluginPath(s.preview.pluginFile);
    setChoice({Option4[0], Option4[1], Option4[2]}, s.preview.dateRule);
    Label10->setText(s.preview.fixedDate);
}

void frmOption::storeSettings() const
{
    Settings &s = settings_;
    const Settings before = s;
    s.folders.fareFolder = Text2[0]->text();
    s.folders.broadcastFolder = Text2[1]->text();

    settings::Panel &p = s.panel;
    p.ticketLabelsShown = Check1->isChecked();
    for (int i = 0; i < 3; ++i) p.ticketLabelColor[size_t(i)] = Command5[size_t(i)]->color();
    p.ticketNumberingStyle = position(Combo2);
    p.ticketNumberLeadingZero = Check2->isChecked();
    p.panelPictureRule = choiceOf({Option3[0], Option3[1]});
    p.modePicture[0] = choiceOf({Option3[7], Option3[6]});
    p.modePicture[1] = choiceOf({Option3[3], Option3[2]});
    p.modePicture[2] = choiceOf({Option3[4], Option3[5]});
    for (int i = 0; i < 3; ++i) p.userPanelPicture[size_t(i)] = txtSelectPanel[size_t(i)]->text();

    settings::DigitColors &d = s.digitColors;
    d.fareBack = Command8[0]->color();
    d.fareUnlit = Command8[1]->color();
    d.fareLit = Command8[2]->color();
    d.smallBack = Command8[3]->color();
    d.smallUnlit = Command8[4]->color();
    d.smallLit = Command8[5]->color();

    settings::InfoDigits &info = s.infoDigits;
    info.showSection = Check3[0]->isChecked();
    info.sectionCell = position(Combo4[0]);
    info.sectionFromZero = Check3[4]->isChecked();
    info.showTicketNumber = Check3[1]->isChecked();
    info.ticketNumberCell = position(Combo4[1]);
    info.showRouteNumber = Check3[2]->isChecked();
    info.routeNumberCell = position(Combo4[2]);
    info.showColumn = Check3[3]->isChecked();
    info.column = position(Combo4[4]);
    info.columnCell = position(Combo4[3]);

    s.stopName.back = Command9[0]->color();
    s.stopName.lit = Command9[1]->color();
    s.stopName.fontMode = position(Combo3);
    s.stopName.bold = Check4->isChecked();

    settings::Sounds &snd = s.sounds;
    snd.routeSet = txtSelectSound[0]->text();
    snd.key = txtSelectSound[1]->text();
    snd.step.rule = choiceOf({Option2[0], Option2[1]});
    snd.step.playing = choiceOf({Option6[0], Option6[1]});
    snd.step.always = txtSelectSound[7]->text();
    snd.stepColumn = position(Combo1);
    for (int k = 0; k < 3; ++k) snd.step.byValue[size_t(k)] = txtSelectSound[size_t(8 + k)]->text();
    snd.broadcast.rule = choiceOf({Option2[2], Option2[3]});
    snd.broadcast.playing = choiceOf({Option7[0], Option7[1]});
    snd.broadcast.always = txtSelectSound[3]->text();
    for (int k = 0; k < 3; ++k) snd.broadcast.byValue[size_t(k)] = txtSelectSound[size_t(4 + k)]->text();

    s.preview.enabled = chkUseSeiriPrev->isChecked();
    s.preview.pluginFile = txtSeiriPlgDir->text();
    s.preview.dateRule = choiceOf({Option4[0], Option4[1], Option4[2]});
    s.preview.fixedDate = Label10->text();
    settings::forgetChangedGrayed(s, before);
}
