#include "options/frmOption.h"

#include "controls/M_Degit.h"
#include "options/ColorButton.h"
#include "options/OptionWidgets.h"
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

using namespace optw;

namespace {

// A file dialog filter: label and pattern pairs, each ended by a NUL, the
// list ended by another NUL.
QString filterList(std::initializer_list<std::pair<const char16_t *, const char16_t *>> pairs)
{
    QString list;
    for (const auto &[label, pattern] : pairs) {
        list += QString::fromUtf16(label) + QChar(u'\0');
        list += QString::fromUtf16(pattern) + QChar(u'\0');
    }
    return list + QChar(u'\0');
}

const QString &soundFilter()
{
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

frmOption::frmOption(Settings &settings, QWidget *parent) : QDialog(parent), settings_(settings)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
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

    const QString pageButtons[6] = {QStringLiteral("運賃データと　放送用データ"), QStringLiteral("パネルと整理券番号表示"),
                                    QStringLiteral("デジタル部品と情報用数字"),   QStringLiteral("停名の設定"),
                                    QStringLiteral("サウンド"),                   QStringLiteral("　　整理券　　　プレビュー")};
    const QString pageCaptions[6] = {QStringLiteral("運賃データと放送用データ"),
                                     QStringLiteral("パネルと整理券番号表示"),
                                     QStringLiteral("デジタル部品と情報用数字"),
                                     QStringLiteral("停名の設定"),
                                     QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"),
                                     QStringLiteral("整理券プレビュー")};
    const int buttonTops[6] = {45, 900, 1740, 2580, 3420, 4260};
    for (int i = 0; i < 6; ++i) {
        Option1[i] = pushOption(this, arrayName("Option1", i), pageButtons[i], twRect(90, buttonTops[i], 1250, 833));
        Frame1[i] = group(this, arrayName("Frame1", i), pageCaptions[i], twRect(1455, 75, 8000, 5000));
        Frame1[i]->setAutoFillBackground(true);
    }
    exclusive(this, {Option1[0], Option1[1], Option1[2], Option1[3], Option1[4], Option1[5]});
    // The panel page holds settings the board uses but is not for this model.
    Option1[1]->setEnabled(false);
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("OK"), twRect(7995, 5145, 1380, 375));

    buildPage0(Frame1[0]);
    buildPage1(Frame1[1]);
    buildPage2(Frame1[2]);
    buildPage3(Frame1[3]);
    buildPage4(Frame1[4]);
    buildPage5(Frame1[5]);
    connectHandlers();

    Option1[0]->setChecked(true);
    Option1_Click(0);
    Option5_Click(1);
    Form_Load();
}

void frmOption::connectHandlers()
{
    for (int i = 0; i < 6; ++i)
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option1_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(Option5[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) Option5_Click(i);
        });
    // Any change of any Option3 button, also when the settings load sets it.
    for (QRadioButton *b : Option3) connect(b, &QRadioButton::toggled, this, [this] { Option3_Click(); });
    // One flip per change of state, by the user or by code.
    for (int i = 0; i < 5; ++i) connect(Check3[i], &QCheckBox::toggled, this, [this, i] { Check3_Click(i); });
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(chkUseSeiriPrev, &QCheckBox::toggled, this, [this] { chkUseSeiriPrev_Click(); });

    for (int i = 0; i < 2; ++i) {
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
        connect(Command10[i], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    }
    for (int i = 0; i < int(cmdSelectSound.size()); ++i)
        if (cmdSelectSound[i])
            connect(cmdSelectSound[i], &QPushButton::clicked, this, [this, i] { cmdSelectSound_Click(i); });
    for (int i = 0; i < int(txtSelectSound.size()); ++i)
        if (txtSelectSound[size_t(i)])
            connect(txtSelectSound[size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
                if (!txtSelectSound[size_t(i)]->isModified()) return;
                txtSelectSound[size_t(i)]->setModified(false);
                checkSoundFile(i);
            });
    for (int i = 0; i < 3; ++i) {
        connect(Command6[i], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        connect(Command5[i], &QPushButton::clicked, this, [this, i] { GetBtnColor(Command5[i]); });
    }
    for (int i = 0; i < 6; ++i) connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { GetBtnColor(Command9[i]); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(txtSeiriPlgDir, &QLineEdit::editingFinished, this, [this] { txtSeiriPlgDir_EditingFinished(); });
}

void frmOption::Form_Load()
{
    M_Degit1->setDegitSize(2);
    M_Degit2->setDegitSize(3);
    for (int n = 1; n <= 24; ++n)
        for (int i = 0; i < 4; ++i) Combo4[i]->addItem(QString::number(n));
    for (int i = 0; i < 4; ++i) Combo4[i]->setCurrentIndex(0);
    for (int n = 1; n <= 150; ++n) {
        Combo1->addItem(QString::number(n));
        Combo4[4]->addItem(QString::number(n));
    }
    Combo1->setCurrentIndex(0);
    Combo4[4]->setCurrentIndex(0);
    AddComboItem();
    Label10->setText(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
}

void frmOption::AddComboItem()
{
    struct Style {
        const char16_t *prefix;
        int last;
    };
    static constexpr Style styles[12] = {
        {u"1,2,3...", 24},         {u"0,1,2...", 23},         {u"「なし」、1,2...", 23},   {u"「なし」、2,3...", 24},
        {u"「無券」、1,2...", 23},   {u"「無券」、2,3...", 24},   {u"「券なし」、1,2...", 23}, {u"「券なし」、2,3...", 24},
        {u"「券無し」、1,2...", 23}, {u"「券無し」、2,3...", 24}, {u"(無地)、1,2...", 23},     {u"(無地)、2,3...", 24}};
    for (int i = 0; i < 12; ++i) {
        QString entry = QString::fromUtf16(styles[i].prefix) + u' ' + QString::number(styles[i].last);
        if (i == 0) entry += QStringLiteral(" （既定の表示）");
        Combo2->addItem(entry);
    }
    Combo2->setCurrentIndex(0);
}

QString frmOption::GetPathString(const QString &strDefPath)
{
    // Opens where the field's folder is.
    return ZanfoFolderDlg(this, QStringLiteral("フォルダーを選択してください"), strDefPath);
}

void frmOption::GetBtnColor(ColorButton *objBtn)
{
    std::uint32_t color = objBtn->color();
    if (ZanfoChooseColor(this, color, settings_.customColors) != 0) objBtn->setColor(color);
}

void frmOption::Option1_Click(int index)
{
    for (int i = 0; i < 6; ++i) Frame1[i]->setVisible(i == index);
    Frame1[index]->raise();
}

void frmOption::Option5_Click(int index)
{
    for (int i = 0; i < 2; ++i) Frame2[i]->setVisible(i == index);
    Frame2[index]->raise();
}

void frmOption::Option3_Click()
{
    const bool own = !Option3[0]->isChecked();
    for (QGroupBox *f : Frame6) {
        f->setEnabled(own);
        f->setVisible(own);
    }
}

void frmOption::Check3_Click(int index)
{
    switch (index) {
    case 0:
        invertEnabled(Combo4[0]);
        invertEnabled(Check3[4]);
        break;
    case 1: invertEnabled(Combo4[1]); break;
    case 2: invertEnabled(Combo4[2]); break;
    case 3:
        invertEnabled(Combo4[3]);
        invertEnabled(Combo4[4]);
        break;
    default: break;
    }
}

void frmOption::Check1_Click() { invertEnabled(Frame3); }

void frmOption::chkUseSeiriPrev_Click()
{
    const bool on = chkUseSeiriPrev->isChecked();
    for (QGroupBox *f : {Frame10, Frame7}) {
        f->setEnabled(on);
        f->setVisible(on);
    }
}

void frmOption::Command3_Click(int index)
{
    const QString path = GetPathString(Text2[index]->text());
    if (!path.isEmpty()) Text2[index]->setText(path);
}

void frmOption::Command10_Click(int index)
{
    // A folder that is not there is ignored, like any failure to open it.
    const QFileInfo folder(Text2[index]->text());
    if (Text2[index]->text().isEmpty() || !folder.isDir()) return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
}

void frmOption::cmdSelectSound_Click(int index)
{
    const QString path = ZanfoFileDlg(this, 0, soundFilter(), txtSelectSound[index]->text(), QStringLiteral("サウンドの選択"));
    if (path.isEmpty()) return;
    txtSelectSound[index]->setText(path);
    checkSoundFile(index);
}

void frmOption::checkSoundFile(int index)
{
    PathEdit *field = txtSelectSound[size_t(index)];
    const QString path = field->text();
    const bool silent = !path.isEmpty() && !sound::canPlaySoundFile(path);
    field->setWarning(silent ? QStringLiteral("このファイルは再生できません") : QString());
}

void frmOption::Command6_Click(int index)
{
    const QString path = ZanfoFileDlg(this, 0, panelFilter(), txtSelectPanel[index]->text(), QStringLiteral("パネル画像の選択"));
    if (!path.isEmpty()) txtSelectPanel[index]->setText(path);
}

void frmOption::Command8_Click(int index)
{
    GetBtnColor(Command8[index]);
    recolourPreview(index);
}

void frmOption::recolourPreview(int index)
{
    M_Degit *preview = index < 3 ? M_Degit1 : M_Degit2;
    const int first = index < 3 ? 0 : 3;
    preview->setBackColor(Command8[first]->color());
    preview->setBaseForeColor(Command8[first + 1]->color());
    preview->setDegitForeColor(Command8[first + 2]->color());
}

void frmOption::Command7_Click()
{
    SystemTime date{};
    if (Call_dlg111(this, date) == 0) return;
    Label10->setText(QStringLiteral("%1/%2/%3")
                         .arg(date.wYear)
                         .arg(date.wMonth, 2, 10, QChar(u'0'))
                         .arg(date.wDay, 2, 10, QChar(u'0')));
}

void frmOption::Command4_Click()
{
    storeSettings();
    emit optionsApplied();
    hide();
}

void frmOption::showEvent(QShowEvent *event)
{
    loadSettings();
    QDialog::showEvent(event);
}

void frmOption::reject() { Command4_Click(); }

void frmOption::Command1_Click()
{
    const QString path = ZanfoFileDlg(this, 0, pluginFilter(), txtSeiriPlgDir->text(), QStringLiteral("プラグインの選択"));
    emit companiesCleared();
    if (SetPlgin(path) != 0) {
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
void frmOption::txtSeiriPlgDir_EditingFinished()
{
    if (!txtSeiriPlgDir->isModified()) return;
    txtSeiriPlgDir->setModified(false);
    const QString path = txtSeiriPlgDir->text().trimmed();
    if (path == shownPluginPath_) return;
    if (path.isEmpty()) {
        Command11_Click();
        return;
    }
    emit companiesCleared();
    if (SetPlgin(path) != 0) {
        showPluginPath(path);
        return;
    }
    showPluginPath(shownPluginPath_);
    QMessageBox::critical(this, QStringLiteral("プラグインロードエラー"),
                          QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
}

void frmOption::showPluginPath(const QString &path)
{
    shownPluginPath_ = path;
    txtSeiriPlgDir->setText(path);
}

std::int32_t frmOption::SetPlgin(const QString &path)
{
    const std::optional<PluginDescription> plugin = describePlugin(path);
    if (!plugin) return 0;
    showPluginDescription(*plugin);
    emit previewSizeChosen(plugin->previewSize);
    if (plugin->info.companySwitching > 0) emit companiesOffered(plugin->companies);
    return 1;
}

void frmOption::showPluginDescription(const PluginDescription &plugin)
{
    txtPlginComment->setPlainText(plugin.notes);
    List1->clear();
    List1->addItems(plugin.propertyLines);
    // A line too long for the list is shortened there; its tooltip has it whole.
    for (int i = 0; i < List1->count(); ++i) List1->item(i)->setToolTip(List1->item(i)->text());
}

void frmOption::Command11_Click()
{
    showPluginPath(QString());
    List1->clear();
    txtPlginComment->clear();
}
