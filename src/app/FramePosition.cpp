#include "app/FramePosition.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

void putFrame(QWidget &window, QPoint topLeft)
{
    // Before the window exists Qt takes the position as the frame's.
    window.move(topLeft);
    // Shown but not yet framed, Qt would put the inside of the window there
    // and the window manager its frame above and left of it; the frame's
    // own position says what is meant, framed or not.
    if (QWindow *handle = window.windowHandle(); handle && window.testAttribute(Qt::WA_WState_Created))
        handle->setFramePosition(topLeft);
}

// Waits for the window's first exposure, which comes after the window
// manager has framed it, and places the window again then.
class FramedWatch : public QObject {
public:
    static QString name() { return QStringLiteral("FramedWatch"); }
    FramedWatch(QWidget &window, std::function<QPoint(QSize)> where)
        : QObject(&window), window_(window), where_(std::move(where))
    {
        setObjectName(name());
        putFrame(window_, where_(window_.frameGeometry().size()));
        window_.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            window_.windowHandle()->removeEventFilter(this);
            putFrame(window_, where_(window_.frameGeometry().size()));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget &window_;
    std::function<QPoint(QSize)> where_;
};

} // namespace

void moveFrameTo(QWidget &window, QPoint topLeft)
{
    // A place given now replaces one still waiting for the frame.
    delete window.findChild<QObject *>(FramedWatch::name(), Qt::FindDirectChildrenOnly);
    putFrame(window, topLeft);
}

void placeAgainWhenFramed(QWidget &window, const std::function<QPoint(QSize frame)> &where)
{
    delete window.findChild<QObject *>(FramedWatch::name(), Qt::FindDirectChildrenOnly);
    window.winId(); // the native window, to watch its first exposure
    if (window.windowHandle()->isExposed()) putFrame(window, where(window.frameGeometry().size()));
    else new FramedWatch(window, where);
}
