#pragma once
// The dot-matrix stop-name column: a name written top to bottom in 16 x 16
// dot cells, standing still when it fits and scrolling upward when it does not.
// The widget holds the properties and the viewport; the dots are drawn on a
// ChimeiCanvas and a ChimeiScrollTimer moves it.
#include "controls/ChimeiCanvas.h"
#include "controls/ChimeiProperties.h"
#include "controls/ChimeiScroll.h"
#include "controls/ChimeiScrollTimer.h"
#include "platform/ChimeiLayout.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <functional>

class ChimeiCtl_B : public QWidget {
    Q_OBJECT
public:
    enum class DisplayState { Blank, Static, Scrolling };

    explicit ChimeiCtl_B(QWidget *parent = nullptr);
    ~ChimeiCtl_B() override;

    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t bgr);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t bgr);
    std::int16_t Speed() const;
    void setSpeed(std::int16_t v);
    std::int32_t ScrollStartWait() const;
    void setScrollStartWait(std::int32_t ms);
    std::int16_t Mode() const;
    void setMode(std::int16_t v);
    std::int16_t Appearance() const;
    void setAppearance(std::int16_t v);
    std::int16_t FontMode() const;
    void setFontMode(std::int16_t v);
    bool FontBold() const;
    void setFontBold(bool v);

    // Repaints the canvas.
    void Refresh();
    // Adds the dots of one cell (one full-width or two half-width characters)
    // with its top-left at (x, y) on the canvas; never clears the canvas.
    void DrawDot16(int x, int y, const QString &text);

    // Shows a name. A name of seven cells or more starts scrolling and this
    // returns at once; the frame timer moves it from then on.
    void SetChimei(const QString &name);
    // The name last given to SetChimei.
    QString chimei() const;
    DisplayState displayState() const { return state_; }

    // Saved property set. Keys written through the properties are remembered
    // as changed until the host has saved them.
    static QVariantMap propertyDefaults();
    QSet<QString> changedKeys() const { return changed_; }
    void clearChangedKeys() { changed_.clear(); }
    // Restores from a saved set (missing keys take the defaults); nothing is
    // marked changed and the viewport keeps its size.
    void ReadProperties(const QVariantMap &bag);
    // The set to save: only values that differ from their defaults.
    QVariantMap WriteProperties() const;
    // A fresh instance with nothing saved: defaults, designed colours.
    void InitProperties();

    // Millisecond clock the scroll runs on (monotonic); injectable for tests.
    void setClock(std::function<qint64()> clock);
    // Replays the scroll up to the clock time ms and repaints if it moved.
    void advanceTo(qint64 ms);
    // The tallest canvas drawn whole (kChimeiWholeCanvasLimit); for tests.
    void setWholeCanvasLimit(int px) { canvas_.setWholeCanvasLimit(px); }

    // Read access for tests and tools.
    // The drawn canvas: the whole of it, or for a canvas taller than the
    // whole-canvas limit the window of it from canvasWindowTop() down.
    const QImage &canvasImage() const { return canvas_.image(); }
    int canvasWindowTop() const { return canvas_.windowTop(); }
    int canvasHeight() const { return canvas_.height(); }
    int canvasTop() const { return canvas_.top(); }
    QSize viewportSize() const { return viewport_; }
    // What the viewport shows now: background plus the visible canvas part.
    QImage viewportImage() const;
    const ChimeiScroll &scroll() const { return scrollTimer_.scroll(); }
    bool frameTimerActive() const { return scrollTimer_.timerActive(); }

signals:
    // A property was written through the interface (the key of the saved set).
    void propertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void markChanged(const QString &key);
    void eraseCanvas();
    void setCanvasTop(int top);
    void paintViewport(QPainter &p) const;

    ChimeiProperties props_;
    QString name_;
    DisplayState state_ = DisplayState::Blank;
    QSet<QString> changed_;
    QSize viewport_{36, 192};   // the window onto the canvas
    ChimeiCanvas canvas_;
    ChimeiScrollTimer scrollTimer_;
};
