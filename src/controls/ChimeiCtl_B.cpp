#include "controls/ChimeiCtl_B.h"

#include "controls/ChimeiLayout.h"
#include "platform/Colors.h"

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
    m_glyph.setBold(m_bold);

    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    m_clock = [elapsed] { return elapsed->elapsed(); };

    m_scroll.speed = [this] { return m_speed; };
    m_scroll.startWait = [this] { return m_wait; };
    // A scroll that would never move is given the smallest step.
    m_scroll.beginsMoving = [this] { if (m_speed == 0) setSpeed(1); };

    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ChimeiCtl_B::frame);
}

ChimeiCtl_B::~ChimeiCtl_B() = default;

void ChimeiCtl_B::markChanged(const QString &key)
{
    m_changed.insert(key);
    emit propertyChanged(key);
}

void ChimeiCtl_B::eraseCanvas()
{
    // Windows drawn later stay blank too, until the next name.
    m_nameErased = true;
    m_canvas.fill(fromBgr(m_back));
    update();
}

void ChimeiCtl_B::resetCanvas(int height)
{
    m_canvasHeight = height;
    m_windowTop = 0;
    const int drawn = height > m_wholeCanvasLimit ? kCanvasWindowHeight : height;
    if (m_canvas.height() != drawn) m_canvas = QImage(kCanvasWidth, drawn, QImage::Format_RGB32);
    m_canvas.fill(fromBgr(m_back));
}

std::uint32_t ChimeiCtl_B::BackColor() const { return m_back; }

void ChimeiCtl_B::setBackColor(std::uint32_t v)
{
    // A new background erases the canvas; a running scroll goes on over it.
    m_back = v;
    eraseCanvas();
    markChanged(kKeyBack);
}

std::uint32_t ChimeiCtl_B::ForeColor() const { return m_fore; }

void ChimeiCtl_B::setForeColor(std::uint32_t v)
{
    m_fore = v;
    markChanged(kKeyFore);
}

std::int16_t ChimeiCtl_B::Speed() const { return m_speed; }

void ChimeiCtl_B::setSpeed(std::int16_t v)
{
    m_speed = v; // the scroll reads it at every pass
    markChanged(kKeySpeed);
}

std::int32_t ChimeiCtl_B::ScrollStartWait() const { return m_wait; }

void ChimeiCtl_B::setScrollStartWait(std::int32_t v)
{
    m_wait = v; // the scroll reads it when its next pause begins
    markChanged(kKeyWait);
}

std::int16_t ChimeiCtl_B::Mode() const { return m_mode; }

void ChimeiCtl_B::setMode(std::int16_t v)
{
    m_mode = v;
    markChanged(kKeyMode);
}

std::int16_t ChimeiCtl_B::Appearance() const { return m_appearance; }

void ChimeiCtl_B::setAppearance(std::int16_t v)
{
    m_appearance = v;
    markChanged(kKeyAppearance);
    eraseCanvas();
    m_viewport = v != 0 ? QSize(37, 195) : QSize(35, 185);
    m_scroll.setViewportHeight(m_viewport.height());
    update();
}

std::int16_t ChimeiCtl_B::FontMode() const { return m_fontMode; }

void ChimeiCtl_B::setFontMode(std::int16_t v)
{
    m_fontMode = v;
    markChanged(kKeyFontMode);
}

bool ChimeiCtl_B::FontBold() const { return m_bold; }

void ChimeiCtl_B::setFontBold(bool v)
{
    m_glyph.setBold(v);
    m_bold = v;
    markChanged(kKeyBold);
}

void ChimeiCtl_B::Refresh()
{
    update();
}

void ChimeiCtl_B::DrawDot16(int x, int y, const QString &text)
{
    drawCell(x, y - m_windowTop, text, {m_fore, m_fontMode, m_bold});
    update();
}

void ChimeiCtl_B::drawCell(int x, int y, const QString &text, const CellInk &ink)
{
    m_glyph.clear();
    if (text.isEmpty()) return;
    const DotCellPlan plan = planDotCell(text, ink.fontMode);
    m_glyph.setBold(ink.bold);
    m_glyph.draw(plan.text, plan.origin, plan.face);
    plotDots(m_glyph.image(), m_canvas, x, y, plan.transposed, fromBgr(ink.fore).rgb());
}

void ChimeiCtl_B::drawNameCells()
{
    const ChimeiLayout &l = m_layout;
    if (!drawnInWindows()) {
        for (int k = 0; k < l.byteCount; ++k) drawCell(kCellLeft, l.tops[k], l.pieces[k], m_nameInk);
        return;
    }
    // A tall canvas is a scrolling one: cell k + 1 has its top at 32 k, so
    // only the cells that reach into the window are drawn.
    const int from = std::max(0, (m_windowTop - (kChimeiCellPitch - 1)) / kChimeiCellPitch);
    const int to = std::min(l.byteCount - 1, (m_windowTop + m_canvas.height() - 1) / kChimeiCellPitch);
    for (int k = from; k <= to; ++k) drawCell(kCellLeft, l.tops[k] - m_windowTop, l.pieces[k], m_nameInk);
}

void ChimeiCtl_B::setCanvasTop(int top)
{
    if (top == m_canvasTop) return;
    m_canvasTop = top;
    update();
    if (!drawnInWindows()) return;
    // The canvas rows in sight; when they leave the drawn window, draw the
    // window that starts at the cell the top of the sight is in.
    const int seenFrom = std::max(0, -top);
    const int seenTo = std::min(m_canvasHeight, m_viewport.height() - top);
    if (seenFrom >= seenTo) return;
    if (seenFrom >= m_windowTop && seenTo <= m_windowTop + m_canvas.height()) return;
    m_windowTop = seenFrom / kChimeiCellPitch * kChimeiCellPitch;
    m_canvas.fill(fromBgr(m_back));
    if (!m_nameErased) drawNameCells();
}

void ChimeiCtl_B::stopScroll()
{
    m_scroll.stop();
    m_timer.stop();
}

void ChimeiCtl_B::SetChimei(const QString &name)
{
    m_name = name;
    // Any new name ends the running scroll at once: there is only ever one.
    stopScroll();
    m_layout = {};
    m_nameErased = false;
    resetCanvas(kChimeiColumnHeight);
    update();
    if (name.isEmpty()) {
        m_canvasTop = 0;
        m_state = DisplayState::Blank;
        return;
    }
    m_layout = layoutChimei(name, m_mode);
    m_nameInk = {m_fore, m_fontMode, m_bold};
    if (m_layout.scrolls) {
        resetCanvas(m_layout.canvasHeight);
        m_canvasTop = m_viewport.height(); // waits below the viewport, out of sight
    } else {
        m_canvasTop = 0;
    }
    drawNameCells();

    if (m_layout.scrolls) {
        m_state = DisplayState::Scrolling;
        m_scroll.start(double(m_clock()), m_viewport.height(), m_canvasHeight);
        scheduleFrame();
    } else {
        m_state = DisplayState::Static;
    }
}

QString ChimeiCtl_B::chimei() const { return m_name; }

void ChimeiCtl_B::setClock(std::function<qint64()> clock)
{
    m_clock = std::move(clock);
}

void ChimeiCtl_B::advanceTo(qint64 ms)
{
    if (!m_scroll.running()) return;
    m_scroll.advanceTo(double(ms));
    showScrollPosition();
}

void ChimeiCtl_B::showScrollPosition()
{
    setCanvasTop(m_scroll.top());
    scheduleFrame();
}

void ChimeiCtl_B::frame()
{
    if (!m_scroll.running()) return;
    m_scroll.frameAt(double(m_clock()), double(kMaxCatchUpMs));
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
    if (!m_scroll.running()) {
        m_timer.stop();
        return;
    }
    // Nothing moves during a pause: sleep until it ends, then one tick a frame.
    const int interval = m_scroll.phase() == ChimeiScroll::Phase::Pause
                             ? std::max(1, int(std::ceil(m_scroll.pauseEnd() - m_scroll.now())))
                             : frameIntervalMs();
    if (!m_timer.isActive() || m_timer.interval() != interval) m_timer.start(interval);
}

void ChimeiCtl_B::paintViewport(QPainter &p) const
{
    const QRect view(QPoint(0, 0), m_viewport);
    const QRect client = m_appearance != 0 ? view.adjusted(kBorder3d, kBorder3d, -kBorder3d, -kBorder3d) : view;
    p.fillRect(view, fromBgr(m_back));
    // Only the rows of the canvas that fall inside the viewport are copied.
    const QRect canvasRect(client.left(), client.top() + m_canvasTop + m_windowTop, m_canvas.width(), m_canvas.height());
    const QRect visible = canvasRect.intersected(client);
    if (!visible.isEmpty())
        p.drawImage(visible.topLeft(), m_canvas, visible.translated(-canvasRect.topLeft()));
    if (m_appearance != 0) qDrawWinPanel(&p, view, palette(), true);
}

QImage ChimeiCtl_B::viewportImage() const
{
    QImage img(m_viewport, QImage::Format_RGB32);
    QPainter p(&img);
    paintViewport(p);
    return img;
}

void ChimeiCtl_B::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), fromBgr(m_back));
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
    m_back = get(kKeyBack).toUInt();
    m_fore = get(kKeyFore).toUInt();
    m_speed = std::int16_t(get(kKeySpeed).toInt());
    m_wait = get(kKeyWait).toInt();
    m_mode = std::int16_t(get(kKeyMode).toInt());
    m_appearance = std::int16_t(get(kKeyAppearance).toInt()); // the look only, not the size
    m_fontMode = std::int16_t(get(kKeyFontMode).toInt());
    m_bold = get(kKeyBold).toBool();
    m_glyph.setBold(m_bold);
    eraseCanvas();
}

QVariantMap ChimeiCtl_B::WriteProperties() const
{
    const QVariantMap def = propertyDefaults();
    const QVariantMap now{{kKeyBack, uint(m_back)},        {kKeyFore, uint(m_fore)},
                          {kKeySpeed, int(m_speed)},       {kKeyWait, int(m_wait)},
                          {kKeyMode, int(m_mode)},         {kKeyAppearance, int(m_appearance)},
                          {kKeyFontMode, int(m_fontMode)}, {kKeyBold, m_bold}};
    QVariantMap out;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != def.value(it.key())) out.insert(it.key(), it.value());
    return out;
}

void ChimeiCtl_B::InitProperties()
{
    ReadProperties({{kKeyBack, uint(kNewBack)}, {kKeyFore, uint(kNewFore)}});
}
