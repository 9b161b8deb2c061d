// The route entry: the keypad frame in front of the list frame, either
// brought behind the other by a double-click on its free area.
#include "panel/frmCtl.h"

#include "panel/PanelButton.h"
#include "panel/PanelFaces.h"
#include "settings/Settings.h"
#include "sound/SoundSlots.h"

#include "ui_RouteDigitLists.h"
#include "ui_frmCtl.h"

#include <QMouseEvent>

namespace {

constexpr int kRouteDigits = 5;
constexpr int kSectionDigits = 3;
constexpr int kRouteKey = 10;   // "系統": clears the route and enters it
constexpr int kSectionKey = 11; // "区間": off in this layout

QString selectedItem(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentRow() >= 0 ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace

std::array<PanelButton *, 12> frmCtl::keypadKeys() const
{
    return {ui->CommandButton1_0, ui->CommandButton1_1, ui->CommandButton1_2, ui->CommandButton1_3,
            ui->CommandButton1_4, ui->CommandButton1_5, ui->CommandButton1_6, ui->CommandButton1_7,
            ui->CommandButton1_8, ui->CommandButton1_9, ui->CommandButton1_10, ui->CommandButton1_11};
}

QListWidget *frmCtl::routeList(int k) const
{
    makeDigitLists();
    QListWidget *const lists[] = {digitLists_->List2_0, digitLists_->List2_1, digitLists_->List2_2,
                                  digitLists_->List2_3, digitLists_->List2_4};
    return lists[k];
}

QListWidget *frmCtl::sectionList(int k) const
{
    makeDigitLists();
    QListWidget *const lists[] = {digitLists_->List3_0, digitLists_->List3_1, digitLists_->List3_2};
    return lists[k];
}

void frmCtl::makeDigitLists() const
{
    if (digitLists_) return;
    digitLists_ = std::make_unique<Ui::RouteDigitLists>();
    digitLists_->setupUi(ui->Frame1_0);
    // In the layout's stacking and tab order: the route lists beneath the
    // picture at their right, all eight between the keypad and the set key.
    QWidget *previous = ui->CommandButton1_11;
    for (int k = 0; k < 8; ++k) {
        QListWidget *list = k < 5 ? routeList(k) : sectionList(k - 5);
        if (k < 5) list->stackUnder(ui->Picture1);
        else list->stackUnder(ui->Command1_0);
        setTabOrder(previous, list);
        previous = list;
        list->setFont(panelFace(kFaceGothic, 12.75));
        auto *self = const_cast<frmCtl *>(this);
        if (k < 5) connect(list, &QListWidget::itemClicked, self, [self] { self->onRouteListClicked(); });
        else connect(list, &QListWidget::itemClicked, self, [self] { self->onSectionListClicked(); });
    }
    setTabOrder(previous, ui->Command1_0);
}

void frmCtl::setUpRouteEntry()
{
    // The faces the layout names, as this machine has them (see PanelFaces.h).
    const QFont entryFont = panelFace(kFaceGothic, 14.25);
    for (QLabel *l : {ui->Label2_0, ui->Label2_1, ui->Label2_2}) l->setFont(entryFont);
    const std::array<PanelButton *, 12> keys = keypadKeys();
    for (int i = 0; i < 12; ++i) {
        keys[size_t(i)]->setFont(i <= 9 ? panelFace(kFacePGothic, 15.75, true) : panelFace(kFacePGothic, 8.25));
        connect(keys[size_t(i)], &QPushButton::clicked, this, [this, i] { onKeypadKey(i); });
    }

    ui->Label5->setFont(panelFace(kFacePGothic, 14.25));
    for (int i = 0; i < 2; ++i)
        connect(routeSetKey(i), &QPushButton::clicked, this, [this, i] { emit routeSetRequested(i); });
    for (int i = 0; i < 2; ++i) entryFrame(i)->installEventFilter(this);
    // The layout has the keypad in front.
    lowerEntryFrame(0);
}

void frmCtl::onKeypadKey(int index)
{
    // Every key turns the entry back to the route digits.
    routeDigitsActive_ = true;
    sound_.PlaySoundFile(settings_.sounds.key, QStringLiteral("S1"), 0, 0);
    if (index >= 0 && index <= 9) {
        QString &target = routeDigitsActive_ ? routeDigits_ : sectionDigits_;
        const int limit = routeDigitsActive_ ? kRouteDigits : kSectionDigits;
        if (target.size() != limit) target += QString::number(index);
    } else if (index == kRouteKey) {
        routeDigitsActive_ = true;
        routeDigits_.clear();
    } else if (index == kSectionKey) {
        routeDigitsActive_ = false;
        sectionDigits_.clear();
    }
    showRouteEntry();
}

void frmCtl::showRouteEntry()
{
    routeDigitsLabel()->setText(routeDigits_);
    sectionDigitsLabel()->setText(sectionDigits_);
}

void frmCtl::enterRoute(const QString &digits)
{
    routeDigitsActive_ = true;
    routeDigits_.clear();
    for (const QChar ch : digits)
        if (ch >= u'0' && ch <= u'9' && routeDigits_.size() < kRouteDigits) routeDigits_ += ch;
    showRouteEntry();
}

void frmCtl::setRoute() { emit routeSetRequested(1); }

frmCtl::RouteEntry frmCtl::routeEntry(int index) const
{
    if (index != 0) return {routeDigits_, sectionDigits_};
    RouteEntry entry;
    for (int k = 0; k < 5; ++k) entry.route += selectedItem(routeList(k));
    for (int k = 0; k < 3; ++k) entry.section += selectedItem(sectionList(k));
    return entry;
}

void frmCtl::onRouteListClicked() { sound_.PlaySoundFile(settings_.sounds.key, QStringLiteral("S1"), 0, 0); }

void frmCtl::onSectionListClicked() { sound_.PlaySoundFile(settings_.sounds.routeSet, QStringLiteral("S1"), 0, 0); }

void frmCtl::lowerEntryFrame(int index)
{
    // The frame behind is covered whole: hidden, it takes no layout and no
    // painting until it comes to the front.
    if (index == 1) makeDigitLists();
    entryFrame(index)->lower();
    entryFrame(index)->hide();
    entryFrame(1 - index)->show();
}

void frmCtl::onEntryFrameDoubleClicked(int index)
{
    emit entryFrameChosen(index);
    lowerEntryFrame(index);
}

void frmCtl::restoreEntryFrame()
{
    // The restore checks the value; another never names a frame.
    const int index = settings_.console.entryFrame;
    if (index == 0 || index == 1) lowerEntryFrame(index);
}

bool frmCtl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the frame's free area switches frames: a label that does not
        // take the double-click hands it on to its frame.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (int i = 0; i < 2; ++i)
            if (watched == entryFrame(i) && !entryFrame(i)->childAt(mouse->position().toPoint())) {
                onEntryFrameDoubleClicked(i);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
