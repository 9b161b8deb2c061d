#include "app/ExhibitRun.h"

#include "app/AppContext.h"
#include "app/RouteOperations.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QRandomGenerator>

ExhibitRun::ExhibitRun(AppContext &ctx) : ctx_(ctx)
{
    departure_.setSingleShot(true);
    halfway_.setSingleShot(true);
    connect(&departure_, &QTimer::timeout, this, &ExhibitRun::depart);
    connect(&halfway_, &QTimer::timeout, this, &ExhibitRun::midway);
    qApp->installEventFilter(this);
}

ExhibitRun::~ExhibitRun() { qApp->removeEventFilter(this); }

bool ExhibitRun::start(const QString &route, const operation::ExhibitPlan &plan)
{
    stop();
    if (!operation::isRouteNumber(route)) return false;
    plan_ = plan;
    mainRoute_ = route;
    rounds_ = 0;
    stops_ = 0;
    // A cleared board would be driven unseen, its entry locked.
    ctx_.ctl().showDisplayAgain();
    if (!setRoute(route)) return false;
    running_ = true;
    emit runningChanged(true);
    scheduleDeparture();
    return true;
}

void ExhibitRun::stop()
{
    departure_.stop();
    halfway_.stop();
    if (!running_) return;
    running_ = false;
    emit runningChanged(false);
}

bool ExhibitRun::setRoute(const QString &route)
{
    currentRoute_ = route;
    ++rounds_;
    ctx_.ctl().enterRoute(route);
    ctx_.ctl().setRoute();
    // A route that did not set has told the user why; the run does not
    // go on with a table that is not the route's.
    return ctx_.route().RouteNo == route && ctx_.route().loadedRows > 0;
}

void ExhibitRun::scheduleDeparture()
{
    const int dwell = plan_.dwellAt(ctx_.route().CurIndex);
    requestThisLeg_ = plan_.stopRequestPercent > 0 &&
                      int(QRandomGenerator::global()->bounded(100)) < plan_.stopRequestPercent;
    departure_.start(dwell);
    halfway_.start(dwell / 2);
}

void ExhibitRun::midway()
{
    if (!running_) return;
    // A passenger presses the request on the way; the approach announcement
    // follows it, as on a real bus.
    if (requestThisLeg_) ctx_.stopRequest();
    if (beforeArrival) beforeArrival();
}

void ExhibitRun::depart()
{
    if (!running_) return;
    ++stops_;
    // The script leads while it has lines: a line steps the fares where it
    // says so. Past its last line (or without one) the fares step alone.
    if (!ctx_.ctl().announceNextLine()) {
        if (operation::stepIndex(ctx_.route(), true)) {
            ctx_.routes().DataStep(1);
        } else if (!setRoute(operation::nextRoundRoute(plan_, mainRoute_, currentRoute_))) {
            stop();
            return;
        }
    }
    if (running_) scheduleDeparture();
}

bool ExhibitRun::eventFilter(QObject *watched, QEvent *event)
{
    if (!running_ && !endingKey_) return false;
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease;
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseButtonRelease;
    if (!key && !click) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget) return false;
    QWidget *window = widget->window();
    if (window != &ctx_.ctl() && window != &ctx_.form1()) return false;
    if (key) {
        // The key that ends the run is swallowed to its release: neither its
        // shortcut (taken before the press is delivered) nor the press reaches
        // the console.
        const int code = static_cast<QKeyEvent *>(event)->key();
        if (running_) {
            stop();
            endingKey_ = code;
        }
        if (code != endingKey_) return false;
        if (type == QEvent::ShortcutOverride) event->accept();
        if (type == QEvent::KeyRelease && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) endingKey_ = 0;
        return true;
    }
    if (!running_ || type == QEvent::MouseButtonRelease) return false;
    stop();
    return true;
}
