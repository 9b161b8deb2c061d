#include "controls/ChimeiCtl_B.h"

#include "gui/Colors.h"
#include "platform/ChimeiLayout.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QtWidgets/qdrawutil.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kCanvasWidth = 37;
constexpr int kCellLeft = 2;
constexpr int kBorder3d = 2;            // sunken edge of the three-dimensional look
constexpr double kFallbackRefreshHz = 60.0;
// After a stall (suspend, a blocking wait) at most this much of the scroll is
// replayed at once.
constexpr qint64 kMaxCatchUpMs = 1000;
// Height of the drawn window of a canvas too tall to draw whole: the viewport
// and some 25 cells more, so a new window is drawn every 800 pixels or so.
constexpr int kCanvasWindowHeight = 1024;

constexpr std::uint32_t kDefBack = 0x808080;
constexpr std::uint32_t kDefFore = 0x00BEFF;
constexpr std::int16_t kDefSpeed = 5;
constexpr std::int32_t kDefWait = 1500;
constexpr std::int16_t kDefMode = 2;
constexpr std::int16_t kDefAppearance = 1;
constexpr std::int16_t kDefFontMode = 0;
constexpr bool kDefBold = false;
// A new instance's designed colours.
constexpr std::uint32_t kNewBack = 0x404040;
constexpr std::uint32_t kNewFore = 0x0080C0FF;

const QString kKeyBack = QStringLiteral("BackColor");
const QString kKeyFore = QStringLiteral("ForeColor");
const QString kKeySpeed = QStringLiteral("Speed");
const QString kKeyWait = QStringLiteral("ScrollStartWait");
const QString kKeyMode = QStringLiteral("Mode");
const QString kKeyAppearance = QStringLiteral("Appearance");
const QString kKeyFontMode = QStringLiteral("FontMode");
const QString kKeyBold = QStringLiteral("FontBold");

} // namespace

ChimeiCtl_B::ChimeiCtl_B(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resetCanvas(kChimeiColumnHeight);
    glyph_.setBold(bold_);

    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    clock_ = [elapsed] { return elapsed->elapsed(); };

    scroll_.speed = [this] { return speed_; };
    scroll_.startWait = [this] { return wait_; };
    // A scroll that would never move is given the smallest step.
    scroll_.beginsMoving = [this] { if (speed_ == 0) setSpeed(1); };

    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ChimeiCtl_B::frame);
}

ChimeiCtl_B::~ChimeiCtl_B() = default;

void ChimeiCtl_B::markChanged(const QString &key)
{
    changed_.insert(key);
    emit propertyChanged(key);
}

void ChimeiCtl_B::eraseCanvas()
{
    // Windows drawn later stay blank too, until the next name.
    nameErased_ = true;
    canvas_.fill(fromBgr(back_));
    update();
}

void ChimeiCtl_B::resetCanvas(int height)
{
    canvasHeight_ = height;
    windowTop_ = 0;
    const int drawn = height > wholeCanvasLimit_ ? kCanvasWindowHeight : height;
    if (canvas_.height() != drawn) canvas_ = QImage(kCanvasWidth, drawn, QImage::Format_RGB32);
    canvas_.fill(fromBgr(back_));
}

std::uint32_t ChimeiCtl_B::BackColor() const { return back_; }

void ChimeiCtl_B::setBackColor(std::uint32_t v)
{
    // A new background erases the canvas; a running scroll goes on over it.
    back_ = v;
    eraseCanvas();
    markChanged(kKeyBack);
}

std::uint32_t ChimeiCtl_B::ForeColor() const { return fore_; }

void ChimeiCtl_B::setForeColor(std::uint32_t v)
{
    fore_ = v;
    markChanged(kKeyFore);
}

std::int16_t ChimeiCtl_B::Speed() const { return speed_; }

void ChimeiCtl_B::setSpeed(std::int16_t v)
{
    speed_ = v; // the scroll reads it at every pass
    markChanged(kKeySpeed);
}

std::int32_t ChimeiCtl_B::ScrollStartWait() const { return wait_; }

void ChimeiCtl_B::setScrollStartWait(std::int32_t v)
{
    wait_ = v; // the scroll reads it when its next pause begins
    markChanged(kKeyWait);
}

std::int16_t ChimeiCtl_B::Mode() const { return mode_; }

void ChimeiCtl_B::setMode(std::int16_t v)
{
    mode_ = v;
    markChanged(kKeyMode);
}

std::int16_t ChimeiCtl_B::Appearance() const { return appearance_; }

void ChimeiCtl_B::setAppearance(std::int16_t v)
{
    appearance_ = v;
    markChanged(kKeyAppearance);
    eraseCanvas();
    viewport_ = v != 0 ? QSize(37, 195) : QSize(35, 185);
    scroll_.setViewportHeight(viewport_.height());
    update();
}

std::int16_t ChimeiCtl_B::FontMode() const { return fontMode_; }

void ChimeiCtl_B::setFontMode(std::int16_t v)
{
    fontMode_ = v;
    markChanged(kKeyFontMode);
}

bool ChimeiCtl_B::FontBold() const { return bold_; }

void ChimeiCtl_B::setFontBold(bool v)
{
    glyph_.setBold(v);
    bold_ = v;
    markChanged(kKeyBold);
}

void ChimeiCtl_B::Refresh()
{
    update();
}

void ChimeiCtl_B::DrawDot16(int x, int y, const QString &text)
{
    drawCell(x, y - windowTop_, text, {fore_, fontMode_, bold_});
    update();
}

void ChimeiCtl_B::drawCell(int x, int y, const QString &text, const CellInk &ink, bool centred)
{
    glyph_.clear();
    if (text.isEmpty()) return;
    const DotCellPlan plan = planDotCell(text, ink.fontMode, centred);
    glyph_.setBold(ink.bold);
    glyph_.draw(plan.text, plan.origin, plan.face);
    plotDots(glyph_.image(), canvas_, x, y, plan.transposed, fromBgr(ink.fore).rgb());
}

void ChimeiCtl_B::drawNameCells()
{
    const ChimeiLayout &l = layout_;
    if (!drawnInWindows()) {
        for (int k = 0; k < l.byteCount; ++k) drawCell(kCellLeft, l.tops[k], l.pieces[k], nameInk_, l.pieces.centred(k));
        return;
    }
    // A tall canvas is a scrolling one: cell k + 1 has its top at 32 k, so
    // only the cells that reach into the window are drawn.
    const int from = std::max(0, (windowTop_ - (kChimeiCellPitch - 1)) / kChimeiCellPitch);
    const int to = std::min(l.byteCount - 1, (windowTop_ + canvas_.height() - 1) / kChimeiCellPitch);
    for (int k = from; k <= to; ++k)
        drawCell(kCellLeft, l.tops[k] - windowTop_, l.pieces[k], nameInk_, l.pieces.centred(k));
}

void ChimeiCtl_B::setCanvasTop(int top)
{
    if (top == canvasTop_) return;
    canvasTop_ = top;
    update();
    if (!drawnInWindows()) return;
    // The canvas rows in sight; when they leave the drawn window, draw the
    // window that starts at the cell the top of the sight is in.
    const int seenFrom = std::max(0, -top);
    const int seenTo = std::min(canvasHeight_, viewport_.height() - top);
    if (seenFrom >= seenTo) return;
    if (seenFrom >= windowTop_ && seenTo <= windowTop_ + canvas_.height()) return;
    windowTop_ = seenFrom / kChimeiCellPitch * kChimeiCellPitch;
    canvas_.fill(fromBgr(back_));
    if (!nameErased_) drawNameCells();
}

void ChimeiCtl_B::stopScroll()
{
    scroll_.stop();
    timer_.stop();
}

void ChimeiCtl_B::SetChimei(const QString &name)
{
    name_ = name;
    // Any new name ends the running scroll at once: there is only ever one.
    stopScroll();
    layout_ = {};
    nameErased_ = false;
    resetCanvas(kChimeiColumnHeight);
    update();
    if (name.isEmpty()) {
        canvasTop_ = 0;
        state_ = DisplayState::Blank;
        return;
    }
    layout_ = layoutChimei(name, mode_);
    nameInk_ = {fore_, fontMode_, bold_};
    if (layout_.scrolls) {
        resetCanvas(layout_.canvasHeight);
        canvasTop_ = viewport_.height(); // waits below the viewport, out of sight
    } else {
        canvasTop_ = 0;
    }
    drawNameCells();

    if (layout_.scrolls) {
        state_ = DisplayState::Scrolling;
        scroll_.start(double(clock_()), viewport_.height(), canvasHeight_);
        scheduleFrame();
    } else {
        state_ = DisplayState::Static;
    }
}

QString ChimeiCtl_B::chimei() const { return name_; }

void ChimeiCtl_B::setClock(std::function<qint64()> clock)
{
    clock_ = std::move(clock);
}

void ChimeiCtl_B::advanceTo(qint64 ms)
{
    if (!scroll_.running()) return;
    scroll_.advanceTo(double(ms));
    showScrollPosition();
}

void ChimeiCtl_B::showScrollPosition()
{
    setCanvasTop(scroll_.top());
    scheduleFrame();
}

void ChimeiCtl_B::frame()
{
    if (!scroll_.running()) return;
    scroll_.frameAt(double(clock_()), double(kMaxCatchUpMs));
    showScrollPosition();
}

int ChimeiCtl_B::frameIntervalMs() const
{
    double hz = kFallbackRefreshHz;
    if (const QScreen *s = screen(); s && s->refreshRate() >= 1.0) hz = s->refreshRate();
    return std::max(1, int(std::lround(1000.0 / hz)));
}

void ChimeiCtl_B::scheduleFrame()
{
    if (!scroll_.running()) {
        timer_.stop();
        return;
    }
    // Nothing moves during a pause: sleep until it ends, then one tick a frame.
    const int interval = scroll_.phase() == ChimeiScroll::Phase::Pause
                             ? std::max(1, int(std::ceil(scroll_.pauseEnd() - scroll_.now())))
                             : frameIntervalMs();
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

void ChimeiCtl_B::paintViewport(QPainter &p) const
{
    const QRect view(QPoint(0, 0), viewport_);
    const QRect client = appearance_ != 0 ? view.adjusted(kBorder3d, kBorder3d, -kBorder3d, -kBorder3d) : view;
    p.fillRect(view, fromBgr(back_));
    // Only the rows of the canvas that fall inside the viewport are copied.
    const QRect canvasRect(client.left(), client.top() + canvasTop_ + windowTop_, canvas_.width(), canvas_.height());
    const QRect visible = canvasRect.intersected(client);
    if (!visible.isEmpty())
        p.drawImage(visible.topLeft(), canvas_, visible.translated(-canvasRect.topLeft()));
    if (appearance_ != 0) qDrawWinPanel(&p, view, palette(), true);
}

QImage ChimeiCtl_B::viewportImage() const
{
    QImage img(viewport_, QImage::Format_RGB32);
    QPainter p(&img);
    paintViewport(p);
    return img;
}

void ChimeiCtl_B::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), fromBgr(back_));
    paintViewport(p);
}

QVariantMap ChimeiCtl_B::propertyDefaults()
{
    return {{kKeyBack, uint(kDefBack)},       {kKeyFore, uint(kDefFore)},
            {kKeySpeed, int(kDefSpeed)},      {kKeyWait, int(kDefWait)},
            {kKeyMode, int(kDefMode)},        {kKeyAppearance, int(kDefAppearance)},
            {kKeyFontMode, int(kDefFontMode)}, {kKeyBold, kDefBold}};
}

void ChimeiCtl_B::ReadProperties(const QVariantMap &bag)
{
    const QVariantMap def = propertyDefaults();
    auto get = [&](const QString &k) { return bag.value(k, def.value(k)); };
    back_ = get(kKeyBack).toUInt();
    fore_ = get(kKeyFore).toUInt();
    speed_ = std::int16_t(get(kKeySpeed).toInt());
    wait_ = get(kKeyWait).toInt();
    mode_ = std::int16_t(get(kKeyMode).toInt());
    appearance_ = std::int16_t(get(kKeyAppearance).toInt()); // the look only, not the size
    fontMode_ = std::int16_t(get(kKeyFontMode).toInt());
    bold_ = get(kKeyBold).toBool();
    glyph_.setBold(bold_);
    eraseCanvas();
}

QVariantMap ChimeiCtl_B::WriteProperties() const
{
    const QVariantMap def = propertyDefaults();
    const QVariantMap now{{kKeyBack, uint(back_)},        {kKeyFore, uint(fore_)},
                          {kKeySpeed, int(speed_)},       {kKeyWait, int(wait_)},
                          {kKeyMode, int(mode_)},         {kKeyAppearance, int(appearance_)},
                          {kKeyFontMode, int(fontMode_)}, {kKeyBold, bold_}};
    QVariantMap out;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != def.value(it.key())) out.insert(it.key(), it.value());
    return out;
}

void ChimeiCtl_B::InitProperties()
{
    ReadProperties({{kKeyBack, uint(kNewBack)}, {kKeyFore, uint(kNewFore)}});
}
