/*
 * Runs the options dialog over a settings model that it only reads. The constructor collects the
 * form's controls, binds and connects them, and then sets their starting state. Each showing loads
 * the model into the controls; OK, the close box and Escape all end in onOk(), which emits the
 * edited settings and hides the dialog. A plug-in path, picked or typed, goes through SetPlgin(),
 * which fills in the description and tells the listeners the preview size and companies.
 */
#include "options/frmOption.h"

#include "controls/M_Degit.h"
#include "dialogs/ZanfoRes.h"
#include "options/ColorButton.h"
#include "options/PathEdit.h"
#include "ui_frmOption.h"
#include "preview/PluginDescription.h"
#include "sound/SoundProbe.h"
#include "gui/Colors.h"
#include "platform/Faces.h"
#include "gui/Twips.h"

#include <QDate>
#include <QDesktopServices>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QTextEdit>
#include <QUrl>

namespace {

// A file dialog filter: label and pattern pairs, each ended by a NUL, the
// list ended by another NUL.
QString filterList(std::initializer_list<std::pair<const char16_t *, const char16_t *>> pairs)
{
    // QString stores its length, so it can hold NULs inside. fromUtf16() stops at the literal's
    // own terminator, so each NUL has to be added by hand: the one pair "A", "*.a" gives A NUL *.a
    // NUL NUL.
    QString list;
    for (const auto &[label, pattern] : pairs) {
        list += QString::fromUtf16(label) + QChar(u'\0');
        list += QString::fromUtf16(pattern) + QChar(u'\0');
    }
    return list + QChar(u'\0');
}

const QString &soundFilter()
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const QString f = filterList(
        {{u"Waveサウンド(*.wav)", u"*.wav"}, {u"MP3サウンド(*.mp3)", u"*.mp3"}, {u"MIDIシーケンス(*.mid)", u"*.mid"}});
    return f;
}

const QString &panelFilter()
{
    static const QString f =
        filterList({{u"ビットマップ(*.bmp)", u"*.bmp"}, {u"GIF画像(*.gif)", u"*.gif"}, {u"JPEG画像(*.jpg)", u"*.jpg"}});
    return f;
}

const QString &pluginFilter()
{
    static const QString f = filterList({{u"整理券プラグイン(*.4SP)", u"*.4SP"}});
    return f;
}

// Flips a control's own enabled flag, whatever its parents' state.
void invertEnabled(QWidget *w) { w->setEnabled(w->testAttribute(Qt::WA_ForceDisabled)); }

} // namespace

// model_ is a reference, so the settings passed in must outlive the dialog. customColors_ is a
// copy, which the colour chooser can work on without touching the model.
frmOption::frmOption(const Settings &settings, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmOption>()), model_(settings), customColors_(settings.customColors)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The face is found at run time, so it is set here rather than in the form.
    QFont dialogFont(resolveFace(kFacePGothic));
    dialogFont.setPointSizeF(9);
    setFont(dialogFont);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromBgr(0xC0C0C0));
    pal.setColor(QPalette::Button, fromBgr(0xC0C0C0));
    // Greyed text must stay readable on the grey face.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, fromBgr(0x808080));
    setPalette(pal);
    setFixedSize(tw(9570), tw(5610));

    // This must come first: the steps below reach the controls through the member pointers, which
    // are null until it has run.
    nameControls();
    // The ticket-number labels' function is not in this model: its box is
    // never shown, nor are the settings under it.
    ticketLabelsShown_->hide();
    ticketLabelFrame_->hide();
    fitPages();
    bindControls();
    connectHandlers();
    // The frames the options and boxes switch start as their rules say.
    onPanelRuleChanged();
    // Called directly because toggled is emitted only on a change: a box already in its starting
    // state would otherwise leave its frames as the form has them.
    onPreviewToggled();
    showPage(0);
    showSoundSubPage(1);
    Form_Load();
}

// Defined here, where Ui::frmOption is a complete type, as unique_ptr needs it to delete the form.
frmOption::~frmOption() = default;

void frmOption::nameControls()
{
    // Positions count: button i opens page i, and the handlers get the same i. Keep the order when
    // adding a control.
    pageButtons_ = {ui->Option1_0, ui->Option1_1, ui->Option1_2, ui->Option1_3, ui->Option1_4, ui->Option1_5};
    pages_ = {ui->Frame1_0, ui->Frame1_1, ui->Frame1_2, ui->Frame1_3, ui->Frame1_4, ui->Frame1_5};
    okButton_ = ui->Command4;

    folderEdits_ = {ui->Text2_0, ui->Text2_1};
    folderPickers_ = {ui->Command3_0, ui->Command3_1};
    folderOpeners_ = {ui->Command10_0, ui->Command10_1};

    ticketLabelsShown_ = ui->Check1;
    ticketLabelFrame_ = ui->Frame3;
    ticketLabelColors_ = {ui->Command5_0, ui->Command5_1, ui->Command5_2};
    ticketNumbering_ = ui->Combo2;
    ticketLeadingZero_ = ui->Check2;
    panelOptions_ = {ui->Option3_0, ui->Option3_1, ui->Option3_2, ui->Option3_3,
                     ui->Option3_4, ui->Option3_5, ui->Option3_6, ui->Option3_7};
    modePictureFrames_ = {ui->Frame6_0, ui->Frame6_1, ui->Frame6_2};
    panelPictureEdits_ = {ui->txtSelectPanel_0, ui->txtSelectPanel_1, ui->txtSelectPanel_2};
    panelPicturePickers_ = {ui->Command6_0, ui->Command6_1, ui->Command6_2};

    // The first three colours belong to the fare preview and the last three to the ticket preview;
    // recolourPreview() relies on this split.
    digitColors_ = {ui->Command8_0, ui->Command8_1, ui->Command8_2, ui->Command8_3, ui->Command8_4, ui->Command8_5};
    farePreview_ = ui->M_Degit1;
    ticketPreview_ = ui->M_Degit2;
    // Boxes and lists do not pair up one to one: box 3 switches lists 3 and 4, and box 4 switches
    // no list but is itself switched by box 0.
    infoDigitBoxes_ = {ui->Check3_0, ui->Check3_1, ui->Check3_2, ui->Check3_3, ui->Check3_4};
    infoDigitLists_ = {ui->Combo4_0, ui->Combo4_1, ui->Combo4_2, ui->Combo4_3, ui->Combo4_4};

    stopNameColors_ = {ui->Command9_0, ui->Command9_1};
    stopNameFont_ = ui->Combo3;
    stopNameBold_ = ui->Check4;

    // The null at index 2 keeps the other fields at the index in their names, so a loop over these
    // two arrays must test for null.
    soundEdits_ = {ui->txtSelectSound_0, ui->txtSelectSound_1, nullptr, ui->txtSelectSound_3,
                   ui->txtSelectSound_4, ui->txtSelectSound_5, ui->txtSelectSound_6, ui->txtSelectSound_7,
                   ui->txtSelectSound_8, ui->txtSelectSound_9, ui->txtSelectSound_10};
    soundPickers_ = {ui->cmdSelectSound_0, ui->cmdSelectSound_1, nullptr, ui->cmdSelectSound_3,
                     ui->cmdSelectSound_4, ui->cmdSelectSound_5, ui->cmdSelectSound_6, ui->cmdSelectSound_7,
                     ui->cmdSelectSound_8, ui->cmdSelectSound_9, ui->cmdSelectSound_10};
    soundSubPageButtons_ = {ui->Option5_0, ui->Option5_1};
    soundSubPages_ = {ui->Frame2_0, ui->Frame2_1};
    stepPlaying_ = {ui->Option6_0, ui->Option6_1};
    broadcastPlaying_ = {ui->Option7_0, ui->Option7_1};
    soundRules_ = {ui->Option2_0, ui->Option2_1, ui->Option2_2, ui->Option2_3};
    stepColumn_ = ui->Combo1;

    previewEnabled_ = ui->chkUseSeiriPrev;
    pluginFrame_ = ui->Frame10;
    pluginPath_ = ui->txtSeiriPlgDir;
    pluginPicker_ = ui->Command1;
    pluginClear_ = ui->Command11;
    pluginProperties_ = ui->List1;
    pluginNotes_ = ui->txtPlginComment;
    dateFrame_ = ui->Frame7;
    dateRules_ = {ui->Option4_0, ui->Option4_1, ui->Option4_2};
    fixedDate_ = ui->Label10;
    datePicker_ = ui->Command7;
}

void frmOption::connectHandlers()
{
    for (int i = 0; i < 6; ++i)
        connect(pageButtons_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Changing pages toggles two buttons, the one left and the one pressed; only the one
            // now on may choose the page.
            if (on) showPage(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(soundSubPageButtons_[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) showSoundSubPage(i);
        });
    // Any change of any panel option, also when the settings load sets it.
    for (QRadioButton *b : panelOptions_) connect(b, &QRadioButton::toggled, this, [this] { onPanelRuleChanged(); });
    // One flip per change of state, by the user or by code.
    for (int i = 0; i < 5; ++i)
        connect(infoDigitBoxes_[size_t(i)], &QCheckBox::toggled, this, [this, i] { onInfoDigitToggled(i); });
    connect(ticketLabelsShown_, &QCheckBox::toggled, this, [this] { onTicketLabelsToggled(); });
    connect(previewEnabled_, &QCheckBox::toggled, this, [this] { onPreviewToggled(); });

    for (int i = 0; i < 2; ++i) {
        connect(folderPickers_[size_t(i)], &QPushButton::clicked, this, [this, i] { onPickFolder(i); });
        connect(folderOpeners_[size_t(i)], &QPushButton::clicked, this, [this, i] { onOpenFolder(i); });
    }
    for (int i = 0; i < int(soundPickers_.size()); ++i)
        if (soundPickers_[size_t(i)])
            connect(soundPickers_[size_t(i)], &QPushButton::clicked, this, [this, i] { onPickSound(i); });
    for (int i = 0; i < int(soundEdits_.size()); ++i)
        if (PathEdit *field = soundEdits_[size_t(i)])
            connect(field, &QLineEdit::editingFinished, this, [this, field, i] {
                // editingFinished also comes when the field is left with nothing typed. The
                // modified flag is set by the user's typing alone, so the file is probed only
                // after a real edit, and clearing the flag keeps Return followed by leaving the
                // field from probing it twice.
                if (!field->isModified()) return;
                field->setModified(false);
                checkSoundFile(i);
            });
    for (int i = 0; i < 3; ++i) {
        connect(panelPicturePickers_[size_t(i)], &QPushButton::clicked, this, [this, i] { onPickPanelPicture(i); });
        connect(ticketLabelColors_[size_t(i)], &QPushButton::clicked, this,
                [this, i] { GetBtnColor(ticketLabelColors_[size_t(i)]); });
    }
    for (int i = 0; i < 6; ++i)
        connect(digitColors_[size_t(i)], &QPushButton::clicked, this, [this, i] { onPickDigitColor(i); });
    for (ColorButton *b : stopNameColors_) connect(b, &QPushButton::clicked, this, [this, b] { GetBtnColor(b); });
    connect(datePicker_, &QPushButton::clicked, this, [this] { onPickDate(); });
    connect(okButton_, &QPushButton::clicked, this, [this] { onOk(); });
    connect(pluginPicker_, &QPushButton::clicked, this, [this] { onPickPlugin(); });
    connect(pluginClear_, &QPushButton::clicked, this, [this] { onClearPlugin(); });
    connect(pluginPath_, &QLineEdit::editingFinished, this, [this] { onPluginPathEdited(); });
}

void frmOption::Form_Load()
{
    farePreview_->setDegitSize(2);
    ticketPreview_->setDegitSize(3);
    // Entry 0 reads "1", so in these lists the number is the index plus one. Lists 0 to 3 end at
    // 24; list 4 and the step column go on to 150.
    for (int n = 1; n <= 24; ++n)
        for (int i = 0; i < 4; ++i) infoDigitLists_[size_t(i)]->addItem(QString::number(n));
    for (int i = 0; i < 4; ++i) infoDigitLists_[size_t(i)]->setCurrentIndex(0);
    for (int n = 1; n <= 150; ++n) {
        stepColumn_->addItem(QString::number(n));
        infoDigitLists_[4]->addItem(QString::number(n));
    }
    stepColumn_->setCurrentIndex(0);
    infoDigitLists_[4]->setCurrentIndex(0);
    AddComboItem();
    // Today stands in the label until something else sets it, in the same form that onPickDate()
    // writes.
    fixedDate_->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

void frmOption::AddComboItem()
{
    struct Style {
        const char16_t *prefix;
        int last;
    };
    // The position in this table is the entry's index in the list, so reordering the rows would
    // change what an index selects.
    static constexpr Style styles[12] = {
        {u"1,2,3...", 24},         {u"0,1,2...", 23},         {u"「なし」、1,2...", 23},   {u"「なし」、2,3...", 24},
        {u"「無券」、1,2...", 23},   {u"「無券」、2,3...", 24},   {u"「券なし」、1,2...", 23}, {u"「券なし」、2,3...", 24},
        {u"「券無し」、1,2...", 23}, {u"「券無し」、2,3...", 24}, {u"(無地)、1,2...", 23},     {u"(無地)、2,3...", 24}};
    for (int i = 0; i < 12; ++i) {
        // The last number of the run is put after the prefix: row 1 becomes "0,1,2... 23".
        QString entry = QString::fromUtf16(styles[i].prefix) + u' ' + QString::number(styles[i].last);
        if (i == 0) entry += QStringLiteral(" （既定の表示）");
        ticketNumbering_->addItem(entry);
    }
    ticketNumbering_->setCurrentIndex(0);
}

QString frmOption::GetPathString(const QString &strDefPath)
{
    // Opens where the field's folder is.
    return ZanfoFolderDlg(this, QStringLiteral("フォルダーを選択してください"), strDefPath);
}

void frmOption::GetBtnColor(ColorButton *objBtn)
{
    // The chooser works on a local copy, so a zero result leaves the button's colour as it was.
    // All colour buttons of the dialog share the one set of custom colours.
    std::uint32_t color = objBtn->color();
    if (ZanfoChooseColor(this, color, customColors_) != 0) objBtn->setColor(color);
}

void frmOption::showPage(int index)
{
    // Every page is set, not just the new one, so exactly one is left visible; index must be 0 to
    // 5.
    for (int i = 0; i < 6; ++i) pages_[size_t(i)]->setVisible(i == index);
    pages_[size_t(index)]->raise();
}

void frmOption::showSoundSubPage(int index)
{
    for (int i = 0; i < 2; ++i) soundSubPages_[size_t(i)]->setVisible(i == index);
    soundSubPages_[size_t(index)]->raise();
}

void frmOption::onPanelRuleChanged()
{
    // Option 0 is the one choice without pictures per mode; options 1 to 7 show the frames. Moving
    // from one option to another runs this twice, which does no harm as it reads the state instead
    // of flipping it.
    const bool own = !panelOptions_[0]->isChecked();
    for (QGroupBox *f : modePictureFrames_) {
        f->setEnabled(own);
        f->setVisible(own);
    }
}

void frmOption::onInfoDigitToggled(int index)
{
    // These are flips, not settings from the box's state, so they hold only with exactly one call
    // per change: checking box 3 flips lists 3 and 4, unchecking it flips them back, and an extra
    // call would leave them reversed.
    switch (index) {
    case 0:
        invertEnabled(infoDigitLists_[0]);
        invertEnabled(infoDigitBoxes_[4]);
        break;
    case 1: invertEnabled(infoDigitLists_[1]); break;
    case 2: invertEnabled(infoDigitLists_[2]); break;
    case 3:
        invertEnabled(infoDigitLists_[3]);
        invertEnabled(infoDigitLists_[4]);
        break;
    default: break;
    }
}

// The constructor hides this frame, so the flip changes its enabled flag and not whether it is
// seen.
void frmOption::onTicketLabelsToggled() { invertEnabled(ticketLabelFrame_); }

void frmOption::onPreviewToggled()
{
    // Reads the box instead of flipping, which lets the constructor call it without any change of
    // state.
    const bool on = previewEnabled_->isChecked();
    for (QGroupBox *f : {pluginFrame_, dateFrame_}) {
        f->setEnabled(on);
        f->setVisible(on);
    }
}

void frmOption::onPickFolder(int index)
{
    QLineEdit *field = folderEdits_[size_t(index)];
    const QString path = GetPathString(field->text());
    // An empty result leaves the field's folder in place.
    if (!path.isEmpty()) field->setText(path);
}

void frmOption::onOpenFolder(int index)
{
    // A folder that is not there is ignored, like any failure to open it.
    const QString text = folderEdits_[size_t(index)]->text();
    const QFileInfo folder(text);
    if (text.isEmpty() || !folder.isDir()) return;
    // A relative path is resolved against the current directory before it is made into a URL.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void frmOption::onPickSound(int index)
{
    PathEdit *field = soundEdits_[size_t(index)];
    const QString path = ZanfoFileDlg(this, 0, soundFilter(), field->text(), QStringLiteral("サウンドの選択"));
    if (path.isEmpty()) return;
    // This has to come before the check, since a change of the text clears the field's warning.
    // setText() does not emit editingFinished, so the check is called by hand; it also resets the
    // modified flag, so leaving the field later does not probe the file again.
    field->setText(path);
    checkSoundFile(index);
}

void frmOption::checkSoundFile(int index)
{
    PathEdit *field = soundEdits_[size_t(index)];
    const QString path = field->text();
    // An empty field means no file and gets no warning. The empty string passed on below also
    // takes away a mark left by an earlier check.
    const bool silent = !path.isEmpty() && !sound::canPlaySoundFile(path);
    field->setWarning(silent ? QStringLiteral("このファイルは再生できません") : QString());
}

void frmOption::onPickPanelPicture(int index)
{
    QLineEdit *field = panelPictureEdits_[size_t(index)];
    const QString path = ZanfoFileDlg(this, 0, panelFilter(), field->text(), QStringLiteral("パネル画像の選択"));
    if (!path.isEmpty()) field->setText(path);
}

void frmOption::onPickDigitColor(int index)
{
    GetBtnColor(digitColors_[size_t(index)]);
    // Runs after a cancelled choice too, and then sets the same colours again.
    recolourPreview(index);
}

void frmOption::recolourPreview(int index)
{
    M_Degit *preview = index < 3 ? farePreview_ : ticketPreview_;
    // Each group has its background, base and digit colour in a row: index 4 gives first = 3, so
    // buttons 3, 4 and 5 colour the ticket preview.
    const size_t first = index < 3 ? 0 : 3;
    preview->setBackColor(digitColors_[first]->color());
    preview->setBaseForeColor(digitColors_[first + 1]->color());
    preview->setDegitForeColor(digitColors_[first + 2]->color());
}

void frmOption::onPickDate()
{
    SystemTime date{};
    // Zero means no date was chosen, and the label keeps its text.
    if (Call_dlg111(this, date) == 0) return;
    // Month and day are padded to two digits: month 3 and day 5 come out as 03 and 05.
    fixedDate_->setText(QStringLiteral("%1/%2/%3")
                            .arg(date.wYear)
                            .arg(date.wMonth, 2, 10, QChar(u'0'))
                            .arg(date.wDay, 2, 10, QChar(u'0')));
}

void frmOption::onOk()
{
    // The settings are built afresh from the controls and model_ is left alone. A listener has to
    // put them into the model, or the next opening loads the old values over the edits.
    emit settingsAccepted(storeSettings());
    hide();
}

void frmOption::showEvent(QShowEvent *event)
{
    // The dialog is hidden and not destroyed when left, so its controls are filled from the model
    // again here, before the base class handles the event.
    loadSettings(model_);
    QDialog::showEvent(event);
}

// QDialog::reject() is not called; onOk() does the hiding itself.
void frmOption::reject() { onOk(); }

void frmOption::onPickPlugin()
{
    const QString path = ZanfoFileDlg(this, 0, pluginFilter(), pluginPath_->text(), QStringLiteral("プラグインの選択"));
    // Must come before SetPlgin(), which may offer the new plug-in's companies: clearing
    // afterwards would wipe them. A plug-in without company switching offers none, so the old ones
    // would otherwise stay.
    emit companiesCleared();
    if (SetPlgin(path) != 0) {
        // The field is changed only once the plug-in has loaded, so a refused file never shows up
        // in it.
        showPluginPath(path);
        return;
    }
    // A cancelled dialog too: the previous plug-in and its description stay.
    QMessageBox::critical(this, QStringLiteral("プラグインロードエラー"),
                          QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
}

// A typed path works as one chosen with "...": the description, the
// preview's size and the companies follow it, and a file that is no plug-in
// is refused with the same message, the previous path put back. An emptied
// field is the clear button.
void frmOption::onPluginPathEdited()
{
    if (!pluginPath_->isModified()) return;
    // Cleared before the work starts, so that a second editingFinished for the same typing, as
    // when Return is followed by leaving the field, ends at the test above.
    pluginPath_->setModified(false);
    const QString path = pluginPath_->text().trimmed();
    // The path already in effect is not loaded again.
    if (path == shownPluginPath_) return;
    if (path.isEmpty()) {
        onClearPlugin();
        return;
    }
    emit companiesCleared();
    if (SetPlgin(path) != 0) {
        showPluginPath(path);
        return;
    }
    // Put back before the message opens, so the user sees the path in effect behind it.
    showPluginPath(shownPluginPath_);
    QMessageBox::critical(this, QStringLiteral("プラグインロードエラー"),
                          QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
}

void frmOption::showPluginPath(const QString &path)
{
    // Field and member are set together, as onPluginPathEdited() compares the one with the other.
    // setText() also resets the modified flag, so a path set here is not taken for a typed one.
    shownPluginPath_ = path;
    pluginPath_->setText(path);
}

std::int32_t frmOption::SetPlgin(const QString &path)
{
    const std::optional<PluginDescription> plugin = describePlugin(path);
    // Leaves before anything is shown or emitted, which is what keeps the earlier description in
    // place on failure.
    if (!plugin) return 0;
    showPluginDescription(*plugin);
    emit previewSizeChosen(plugin->previewSize);
    // Offers only, never clears: both callers here emit companiesCleared() first, and a new caller
    // has to do the same.
    if (plugin->info.companySwitching > 0) emit companiesOffered(plugin->companies);
    return 1;
}

void frmOption::showPluginDescription(const PluginDescription &plugin)
{
    pluginNotes_->setPlainText(plugin.notes);
    // addItems() appends, so without this the previous plug-in's lines would stay above the new
    // ones.
    pluginProperties_->clear();
    pluginProperties_->addItems(plugin.propertyLines);
    // A line too long for the list is shortened there; its tooltip has it whole.
    for (int i = 0; i < pluginProperties_->count(); ++i)
        pluginProperties_->item(i)->setToolTip(pluginProperties_->item(i)->text());
}

void frmOption::onClearPlugin()
{
    // This empties shownPluginPath_ as well, so an empty field left once more counts as unchanged.
    showPluginPath(QString());
    pluginProperties_->clear();
    pluginNotes_->clear();
}
