/*
 * Offers one action for editing a route in the board's and the console's windows and keeps the
 * single workshop window behind it. The menu path takes the current route, or asks for one when
 * none is set, and passes it to open(), which reuses or builds the window and loads the route
 * before showing it. An event filter lets an unsaved edit hold back the console's close.
 */
#include "app/WorkshopEntry.h"

#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "operation/RouteState.h"
#include "panel/frmCtl.h"
#include "sound/Broadcast.h"
#include "workshop/RouteWorkshop.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QRegularExpression>

WorkshopEntry::WorkshopEntry(AppContext &ctx, QObject *parent) : QObject(parent), ctx_(ctx), action_(new QAction(this))
{
    action_->setText(tr("路線データの編集..."));
    action_->setObjectName(QStringLiteral("actionRouteWorkshop"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, &WorkshopEntry::openFromMenu);
    ctx_.presenter().addMenuAction(action_);
    // Both windows take the key; the console's own menu shows the entry.
    ctx_.form1().addAction(action_);
    ctx_.ctl().addAction(action_);
    ctx_.ctl().installEventFilter(this);

    askRoute = [this] {
        bool ok = false;
        const QString route = QInputDialog::getText(&ctx_.ctl(), tr("路線データの編集"), tr("編集する系統番号:"), QLineEdit::Normal, {}, &ok);
        return ok ? route.trimmed() : QString();
    };
}

WorkshopEntry::~WorkshopEntry()
{
    // The window is created without a parent, so it is deleted here; if it is already gone the
    // QPointer is null and the delete does nothing.
    delete window_.data();
}

bool WorkshopEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == &ctx_.ctl() && window_ && window_->isVisible() && window_->isModified() &&
        !window_->close()) {
        // The workshop refused to close, so the event is swallowed and does not reach the console.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void WorkshopEntry::openFromMenu()
{
    QString route = ctx_.route().RouteNo;
    if (route.isEmpty()) route = askRoute();
    if (!route.isEmpty()) open(route);
}

workshop::RouteWorkshop *WorkshopEntry::open(const QString &routeOrFile)
{
    if (window_ && window_->isVisible() && window_->isModified()) {
        window_->raise();
        window_->activateWindow();
        return window_;
    }
    if (!window_) {
        const QString prefs = ctx_.displayPrefsFile().isEmpty()
                                  ? QString()
                                  : QFileInfo(ctx_.displayPrefsFile()).dir().filePath(QStringLiteral("workshop.ini"));
        window_ = new workshop::RouteWorkshop(ctx_.settings(), prefs);
        window_->setSpeech(ctx_.broadcast().speech());
        if (prepare) prepare(*window_);
    }
    // One to nine digits are a route number, anything else a path: 12 goes to openRoute, 12.hy3 to
    // openFile.
    static const QRegularExpression number(QStringLiteral("^\\d{1,9}$"));
    const bool ok = number.match(routeOrFile).hasMatch() ? window_->openRoute(routeOrFile) : window_->openFile(routeOrFile);
    if (!ok) {
        // After a failed load a hidden window is dropped and the QPointer turns null, so the next
        // call builds a new one; a visible window stays.
        if (!window_->isVisible()) delete window_.data();
        return nullptr;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    return window_;
}
