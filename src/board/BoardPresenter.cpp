/*
 * Shows a board window at other zooms and in full screen, saves its picture and gives it shortcuts
 * and a context menu, working from outside through an event filter. Shortcuts and the menu's own
 * entries end in setZoom, setFullScreen or saveImageAs. setZoom stores the percent and apply gives
 * the window its size and mask; away from normal zoom the BoardZoomView presents the board. Full
 * screen has a zoom of its own, so zoom_ survives it. Scaled sizes and masks derive from the
 * design size, read at construction, and the design mask, read before the first change.
 */
#include "board/BoardPresenter.h"

#include "board/BoardZoomView.h"
#include "board/DisplayPrefs.h"
#include "gui/BoardScale.h"
#include "gui/PngFile.h"
#include "gui/ScreenPlacement.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>

namespace {

// The screen under the middle of the frame wins, which decides for a board lying across two. When
// that point is on no screen the widget's own screen serves; callers still test for null.
QScreen *screenOf(const QWidget *w)
{
    QScreen *s = QGuiApplication::screenAt(w->frameGeometry().center());
    return s ? s : w->screen();
}

} // namespace

// The board must have its designed size by now, as design_ is taken from it here. The board is the
// presenter's QObject parent and so deletes it.
BoardPresenter::BoardPresenter(QWidget *board, const QString &prefsFile)
    : QObject(board), board_(board), view_(new BoardZoomView(board, board->size())), prefsFile_(prefsFile),
      design_(board->size())
{
    setObjectName(QStringLiteral("BoardPresenter"));
    chooseImageFile = [](QWidget *owner) {
        const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) +
                              QStringLiteral("/運賃表示器.png");
        return QFileDialog::getSaveFileName(owner, QStringLiteral("画像として保存"), start,
                                            QStringLiteral("PNG 画像 (*.png)"), nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    reportError = [](QWidget *owner, const QString &text) {
        QMessageBox::critical(owner, QStringLiteral("ルミカ"), text);
    };
    runMenu = [](QMenu &menu, QPoint globalPos) { return menu.exec(globalPos); };
    board_->installEventFilter(this);
    listenOn(board_);
}

void BoardPresenter::restoreZoom()
{
    // A zoom remembered from a larger screen: the largest this one holds.
    const int remembered = boardscale::largestFitting(displayprefs::loadZoom(prefsFile_), design_, room());
    // Going through setZoom also saves the reduced zoom in place of the remembered one.
    if (remembered != zoom_) setZoom(remembered);
}

QSize BoardPresenter::room() const
{
    const QScreen *screen = screenOf(board_);
    // Without a screen nothing limits the zoom: QWIDGETSIZE_MAX is the largest size a widget can
    // have.
    return screen ? screen->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

bool BoardPresenter::zoomFits(int percent) const { return boardscale::fits(percent, design_, room()); }

// Does not test whether the zoom fits the screen; callers to whom that matters look at room()
// first. In full screen the value is only stored and saved, and apply takes it up on leaving.
void BoardPresenter::setZoom(int percent)
{
    percent = boardscale::validZoom(percent);
    if (percent == zoom_) return;
    // The designed region is taken while the window still has it.
    if (zoom_ == boardscale::kNormalZoom && !fullScreen_ && !designMaskTaken_) {
        designMask_ = board_->mask();
        designMaskTaken_ = true;
    }
    zoom_ = percent;
    displayprefs::saveZoom(prefsFile_, zoom_);
    if (!fullScreen_) apply();
    emit zoomChanged(zoom_);
}

void BoardPresenter::zoomIn()
{
    if (!fullScreen_) setZoom(boardscale::zoomIn(zoom_, design_, room()));
}

void BoardPresenter::zoomOut()
{
    if (!fullScreen_) setZoom(boardscale::zoomOut(zoom_, design_, room()));
}

void BoardPresenter::apply()
{
    const QSize size = boardscale::scaledSize(design_, zoom_);
    board_->setFixedSize(size);
    // An empty region means the board was designed without a mask. The scaled mask is made from
    // the designed one each time, so rounding does not add up over several zoom steps.
    if (designMaskTaken_) {
        if (designMask_.isEmpty()) board_->clearMask();
        else board_->setMask(zoom_ == boardscale::kNormalZoom ? designMask_ : boardscale::scaledRegion(designMask_, zoom_));
    }
    // At normal zoom the view steps aside and the board stays where it stands; only a scaled board
    // is moved back onto its screen below.
    if (zoom_ == boardscale::kNormalZoom) {
        view_->conceal();
        return;
    }
    view_->present(zoom_, QPoint());
    // A board grown past its screen's edge comes back as far as it fits.
    if (const QScreen *screen = screenOf(board_)) {
        const QRect frame = board_->frameGeometry();
        const QPoint inside = placement::keptInside(frame, screen->availableGeometry());
        // The shift is worked out on the frame, title bar included, and then added to the
        // position: a frame at x 500 that should be at 470 moves the board by -30.
        if (inside != frame.topLeft()) board_->move(board_->pos() + (inside - frame.topLeft()));
    }
}

int BoardPresenter::shownZoom() const { return fullScreen_ ? fullScreenZoom_ : zoom_; }

void BoardPresenter::setFullScreen(bool on)
{
    if (on == fullScreen_) return;
    if (on) {
        if (zoom_ == boardscale::kNormalZoom && !designMaskTaken_) {
            designMask_ = board_->mask();
            designMaskTaken_ = true;
        }
        normalPos_ = board_->pos();
        QScreen *screen = screenOf(board_);
        // The whole screen counts here, not the available part that room() gives, because full
        // screen covers panels too.
        fullScreenZoom_ = screen ? boardscale::fullScreenZoom(screen->geometry().size(), design_) : zoom_;
        // Set before showFullScreen, because the event filter places the board on a resize only
        // while this is true.
        fullScreen_ = true;
        // apply fixes the window's size, and that limit has to go before the window can fill the
        // screen. The mask goes too, or it would cut the larger window to the old shape.
        board_->setMinimumSize(0, 0);
        board_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        board_->clearMask();
        if (QWindow *window = board_->windowHandle(); window && screen && window->screen() != screen)
            window->setScreen(screen);
        view_->setBackgroundPressable(false);
        board_->showFullScreen();
        // Placed at once in case no resize event has come yet; a later one repeats this with the
        // new size.
        placeFullScreen();
    } else {
        // Cleared first, so that the events showNormal causes neither place the board for full
        // screen nor lead back into this function.
        fullScreen_ = false;
        board_->showNormal();
        view_->setBackgroundPressable(true);
        apply();
        // Comes after apply, which may shift the board, so that the position from before full
        // screen wins.
        board_->move(normalPos_);
    }
    emit fullScreenChanged(on);
}

void BoardPresenter::placeFullScreen()
{
    const QSize shown = boardscale::scaledSize(design_, fullScreenZoom_);
    view_->present(fullScreenZoom_, boardscale::centred(board_->size(), shown).topLeft());
}

QImage BoardPresenter::picture() const
{
    if (!view_->presenting()) return board_->grab().toImage();
    return view_->picture();
}

void BoardPresenter::saveImageAs()
{
    // The board as it was when asked, not after the dialog.
    const QImage shot = picture();
    QString path = chooseImageFile(board_);
    if (path.isEmpty()) return;
    // A bare name such as "board" becomes "board.png"; a name that has a suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".png");
    const QString error = savePng(shot, path);
    if (!error.isEmpty()) reportError(board_, error);
}

void BoardPresenter::listenOn(QWidget *window)
{
    // The shortcut is the window's child and goes with it, while the connection also ends with the
    // presenter. Qt::WindowShortcut acts only while its window is active, so another window needs
    // its own call of listenOn.
    const auto bind = [this, window](const QKeySequence &keys, void (BoardPresenter::*action)()) {
        auto *shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
        return shortcut;
    };
    bind(QKeySequence(Qt::Key_F11), &BoardPresenter::toggleFullScreen);
    // Only full screen takes Escape; otherwise it stays the window's own.
    QShortcut *escape = bind(QKeySequence(Qt::Key_Escape), &BoardPresenter::toggleFullScreen);
    // A window may be added during full screen, so the first state comes from fullScreen_; the
    // signal keeps it in step afterwards.
    escape->setEnabled(fullScreen_);
    connect(this, &BoardPresenter::fullScreenChanged, escape, &QShortcut::setEnabled);
    // Plus as typed on any keyboard: with or without Shift, "=" on its key.
    for (QKeyCombination in : {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal})
        bind(QKeySequence(in), &BoardPresenter::zoomIn);
    bind(QKeySequence(Qt::CTRL | Qt::Key_Minus), &BoardPresenter::zoomOut);
    auto *normal = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_0), window);
    normal->setContext(Qt::WindowShortcut);
    connect(normal, &QShortcut::activated, this, [this] {
        if (!fullScreen_) setZoom(boardscale::kNormalZoom);
    });
}

void BoardPresenter::showContextMenu(QPoint globalPos)
{
    QMenu menu(board_);
    menu.setObjectName(QStringLiteral("BoardMenu"));
    QMenu *zoomMenu = menu.addMenu(QStringLiteral("表示倍率"));
    zoomMenu->setObjectName(QStringLiteral("ZoomMenu"));
    zoomMenu->setEnabled(!fullScreen_);
    auto *steps = new QActionGroup(zoomMenu);
    for (int step : boardscale::kZoomSteps) {
        // Text after the tab is only shown beside the entry; the key itself works through the
        // shortcut made in listenOn.
        const QString hint = step == boardscale::kNormalZoom ? QStringLiteral("\tCtrl+0") : QString();
        QAction *a = zoomMenu->addAction(QStringLiteral("%1%").arg(step) + hint);
        a->setObjectName(QStringLiteral("Zoom%1").arg(step));
        a->setCheckable(true);
        a->setChecked(step == zoom_);
        // A step the board's screen cannot hold would cut the board off.
        a->setEnabled(zoomFits(step));
        a->setData(step);
        steps->addAction(a);
    }
    QAction *full = menu.addAction(QStringLiteral("全画面表示\tF11"));
    full->setObjectName(QStringLiteral("FullScreen"));
    full->setCheckable(true);
    full->setChecked(fullScreen_);
    menu.addSeparator();
    QAction *save = menu.addAction(QStringLiteral("画像として保存..."));
    save->setObjectName(QStringLiteral("SaveImage"));
    bool separated = false;
    for (const QPointer<QAction> &extra : extraActions_) {
        // A QPointer turns null when its action is deleted, so such entries drop out, and the
        // separator appears only with the first live one. Adding an action to a menu does not pass
        // ownership, so these outlive the local menu.
        if (!extra) continue;
        if (!separated) menu.addSeparator();
        separated = true;
        menu.addAction(extra);
    }

    // A null answer means the menu was closed without a choice. Zoom entries are known by the step
    // stored as their data; an extra action without data matches no branch and acts through its
    // own triggered signal.
    QAction *chosen = runMenu(menu, globalPos);
    if (!chosen) return;
    if (chosen == full) toggleFullScreen();
    else if (chosen == save) saveImageAs();
    else if (chosen->data().isValid() && chosen->isEnabled() && !fullScreen_) setZoom(chosen->data().toInt());
}

// Keeps only a weak pointer, so the caller still owns the action and may delete it at any time.
void BoardPresenter::addMenuAction(QAction *action) { extraActions_.emplace_back(action); }

bool BoardPresenter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != board_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        // Returning true ends the event here, so the board's own context menu handling does not
        // see it; resize and state changes are passed on.
        return true;
    case QEvent::Resize:
        if (fullScreen_) placeFullScreen();
        break;
    // Otherwise fullScreen_ would stay true and the normal window would keep the full screen
    // layout and its disabled zoom. When setFullScreen itself leaves, the flag is already false
    // and this test fails.
    case QEvent::WindowStateChange:
        // The window system took the board out of full screen.
        if (fullScreen_ && board_->isVisible() && !(board_->windowState() & Qt::WindowFullScreen)) setFullScreen(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
