#include "board/BoardZoomView.h"

#include "gui/BoardScale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The smallest rectangle of device pixels in which a and b differ (empty when
// they are equal or of different sizes).
QRect changedPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format()) return {};
    int top = -1, bottom = -1, left = a.width(), right = -1;
    const size_t rowBytes = size_t(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        if (std::memcmp(ra, rb, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x0 = 0, x1 = a.width() - 1;
        while (ra[x0] == rb[x0]) ++x0;
        while (ra[x1] == rb[x1]) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// r grown to designed pixels whose edges fall on device pixels' edges at
// scale (every pixel at a whole scale, every second one at 1.5): each device
// pixel of it is then drawn whole, as drawing the whole board draws it.
QRect alignedToDevice(const QRect &r, double scale)
{
    int n = 1;
    while (n < 4 && std::abs(n * scale - std::round(n * scale)) > 1e-9) ++n;
    const bool exact = std::abs(n * scale - std::round(n * scale)) <= 1e-9;
    const int margin = exact ? 0 : 1;
    const auto down = [n](int v) { return v >= 0 ? v / n * n : -((-v + n - 1) / n * n); };
    const auto up = [n](int v) { return v >= 0 ? (v + n - 1) / n * n : -(-v / n * n); };
    return QRect(QPoint(down(r.left() - margin), down(r.top() - margin)),
                 QPoint(up(r.right() + 1 + margin) - 1, up(r.bottom() + 1 + margin) - 1));
}

// The device pixels that lie wholly inside designed rect r drawn at scale.
QRect deviceInside(const QRect &r, double scale)
{
    return QRect(QPoint(int(std::ceil(r.left() * scale - 1e-9)), int(std::ceil(r.top() * scale - 1e-9))),
                 QPoint(int(std::floor((r.right() + 1) * scale + 1e-9)) - 1,
                        int(std::floor((r.bottom() + 1) * scale + 1e-9)) - 1));
}

} // namespace

// While it lasts the view lets the board's widgets under it be painted (the
// window's paint and our own drawing of the board); otherwise it is opaque, so
// the window paints nothing beneath it.
class BoardZoomView::SeeThrough {
public:
    explicit SeeThrough(BoardZoomView &view) : view_(view) { view_.setAttribute(Qt::WA_OpaquePaintEvent, false); }
    ~SeeThrough() { view_.setAttribute(Qt::WA_OpaquePaintEvent, view_.presenting()); }
    SeeThrough(const SeeThrough &) = delete;
    SeeThrough &operator=(const SeeThrough &) = delete;

private:
    BoardZoomView &view_;
};

BoardZoomView::BoardZoomView(QWidget *board, QSize designSize) : QWidget(board), board_(board), design_(designSize)
{
    setObjectName(QStringLiteral("BoardZoomView"));
    hide();
    // Every change of the board's widgets ends in an update request of its
    // window, and in paint events of the widgets that changed.
    watch(board_);
}

void BoardZoomView::watch(QObject *object)
{
    if (object == this || !object->isWidgetType()) return;
    object->installEventFilter(this);
    for (QObject *child : object->children()) watch(child);
}

void BoardZoomView::present(int percent, QPoint origin)
{
    percent_ = percent;
    origin_ = origin;
    setGeometry(board_->rect());
    drawn_ = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    show();
    raise();
    refresh();
    update();
}

void BoardZoomView::conceal()
{
    hide();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    drawn_ = QImage();
    shown_ = QImage();
    pressTarget_ = nullptr;
}

double BoardZoomView::drawingScale() const
{
    const double ratio = board_->devicePixelRatioF();
    return boardscale::isWholeFactor(percent_) ? ratio : ratio * percent_ / 100.0;
}

int BoardZoomView::wholeFactor() const { return boardscale::isWholeFactor(percent_) ? percent_ / 100 : 1; }

QImage BoardZoomView::drawBoard(double scale)
{
    QImage img(int(std::ceil(design_.width() * scale)), int(std::ceil(design_.height() * scale)),
               QImage::Format_RGB32);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::black);
    // The view itself draws nothing meanwhile, so the board's widgets show.
    const SeeThrough seeThrough(*this);
    drawing_ = true;
    // The rounded region is the window's own; the picture is the whole board.
    board_->render(&img, QPoint(), QRegion(QRect(QPoint(), design_)),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
    drawing_ = false;
    return img;
}

void BoardZoomView::refresh()
{
    if (!presenting()) return;
    const double scale = drawingScale();
    const QImage fresh = drawBoard(scale);
    const bool whole = drawn_.isNull() || drawn_.devicePixelRatio() != scale;
    const QRect changed = whole ? QRect(QPoint(), fresh.size()) : changedPixels(drawn_, fresh);
    drawn_ = fresh;
    if (changed.isEmpty()) return;
    const double ratio = board_->devicePixelRatioF();
    if (whole) {
        shown_ = boardscale::enlarged(drawn_, wholeFactor());
    } else {
        boardscale::enlargeInto(shown_, drawn_, changed, wholeFactor());
    }
    shown_.setDevicePixelRatio(ratio);
    // From device pixels of the drawing to the view's own pixels.
    const double toView = wholeFactor() / ratio;
    const QRect area(QPoint(int(std::floor(changed.left() * toView)), int(std::floor(changed.top() * toView))),
                     QPoint(int(std::ceil((changed.right() + 1) * toView)), int(std::ceil((changed.bottom() + 1) * toView))));
    update(area.translated(origin_).adjusted(-1, -1, 1, 1));
}

void BoardZoomView::redraw(const QRegion &changed)
{
    const double scale = drawingScale();
    if (drawn_.isNull() || drawn_.devicePixelRatio() != scale) {
        refresh();
        return;
    }
    QRegion device, source;
    for (const QRect &r : changed) {
        const QRect grown = alignedToDevice(r, scale) & QRect(QPoint(), design_);
        source += grown;
        device += deviceInside(grown, scale) & drawn_.rect();
    }
    if (source.isEmpty()) return;
    {
        const SeeThrough seeThrough(*this);
        drawing_ = true;
        board_->render(&drawn_, source.boundingRect().topLeft(), source,
                       QWidget::DrawWindowBackground | QWidget::DrawChildren | QWidget::IgnoreMask);
        drawing_ = false;
    }
    const double toView = wholeFactor() / board_->devicePixelRatioF();
    QRegion area;
    for (const QRect &d : device) {
        boardscale::enlargeInto(shown_, drawn_, d, wholeFactor());
        area += QRect(QPoint(int(std::floor(d.left() * toView)), int(std::floor(d.top() * toView))),
                      QPoint(int(std::ceil((d.right() + 1) * toView)) - 1, int(std::ceil((d.bottom() + 1) * toView)) - 1));
    }
    update(area.translated(origin_));
}

void BoardZoomView::syncWindow()
{
    // First the window paints what changed on the board's widgets: they are
    // seen through the view, which notes where and lets none of it be drawn.
    {
        const SeeThrough seeThrough(*this);
        probing_ = true;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(board_, &request);
        probing_ = false;
    }
    // Then just that is drawn and enlarged, and the window paints it.
    const QRegion changed = std::exchange(changed_, QRegion());
    if (!changed.isEmpty()) redraw(changed);
    syncing_ = true;
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(board_, &request);
    syncing_ = false;
}

bool BoardZoomView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) watch(static_cast<QChildEvent *>(event)->child());
    if (!presenting() || drawing_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        if (!probing_) break;
        changed_ += static_cast<QPaintEvent *>(event)->region().translated(
            static_cast<QWidget *>(watched)->mapTo(board_, QPoint()));
        return true;
    case QEvent::UpdateRequest:
        if (watched != board_ || probing_ || syncing_) break;
        syncWindow();
        return true;
    case QEvent::Show:
        if (watched == board_) refresh();
        break;
    case QEvent::Resize:
        if (watched == board_) setGeometry(board_->rect());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void BoardZoomView::paintEvent(QPaintEvent *event)
{
    if (drawing_) return;
    QPainter p(this);
    const QRect target(origin_, shown_.deviceIndependentSize().toSize());
    const QRegion margin = QRegion(event->rect()) - target;
    for (const QRect &r : margin) p.fillRect(r, Qt::black);
    p.drawImage(QPointF(origin_), shown_);
}

QPointF BoardZoomView::toBoard(QPointF viewPos) const
{
    return (viewPos - QPointF(origin_)) * (100.0 / percent_);
}

QWidget *BoardZoomView::widgetAt(QPointF boardPos)
{
    if (!QRectF(QPointF(), QSizeF(design_)).contains(boardPos)) return nullptr;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QWidget *child = board_->childAt(boardPos.toPoint());
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (child) return child;
    return backgroundPressable_ ? board_ : nullptr;
}

void BoardZoomView::forward(QMouseEvent *event)
{
    const QPointF at = toBoard(event->position());
    const QEvent::Type type = event->type();
    QWidget *target = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ? widgetAt(at)
                                                                                                 : pressTarget_.data();
    if (type == QEvent::MouseButtonPress) pressTarget_ = target;
    if (type == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) pressTarget_ = nullptr;
    if (!target) return;
    QMouseEvent mapped(type, target->mapFrom(board_, at), at, event->globalPosition(), event->button(),
                       event->buttons(), event->modifiers());
    // While it is handled the board's own hit tests see past this view, as
    // the designed board's press on its background tests for a child there.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QApplication::sendEvent(target, &mapped);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void BoardZoomView::mousePressEvent(QMouseEvent *event) { forward(event); }
void BoardZoomView::mouseReleaseEvent(QMouseEvent *event) { forward(event); }
void BoardZoomView::mouseDoubleClickEvent(QMouseEvent *event) { forward(event); }
void BoardZoomView::mouseMoveEvent(QMouseEvent *event) { forward(event); }
