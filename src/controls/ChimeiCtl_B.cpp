/*
 * Shows a stop name as a column of dot characters and scrolls it when its layout asks for that.
 * SetChimei() lays the name out, has the canvas draw it and starts the scroll timer, whose
 * callback moves the canvas. Setters store into one shared property set and announce the key. A
 * new background or appearance blanks the drawn name until the next SetChimei(), while the other
 * look properties wait for the next drawing.
 */
#include "controls/ChimeiCtl_B.h"

#include "gui/Colors.h"
#include "platform/ChimeiLayout.h"

#include <QPainter>
#include <QtWidgets/qdrawutil.h>

#include <utility>

namespace {

constexpr int kBorder3d = 2; // sunken edge of the three-dimensional look

} // namespace

ChimeiCtl_B::ChimeiCtl_B(QWidget *parent)
    : QWidget(parent), scrollTimer_(this, [this](int top) { setCanvasTop(top); })
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.reset(kChimeiColumnHeight, fromBgr(props_.back));

    // The callbacks read props_ afresh, so they stay right when ReadProperties() replaces the
    // whole set.
    ChimeiScroll &scroll = scrollTimer_.scroll();
    scroll.speed = [this] { return props_.speed; };
    scroll.startWait = [this] { return props_.startWait; };
    // A scroll that would never move is given the smallest step.
    scroll.beginsMoving = [this] { if (props_.speed == 0) setSpeed(1); };
}

ChimeiCtl_B::~ChimeiCtl_B() = default;

void ChimeiCtl_B::markChanged(const QString &key)
{
    changed_.insert(key);
    emit propertyChanged(key);
}

void ChimeiCtl_B::eraseCanvas()
{
    canvas_.erase(fromBgr(props_.back));
    update();
}

std::uint32_t ChimeiCtl_B::BackColor() const { return props_.back; }

void ChimeiCtl_B::setBackColor(std::uint32_t v)
{
    // A new background erases the canvas; a running scroll goes on over it.
    props_.back = v;
    // The colour has to be stored first, because eraseCanvas() fills with it.
    eraseCanvas();
    markChanged(ChimeiProperties::kBackKey);
}

std::uint32_t ChimeiCtl_B::ForeColor() const { return props_.fore; }

void ChimeiCtl_B::setForeColor(std::uint32_t v)
{
    // Dots already drawn keep their colour, as do the later windows of a tall name; the next
    // SetChimei() or DrawDot16() uses the new one.
    props_.fore = v;
    markChanged(ChimeiProperties::kForeKey);
}

std::int16_t ChimeiCtl_B::Speed() const { return props_.speed; }

void ChimeiCtl_B::setSpeed(std::int16_t v)
{
    props_.speed = v; // the scroll reads it at every pass
    markChanged(ChimeiProperties::kSpeedKey);
}

std::int32_t ChimeiCtl_B::ScrollStartWait() const { return props_.startWait; }

void ChimeiCtl_B::setScrollStartWait(std::int32_t v)
{
    props_.startWait = v; // the scroll reads it when its next pause begins
    markChanged(ChimeiProperties::kWaitKey);
}

std::int16_t ChimeiCtl_B::Mode() const { return props_.mode; }

void ChimeiCtl_B::setMode(std::int16_t v)
{
    // Read only when SetChimei() lays out a name, so the name on show keeps its arrangement.
    props_.mode = v;
    markChanged(ChimeiProperties::kModeKey);
}

std::int16_t ChimeiCtl_B::Appearance() const { return props_.appearance; }

void ChimeiCtl_B::setAppearance(std::int16_t v)
{
    props_.appearance = v;
    markChanged(ChimeiProperties::kAppearanceKey);
    eraseCanvas();
    // The sunken edge takes 2 pixels from each side, so 37 by 195 leaves 33 by 191 for the dots,
    // while the flat look uses its whole 35 by 185.
    viewport_ = v != 0 ? QSize(37, 195) : QSize(35, 185);
    // A running scroll was given the old height at its start and has to be told the new one.
    scrollTimer_.scroll().setViewportHeight(viewport_.height());
    update();
}

std::int16_t ChimeiCtl_B::FontMode() const { return props_.fontMode; }

void ChimeiCtl_B::setFontMode(std::int16_t v)
{
    props_.fontMode = v;
    markChanged(ChimeiProperties::kFontModeKey);
}

bool ChimeiCtl_B::FontBold() const { return props_.bold; }

void ChimeiCtl_B::setFontBold(bool v)
{
    props_.bold = v;
    markChanged(ChimeiProperties::kBoldKey);
}

void ChimeiCtl_B::Refresh()
{
    update();
}

void ChimeiCtl_B::DrawDot16(int x, int y, const QString &text)
{
    // The position counts from the canvas's top-left, not the viewport's, and the dots are added
    // over those already there.
    canvas_.drawCell(x, y, text, {props_.fore, props_.fontMode, props_.bold});
    update();
}

void ChimeiCtl_B::setCanvasTop(int top)
{
    if (canvas_.setTop(top, viewport_.height(), fromBgr(props_.back))) update();
}

void ChimeiCtl_B::SetChimei(const QString &name)
{
    name_ = name;
    // Any new name ends the running scroll at once: there is only ever one.
    scrollTimer_.stop();
    // An empty name still goes through showName(), which clears the canvas of the previous one.
    ChimeiLayout layout = name.isEmpty() ? ChimeiLayout{} : layoutChimei(name, props_.mode);
    // Taken now because the layout is moved into the canvas next.
    const bool scrolls = layout.scrolls;
    canvas_.showName(std::move(layout), {props_.fore, props_.fontMode, props_.bold}, viewport_.height(),
                     fromBgr(props_.back));
    update();
    if (name.isEmpty()) {
        state_ = DisplayState::Blank;
    } else if (scrolls) {
        state_ = DisplayState::Scrolling;
        // Must follow showName(), which sets the canvas height passed here.
        scrollTimer_.start(viewport_.height(), canvas_.height());
    } else {
        state_ = DisplayState::Static;
    }
}

QString ChimeiCtl_B::chimei() const { return name_; }

void ChimeiCtl_B::setClock(std::function<qint64()> clock)
{
    scrollTimer_.setClock(std::move(clock));
}

void ChimeiCtl_B::advanceTo(qint64 ms)
{
    scrollTimer_.advanceTo(ms);
}

void ChimeiCtl_B::paintViewport(QPainter &p) const
{
    const QRect view(QPoint(0, 0), viewport_);
    const bool sunken = props_.appearance != 0;
    const QRect client = sunken ? view.adjusted(kBorder3d, kBorder3d, -kBorder3d, -kBorder3d) : view;
    // The canvas may cover only part of the view, so the background goes down first.
    p.fillRect(view, fromBgr(props_.back));
    canvas_.paintInto(p, client);
    if (sunken) qDrawWinPanel(&p, view, palette(), true);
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
    // Covers the part of the widget outside the viewport, which paintViewport() leaves alone.
    p.fillRect(rect(), fromBgr(props_.back));
    paintViewport(p);
}

QVariantMap ChimeiCtl_B::propertyDefaults()
{
    return ChimeiProperties::defaults();
}

// Replaces the whole set without markChanged(), so no key is recorded or announced, and blanks the
// name on show.
void ChimeiCtl_B::ReadProperties(const QVariantMap &bag)
{
    props_ = ChimeiProperties::fromSaved(bag); // the look only: the viewport keeps its size
    eraseCanvas();
}

QVariantMap ChimeiCtl_B::WriteProperties() const
{
    return props_.toSaved();
}

void ChimeiCtl_B::InitProperties()
{
    ReadProperties(ChimeiProperties::newInstance());
}
