// What the application adds for showing the board and working the panel
// without a mouse: the board's zoom and full screen, and the windows kept
// where the user can see them.
#include "app/AppContext.h"

#include "app/ExportMenu.h"
#include "app/FramePosition.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "gui/ScreenPlacement.h"
#include "panel/PanelKeyMap.h"
#include "panel/frmCtl.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

// A window that lies on no screen comes onto the nearest one.
void bringOntoScreens(QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QPoint onScreen = placement::ontoNearestScreen(frame, availableAreas());
    if (onScreen != frame.topLeft()) moveFrameTo(window, onScreen);
}

} // namespace

BoardPresenter &AppContext::presenter() { return *presenter_; }

void AppContext::keepWindowsOnScreens()
{
    bringOntoScreens(*form1_);
    bringOntoScreens(*ctl_);
}

void AppContext::keepConsoleClear()
{
    if (presenter_ && presenter_->isFullScreen()) return;
    const QRect console = ctl_->frameGeometry();
    const placement::ConsolePlace place = placement::clearOfBoard(console, form1_->frameGeometry(), availableAreas());
    if (place.topLeft != console.topLeft()) moveFrameTo(*ctl_, place.topLeft);
    if (place.overBoard) ctl_->raise();
}

void AppContext::startDisplay()
{
    presenter_ = new BoardPresenter(form1_.get(), displayPrefsFile_);
    // The board's keys also work from the panel, which stays in front of
    // the full-screen board.
    presenter_->listenOn(ctl_.get());
    QObject::connect(presenter_, &BoardPresenter::fullScreenChanged, ctl_.get(), [this](bool on) {
        if (on) ctl_->raise();
    });
    // A board grown over the panel moves the panel off it.
    QObject::connect(presenter_, &BoardPresenter::zoomChanged, ctl_.get(), [this] { keepConsoleClear(); });
    presenter_->restoreZoom();
    new ExportMenu(*this);

    // The panel's keys, on the panel and on the board.
    auto *keys = new PanelKeyMap(ctl_.get());
    ctl_->bindConsoleKeys(*keys);
    keys->listenOn(form1_.get());

    ctl_->keepOnScreenWhenWidened();
    // Positions read from the settings file may lie off every screen.
    keepWindowsOnScreens();
}

void AppContext::leaveFullScreen()
{
    if (presenter_) presenter_->setFullScreen(false);
}
