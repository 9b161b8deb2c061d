#include "panel/frmCtl.h"

#include "dialogs/ZanfoRes.h"
#include "gui/Colors.h"
#include "gui/Twips.h"
#include "lumika/BuildInfo.h"
#include "panel/PanelButton.h"
#include "panel/TapeFrame.h"
#include "platform/Faces.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>

namespace {

constexpr int kNarrowWidth = 5295; // client width in twips; the wide form adds the preview strip
constexpr int kWideExtra = 9000 - 5385;
// The company row under the preview: its caption, then the list.
constexpr int kCompanyTop = 2160;
constexpr int kCompanyLabelWidth = 450;

QFont faceAt(const QString &name, double points, bool bold = false)
{
    QFont f(resolveFace(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString css(std::uint32_t bgr) { return fromBgr(bgr).name(); }

QString selectedItem(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentRow() >= 0 ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, QRect geometry, const QString &style)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setStyleSheet(style);
    return l;
}

} // namespace

frmCtl::frmCtl(Settings &settings, SoundSlots &sound, Broadcast &broadcast)
    : settings_(settings), sound_(sound), broadcast_(broadcast)
{
    setObjectName(QStringLiteral("frmCtl"));
    setWindowTitle(QStringLiteral("集中操作盤"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFixedSize(tw(kNarrowWidth), tw(2595));
    buildLayout();

    endApplication = [] { QCoreApplication::exit(0); };
    confirmExit = [this] {
        const Question q = exitQuestion();
        return QMessageBox::question(this, q.title, q.text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

frmCtl::Question frmCtl::exitQuestion()
{
    return {QStringLiteral("ルミカの終了確認"), QStringLiteral("ルミカを終了しますか？")};
}

void frmCtl::buildLayout()
{
    const QColor keyGrey = fromBgr(0xE0E0E0);
    const QColor yellow = fromBgr(0x00FFFF);

    // Route entry: the list frame (0) behind the keypad frame (1).
    for (int i = 0; i < 2; ++i) {
        Frame1[i] = new QFrame(this);
        Frame1[i]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Frame1[i]->setGeometry(twRect(30, -60, 1995, 2625));
        Frame1[i]->setAutoFillBackground(true);
        Frame1[i]->setPalette(palette());
        Frame1[i]->installEventFilter(this);
    }

    // Keypad frame
    QWidget *kp = Frame1[1];
    const QString orange = QStringLiteral("color: %1; background: transparent;").arg(css(0x0080FF));
    const QFont entryFont = faceAt(kFaceGothic, 14.25);
    Label9 = makeLabel(kp, QStringLiteral("Label9"), {}, twRect(255, 165, 1545, 330),
                       QStringLiteral("border: 1px solid #c0c0c0; background: transparent;"));
    Label2[0] = makeLabel(kp, QStringLiteral("Label2_0"), {}, twRect(225, 180, 810, 315), orange);
    Label2[1] = makeLabel(kp, QStringLiteral("Label2_1"), QStringLiteral("-"), twRect(1125, 180, 150, 150),
                          QStringLiteral("color: %1; background: black;").arg(css(0x0080FF)));
    Label2[2] = makeLabel(kp, QStringLiteral("Label2_2"), {}, twRect(1290, 180, 465, 270), orange);
    for (QLabel *l : Label2) {
        l->setFont(entryFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The dash stands between the route and the section at the digits'
    // middle height: as tall as the route digits' label, text centred.
    Label2[1]->resize(Label2[1]->width(), Label2[0]->height());
    Label2[1]->setAlignment(Qt::AlignCenter);
    const int keyLefts[3] = {330, 810, 1290};
    const int keyTops[3] = {1395, 975, 570}; // rows of 1-3, 4-6, 7-9
    for (int i = 0; i < 12; ++i) {
        QRect g;
        if (i >= 1 && i <= 9) g = twRect(keyLefts[(i - 1) % 3], keyTops[(i - 1) / 3], 450, 390);
        else if (i == 0) g = twRect(330, 1815, 450, 405);
        else g = twRect(i == 10 ? 810 : 1290, 1815, 450, 390);
        const QString caption = i <= 9 ? QString::number(i) : i == 10 ? QStringLiteral("系統") : QStringLiteral("区間");
        auto *key = new PanelButton(caption, i <= 9 ? keyGrey : yellow, kp);
        key->setObjectName(QStringLiteral("CommandButton1_%1").arg(i));
        key->setGeometry(g);
        key->setFont(i <= 9 ? faceAt(kFacePGothic, 15.75, true) : faceAt(kFacePGothic, 8.25));
        connect(key, &QPushButton::clicked, this, [this, i] { CommandButton1_Click(i); });
        CommandButton1[size_t(i)] = key;
    }
    // Section entry is switched off in this layout.
    CommandButton1[11]->hide();
    CommandButton1[11]->setEnabled(false);

    // List frame
    QWidget *lf = Frame1[0];
    const QString white = QStringLiteral("color: white; background: transparent;");
    Label5 = makeLabel(lf, QStringLiteral("Label5"), QStringLiteral("系統設定"), twRect(225, 255, 1530, 375), white);
    Label5->setFont(faceAt(kFacePGothic, 14.25));
    Label5->setAlignment(Qt::AlignCenter);
    Label6 = makeLabel(lf, QStringLiteral("Label6"), QStringLiteral("系　統"), twRect(600, 705, 705, 240),
                       QStringLiteral("color: white; background: black;"));
    Label6->setAlignment(Qt::AlignCenter);
    auto makeList = [](QWidget *parent, const QString &name, QRect g) {
        auto *list = new QListWidget(parent);
        list->setObjectName(name);
        list->setGeometry(g);
        list->setFont(faceAt(kFaceGothic, 12.75));
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        for (int d = 0; d <= 9; ++d) list->addItem(QString::number(d));
        list->setCurrentRow(-1);
        list->clearSelection();
        return list;
    };
    const int listLefts[5] = {450, 645, 840, 1035, 1230};
    for (int k = 0; k < 5; ++k) {
        List2[size_t(k)] = makeList(lf, QStringLiteral("List2_%1").arg(k), twRect(listLefts[k], 915, 465, 315));
        connect(List2[size_t(k)], &QListWidget::itemClicked, this, [this, k] { List2_Click(k); });
    }
    Picture1 = new QFrame(lf);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twRect(1425, 825, 300, 465));
    Picture1->setStyleSheet(QStringLiteral("background: black;"));
    Label7 = makeLabel(lf, QStringLiteral("Label7"), QStringLiteral("区間"), twRect(1095, 1875, 360, 240), white);
    const int sectionLefts[3] = {900, 1140, 1380};
    for (int k = 0; k < 3; ++k) {
        List3[size_t(k)] = makeList(lf, QStringLiteral("List3_%1").arg(k), twRect(sectionLefts[k], 2085, 225, 315));
        connect(List3[size_t(k)], &QListWidget::itemClicked, this, [this, k] { List3_Click(k); });
        List3[size_t(k)]->hide();
        List3[size_t(k)]->setEnabled(false);
    }
    Label7->hide();
    Label7->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        auto *reset = new QPushButton(QStringLiteral("リセット"), Frame1[size_t(i)]);
        reset->setObjectName(QStringLiteral("Command1_%1").arg(i));
        reset->setGeometry(i ? twRect(330, 2250, 1380, 315) : twRect(105, 1455, 1845, 315));
        connect(reset, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        Command1[size_t(i)] = reset;
    }
    Frame1[1]->raise();

    // Display clear and data steps: locked until the first route set.
    Check1 = new PanelButton(QStringLiteral("表示消去"), QColor(0xE0, 0xE0, 0xE0), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setCheckable(true);
    Check1->setGeometry(twRect(2130, 75, 1275, 375));
    Check1->setEnabled(false);
    connect(Check1, &QPushButton::toggled, this, [this] { Check1_Click(); });
    const QString stepCaptions[2] = {QStringLiteral("データ戻し"), QStringLiteral("データ送り")};
    const QRect stepRects[2] = {twRect(2070, 495, 645, 750), twRect(2730, 495, 690, 750)};
    for (int i = 0; i < 2; ++i) {
        auto *b = new PanelButton(stepCaptions[i], yellow, this);
        b->setObjectName(QStringLiteral("Command2_%1").arg(i));
        b->setGeometry(stepRects[i]);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
        Command2[size_t(i)] = b;
    }

    // Broadcast frame: a line's step flag steps the fares as the data keys do.
    grpM_Tape = new TapeFrame(broadcast_, this);
    grpM_Tape->dataStep = [this](int index) { Command2_Click(index); };

    // Backlight switch: hidden in this layout, OFF pressed.
    Frame2 = new QGroupBox(QStringLiteral("バックライト"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twRect(3465, 60, 1695, 720));
    const QString modes[3] = {QStringLiteral("OFF"), QStringLiteral("ON1"), QStringLiteral("ON2")};
    for (int m = 0; m < 3; ++m) {
        Option4[size_t(m)] = new QRadioButton(modes[m], Frame2);
        Option4[size_t(m)]->setObjectName(QStringLiteral("Option4_%1").arg(m));
        Option4[size_t(m)]->setGeometry(6 + m * 36, 18, 34, 24);
    }
    Option4[0]->setChecked(true);
    for (int m = 0; m < 3; ++m)
        connect(Option4[size_t(m)], &QRadioButton::clicked, this, [this, m] {
            settings_.console.backlight = std::int16_t(m);
            emit backlightChosen(m);
        });
    Frame2->hide();

    // Late-night fare and the scroll sliders.
    Frame6 = new QFrame(this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setGeometry(twRect(3450, 780, 1725, 1410));
    Frame6->setStyleSheet(QStringLiteral("QFrame#Frame6 { background: black; }"));
    const QString sliderCaptions[2] = {QStringLiteral("ｽｸﾛｰﾙ速度"), QStringLiteral("ｽｸﾛｰﾙ間隔")};
    const QRect captionRects[2] = {twRect(60, 150, 975, 210), twRect(60, 645, 960, 210)};
    const QRect valueRects[2] = {twRect(1050, 135, 570, 240), twRect(1050, 615, 570, 240)};
    const QRect sliderRects[2] = {twRect(120, 405, 1440, 180), twRect(135, 900, 1410, 180)};
    for (int i = 0; i < 2; ++i) {
        Label3[size_t(i)] = makeLabel(Frame6, QStringLiteral("Label3_%1").arg(i), sliderCaptions[i], captionRects[i], white);
        Label3[size_t(i)]->setAlignment(Qt::AlignCenter);
        Label1[size_t(i)] = makeLabel(Frame6, QStringLiteral("Label1_%1").arg(i), i ? QStringLiteral("0") : QStringLiteral("1"),
                                      valueRects[i],
                                      QStringLiteral("color: %1; background: black; border: 1px solid #808080;")
                                          .arg(css(0x80C0FF)));
        Label1[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *s = new QScrollBar(Qt::Horizontal, Frame6);
        s->setObjectName(QStringLiteral("HScroll1_%1").arg(i));
        s->setGeometry(sliderRects[i]);
        s->setRange(i ? 0 : 1, i ? 3000 : 2000);
        s->setValue(i ? 0 : 1);
        connect(s, &QScrollBar::valueChanged, this, [this, i] { HScroll1_Change(i); });
        HScroll1[size_t(i)] = s;
    }
    Check2 = new QCheckBox(QStringLiteral("深夜料金"), Frame6);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(twRect(105, 1125, 1515, 270));
    // The box is framed in the caption's colour so that it shows on the navy
    // face in both states; checked, it is filled.
    Check2->setStyleSheet(QStringLiteral("QCheckBox { background: %1; color: %2; }"
                                         "QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid %2; background: %1; }"
                                         "QCheckBox::indicator:checked { background: %2; }")
                              .arg(css(0x800000), css(0xC0FFFF)));
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        settings_.console.lateNightFare = on;
        settings_.grayed.lateNightFare = false;
    });

    Command4 = new QPushButton(QStringLiteral("設定..."), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(twRect(3450, 2250, 840, 300));
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    Command8 = new QPushButton(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setGeometry(twRect(4290, 2250, 870, 300));
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });

    // The ticket preview strip, seen only in the wide form.
    Check4 = new QPushButton(QStringLiteral(">>"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Check4->setCheckable(true);
    Check4->setGeometry(twRect(4935, 45, 330, 300));
    Check4->setToolTip(QStringLiteral("整理券プレビューを開きます"));
    connect(Check4, &QPushButton::toggled, this, [this] { Check4_Click(); });
    Label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("整理券プレビュー"), twRect(5370, 135, 1350, 225), white);
    picSeirikenPrev = new QLabel(this);
    picSeirikenPrev->setObjectName(QStringLiteral("picSeirikenPrev"));
    picSeirikenPrev->setGeometry(twRect(5415, 390, 3300, 1395));
    picSeirikenPrev->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picSeirikenPrev->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picSeirikenPrev, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QAction *copy = menu.addAction(QStringLiteral("コピー(&C)"));
        copy->setObjectName(QStringLiteral("MnuHideCopy"));
        if (menu.exec(picSeirikenPrev->mapToGlobal(pos)) == copy) {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setImage(previewImage);
        }
    });
    previewImage = QImage(picSeirikenPrev->size(), QImage::Format_RGB32);
    clearPreview();
    lblCompany = makeLabel(this, QStringLiteral("lblCompany"), QStringLiteral("社名"),
                           twRect(5430, kCompanyTop, kCompanyLabelWidth, 300), white);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twRect(5430 + kCompanyLabelWidth, kCompanyTop, 3000, 300));
    lblCompany->setBuddy(Combo1);
    connect(Combo1, &QComboBox::activated, this, [this](int index) {
        rememberedCompany_ = Combo1->itemText(index);
        emit companyChosen(rememberedCompany_);
    });
}

void frmCtl::Load()
{
    for (QPushButton *key : CommandButton1) key->setMask(roundRectRegion(2, 2, 28, 25, 2, 2));
}

frmCtl::RouteEntry frmCtl::routeEntry(int index) const
{
    if (index != 0) return {Label2[0]->text(), Label2[2]->text()};
    RouteEntry entry;
    for (const QListWidget *list : List2) entry.route += selectedItem(list);
    for (const QListWidget *list : List3) entry.section += selectedItem(list);
    return entry;
}

void frmCtl::setStepsEnabled(bool enabled)
{
    Command2[0]->setEnabled(enabled);
    Command2[1]->setEnabled(enabled);
    Check1->setEnabled(enabled);
}

void frmCtl::setEntryLocked(bool locked)
{
    Frame1[0]->setEnabled(!locked);
    Frame1[1]->setEnabled(!locked);
    Command2[0]->setEnabled(!locked);
    Command2[1]->setEnabled(!locked);
    Frame6->setEnabled(!locked);
}

void frmCtl::setBroadcastEnabled(bool enabled)
{
    grpM_Tape->setEnabled(enabled);
}

bool frmCtl::startSpeech()
{
    grpM_Tape->InitSpeech();
    return broadcast_.speechAvailable();
}

void frmCtl::loadBroadcastScript(const QString &folder, const QString &route)
{
    grpM_Tape->LoadTapeData(folder, route);
}

int frmCtl::companyIndex() const
{
    return Combo1->currentIndex();
}

void frmCtl::clearCompanies()
{
    Combo1->clear();
}

void frmCtl::addCompanies(const QStringList &companies)
{
    int chosen = Combo1->currentIndex();
    if (chosen < 0 && !rememberedCompany_.isEmpty() && companies.contains(rememberedCompany_))
        chosen = Combo1->count() + int(companies.indexOf(rememberedCompany_));
    Combo1->addItems(companies);
    // Adding to an empty list would choose its first entry.
    Combo1->setCurrentIndex(chosen);
}

void frmCtl::setRememberedCompany(const QString &name) { rememberedCompany_ = name; }

QRect frmCtl::previewRoom()
{
    // From the strip's left edge to the wide panel's right edge, and down to
    // the company row, a few pixels clear of both.
    const QRect strip = twRect(5415, 390, 0, 0);
    const int right = tw(kNarrowWidth + kWideExtra) - 4;
    const int bottom = tw(kCompanyTop) - 4;
    return QRect(strip.left(), strip.top(), right - strip.left(), bottom - strip.top());
}

void frmCtl::setPreviewSize(const QSize &size)
{
    previewImage = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const QSize room = previewRoom().size();
    picSeirikenPrev->resize(size.width() <= room.width() && size.height() <= room.height()
                                ? size
                                : size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    clearPreview();
}

void frmCtl::restoreScrollSlider(int index)
{
    const std::int32_t v = index == 0 ? settings_.console.scrollSpeed : settings_.console.scrollStartWait;
    HScroll1[size_t(index)]->setValue(v);
    // The display gets the value also when the slider already stood there.
    HScroll1_Change(index);
}

void frmCtl::restorePreviewOpen() { Check4->setChecked(settings_.console.previewOpen); }

void frmCtl::restoreLateNightFare() { Check2->setChecked(settings_.console.lateNightFare); }

void frmCtl::clearPreview()
{
    previewImage.fill(Qt::white);
    showPreview();
}

void frmCtl::showPreview()
{
    // The ticket whole: scaled down smoothly when the strip has less room.
    const QSize shown = picSeirikenPrev->size();
    picSeirikenPrev->setPixmap(QPixmap::fromImage(
        previewImage.size() == shown ? previewImage
                                     : previewImage.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmCtl::CommandButton1_Click(int index)
{
    routeEntryFlag = true;
    sound_.PlaySoundFile(settings_.sounds.key, QStringLiteral("S1"), 0, 0);
    if (index >= 0 && index <= 9) {
        QLabel *target = routeEntryFlag ? Label2[0] : Label2[2];
        const int limit = routeEntryFlag ? 5 : 3;
        if (target->text().size() != limit) target->setText(target->text() + QString::number(index));
    } else if (index == 10) {
        routeEntryFlag = true;
        Label2[0]->clear();
    } else if (index == 11) {
        routeEntryFlag = false;
        Label2[2]->clear();
    }
}

void frmCtl::List2_Click(int)
{
    sound_.PlaySoundFile(settings_.sounds.key, QStringLiteral("S1"), 0, 0);
}

void frmCtl::List3_Click(int)
{
    sound_.PlaySoundFile(settings_.sounds.routeSet, QStringLiteral("S1"), 0, 0);
}

void frmCtl::Command1_Click(int index)
{
    emit routeSetRequested(index);
}

void frmCtl::Command2_Click(int index)
{
    emit dataStepRequested(index);
}

void frmCtl::Check1_Click()
{
    emit displayClearToggled(Check1->isChecked());
}

void frmCtl::Command4_Click()
{
    emit settingsRequested();
}

void frmCtl::Command8_Click()
{
    const QString text = QStringLiteral("型番：") + modelName + QStringLiteral("\r\n") +
                         QStringLiteral("バージョン：%1.%2.%3")
                             .arg(lumika::kVersionMajor)
                             .arg(lumika::kVersionMinor)
                             .arg(lumika::kVersionPatch) +
                         QStringLiteral("\r\n\r\n");
    emit boardLockRequested(true);
    Call_dlg110(this, 1, text);
    emit boardLockRequested(false);
}

void frmCtl::HScroll1_Change(int index)
{
    Label1[size_t(index)]->setText(QString::number(HScroll1[size_t(index)]->value()));
    (index == 0 ? settings_.console.scrollSpeed : settings_.console.scrollStartWait) = HScroll1[size_t(index)]->value();
    emit scrollChanged(std::int16_t(HScroll1[0]->value()), HScroll1[1]->value());
}

void frmCtl::Frame1_DblClick(int index)
{
    settings_.console.entryFrame = std::int16_t(index);
    Frame1[size_t(index)]->lower();
}

void frmCtl::Check4_Click()
{
    const bool wide = Check4->isChecked();
    if (wide != settings_.console.previewOpen) settings_.grayed.previewOpen = false;
    settings_.console.previewOpen = wide;
    setFixedWidth(tw(kNarrowWidth + (wide ? kWideExtra : 0)));
    Check4->setText(wide ? QStringLiteral("<<") : QStringLiteral(">>"));
    Check4->setToolTip(wide ? QStringLiteral("整理券プレビューを隠します") : QStringLiteral("整理券プレビューを開きます"));
}

void frmCtl::closeEvent(QCloseEvent *e)
{
    if (!confirmExit()) {
        e->ignore();
        return;
    }
    emit exitConfirmed();
    e->accept();
    endApplication();
}

bool frmCtl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the frame's free area switches frames: a label that does not
        // take the double-click hands it on to its frame.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (int i = 0; i < 2; ++i)
            if (watched == Frame1[size_t(i)] && !Frame1[size_t(i)]->childAt(mouse->position().toPoint())) {
                Frame1_DblClick(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
