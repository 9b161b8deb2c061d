#include "app/FramePosition.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Whether Qt knows the window's frame: around the window, with a border or
// title bar above or left of it. While the window manager builds the frame
// Qt may see it smaller than the window, or the window in its corner, for a
// moment.
bool framed(const QWidget &window)
{
    const QRect frame = window.frameGeometry(), inside = window.geometry();
    return frame.contains(inside) && frame.topLeft() != inside.topLeft();
}

// Places the window again once the window manager has framed it: until
// then Qt takes a move as the window's inside's and the frame lands above
// and left of the place. The window manager frames the window in several
// steps, Qt learning the frame and the window's place on the way; a move
// made in between may be undone by a later step. So the window is looked at
// only once it has been still for a moment, and moved again if it is not at
// its place then. Done once it is, after a few tries, or after a few
// seconds (the window is the user's to move then).
class FramedWatch : public QObject {
public:
    static QString name() { return QStringLiteral("FramedWatch"); }

    FramedWatch(QWidget &window, std::function<QPoint(QSize)> where)
        : QObject(&window), window_(window), where_(std::move(where))
    {
        setObjectName(name());
        window_.installEventFilter(this);
        if (QWindow *handle = window_.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(5000, this, [this] { done(); });
        still_.setSingleShot(true);
        still_.setInterval(250);
        connect(&still_, &QTimer::timeout, this, [this] { check(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if (t == QEvent::Expose || t == QEvent::Move || t == QEvent::Resize) still_.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        if (!framed(window_)) return;
        const QRect frame = window_.frameGeometry();
        const QPoint target = where_(frame.size());
        if (frame.topLeft() == target || ++tries_ > 3) return done();
        window_.move(target);
    }
    void done()
    {
        window_.removeEventFilter(this);
        if (QWindow *handle = window_.windowHandle()) handle->removeEventFilter(this);
        deleteLater();
    }

    QWidget &window_;
    std::function<QPoint(QSize)> where_;
    int tries_ = 0;
    QTimer still_;
};

} // namespace

void moveFrameTo(QWidget &window, QPoint topLeft)
{
    placeFrame(window, [topLeft](QSize) { return topLeft; });
}

void placeFrame(QWidget &window, const std::function<QPoint(QSize frame)> &where)
{
    delete window.findChild<QObject *>(FramedWatch::name(), Qt::FindDirectChildrenOnly);
    // A framed window's move is its frame's.
    window.move(where(window.frameGeometry().size()));
    if (framed(window)) return;
    // Not framed yet: the place is the program's, not the window manager's
    // choice, also where Qt has the window there already.
    if (QWindow *handle = window.windowHandle()) handle->setPosition(window.geometry().topLeft());
    if (!(window.windowFlags() & Qt::FramelessWindowHint)) new FramedWatch(window, where);
}
