// What the application adds for showing the board and working the panel
// without a mouse: the board's zoom and full screen, and the windows kept
// where the user can see them.
#include "app/AppContext.h"

#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "panel/PanelKeyMap.h"
#include "panel/PanelKeys.h"
#include "panel/frmCtl.h"

BoardPresenter &AppContext::presenter() { return *presenter_; }

void AppContext::startDisplay()
{
    presenter_ = new BoardPresenter(form1_.get(), displayPrefsFile);
    // The board's keys also work from the panel, which stays in front of
    // the full-screen board.
    presenter_->listenOn(ctl_.get());
    QObject::connect(presenter_, &BoardPresenter::fullScreenChanged, ctl_.get(), [this](bool on) {
        if (on) ctl_->raise();
    });
    presenter_->restoreZoom();

    // The panel's keys, on the panel and on the board.
    auto *keys = new PanelKeyMap(ctl_.get());
    bindConsoleKeys(*keys, *ctl_);
    keys->listenOn(form1_.get());
}

void AppContext::leaveFullScreen()
{
    if (presenter_) presenter_->setFullScreen(false);
}
