#include "sound/InterfaceHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QThread>

namespace sound {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

class HoldFilter : public QObject {
public:
    bool closeRequested = false;
    QPointer<QObject> closeTarget;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (isUserInput(event->type())) return true;
        // The window system's close request reaches the window first; it
        // is kept for after the hold.
        if (event->type() == QEvent::Close && watched->isWindowType()) {
            closeRequested = true;
            closeTarget = watched;
            event->ignore();
            return true;
        }
        return false;
    }
};

bool holding = false;

} // namespace

void holdInterface(const std::function<void(const std::function<bool()> &keepWaiting)> &wait)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        wait([] { return true; });
        return;
    }
    if (holding) return;
    holding = true;
    HoldFilter filter;
    app->installEventFilter(&filter);
    // Paints and timers go on; input waits in the queue, to be dropped.
    wait([&filter] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !filter.closeRequested;
    });
    // The input that came meanwhile reaches the filter now, which drops it.
    QCoreApplication::processEvents();
    app->removeEventFilter(&filter);
    holding = false;
    if (filter.closeTarget) QMetaObject::invokeMethod(filter.closeTarget, "close", Qt::QueuedConnection);
}

} // namespace sound
