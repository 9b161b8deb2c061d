#pragma once
// The dot-matrix stop-name column: a name written top to bottom in 16 x 16
// dot cells, standing still when it fits and scrolling upward when it does not.
#include "controls/ChimeiScroll.h"
#include "controls/DrawDot16.h"
#include "platform/ChimeiLayout.h"

#include <QImage>
#include <QSet>
#include <QSize>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <functional>

// A canvas at most this tall is drawn whole when the name is set. A taller one
// (a name of more than 512 cells, far beyond any real stop name) is drawn one
// window at a time as the scroll reaches it, so memory and the time SetChimei
// takes stay bounded however long the name; what the viewport shows is the same.
inline constexpr int kChimeiWholeCanvasLimit = 512 * kChimeiCellPitch;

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
    void setWholeCanvasLimit(int px) { wholeCanvasLimit_ = px; }

    // Read access for tests and tools.
    // The drawn canvas: the whole of it, or for a canvas taller than the
    // whole-canvas limit the window of it from canvasWindowTop() down.
    const QImage &canvasImage() const { return canvas_; }
    int canvasWindowTop() const { return windowTop_; }
    int canvasHeight() const { return canvasHeight_; }
    int canvasTop() const { return canvasTop_; }
    QSize viewportSize() const { return viewport_; }
    // What the viewport shows now: background plus the visible canvas part.
    QImage viewportImage() const;
    const ChimeiScroll &scroll() const { return scroll_; }
    bool frameTimerActive() const { return timer_.isActive(); }

signals:
    // A property was written through the interface (the key of the saved set).
    void propertyChanged(const QString &key);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // The colours and face rule a name was set with: cells drawn later, as
    // the scroll reaches them, look as if they had been drawn at once.
    struct CellInk {
        std::uint32_t fore;
        std::int16_t fontMode;
        bool bold;
    };

    void markChanged(const QString &key);
    void eraseCanvas();
    void resetCanvas(int height);
    bool drawnInWindows() const { return canvasHeight_ > canvas_.height(); }
    void drawCell(int x, int y, const QString &text, const CellInk &ink, bool centred = false);
    void drawNameCells();
    void setCanvasTop(int top);
    void stopScroll();
    void showScrollPosition();
    void frame();
    void scheduleFrame();
    int frameIntervalMs() const;
    void paintViewport(QPainter &p) const;

    std::uint32_t back_ = 0x808080;
    std::uint32_t fore_ = 0x00BEFF;
    std::int16_t speed_ = 5;
    std::int32_t wait_ = 1500;
    std::int16_t mode_ = 2;
    std::int16_t appearance_ = 1;
    std::int16_t fontMode_ = 0;
    bool bold_ = false;

    QString name_;
    DisplayState state_ = DisplayState::Blank;
    QSet<QString> changed_;

    QImage canvas_;             // the dot canvas, keeps its dots until erased
    int canvasHeight_ = 0;      // height of the whole canvas
    int windowTop_ = 0;         // canvas row held in canvas_'s first row
    int wholeCanvasLimit_ = kChimeiWholeCanvasLimit;
    int canvasTop_ = 0;         // canvas top inside the viewport
    ChimeiLayout layout_;       // of the name shown
    CellInk nameInk_{};
    bool nameErased_ = false;   // a background write erased it
    QSize viewport_{36, 192};   // the window onto the canvas
    DotGlyphSurface glyph_;

    ChimeiScroll scroll_;
    QTimer timer_;
    std::function<qint64()> clock_;
};
