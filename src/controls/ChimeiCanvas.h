#pragma once
// The dot canvas behind the stop-name column's viewport, free of widgets: the
// cells of a name drawn as dots, where the canvas stands in the viewport, and,
// for a canvas too tall to hold, the window of it that is in sight.
#include "platform/ChimeiLayout.h"
#include "controls/DrawDot16.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cstdint>

class QPainter;
class QRect;

// A canvas at most this tall is drawn whole when the name is set. A taller one
// (a name of more than 512 cells, far beyond any real stop name) is drawn one
// window at a time as the scroll reaches it, so memory and the time SetChimei
// takes stay bounded however long the name; what the viewport shows is the same.
inline constexpr int kChimeiWholeCanvasLimit = 512 * kChimeiCellPitch;

// The colours and face rule a name was set with: cells drawn later, as the
// scroll reaches them, look as if they had been drawn at once.
struct ChimeiCellInk {
    std::uint32_t fore; // 0xBBGGRR
    std::int16_t fontMode;
    bool bold;
};

class ChimeiCanvas {
public:
    // A blank canvas of the given height with nothing of a name on it.
    void reset(int height, QColor back);
    // Blanks what is drawn; windows drawn later stay blank too, until the
    // next name.
    void erase(QColor back);
    // Draws a name's cells. A scrolling name waits below the viewport, out of
    // sight; a standing one is at the top.
    void showName(ChimeiLayout layout, const ChimeiCellInk &ink, int viewportHeight, QColor back);
    // Adds the dots of one cell with its top-left at (x, y) on the whole
    // canvas; never clears. Outside the drawn window nothing is drawn.
    void drawCell(int x, int y, const QString &text, const ChimeiCellInk &ink, bool centred = false);
    // Moves the canvas top to top in the viewport, drawing the window that
    // comes into sight; false when it was there already.
    bool setTop(int top, int viewportHeight, QColor back);
    // Copies the rows of the canvas that fall inside client, the viewport's
    // inner rectangle.
    void paintInto(QPainter &p, const QRect &client) const;

    void setWholeCanvasLimit(int px) { wholeCanvasLimit_ = px; }
    // The drawn canvas: the whole of it, or for a canvas taller than the
    // whole-canvas limit the window of it from windowTop() down.
    const QImage &image() const { return image_; }
    int windowTop() const { return windowTop_; }
    int height() const { return height_; }
    int top() const { return top_; }

private:
    bool drawnInWindows() const { return height_ > image_.height(); }
    void drawNameCells();

    QImage image_;              // keeps its dots until erased
    int height_ = 0;            // of the whole canvas
    int windowTop_ = 0;         // canvas row held in image_'s first row
    int wholeCanvasLimit_ = kChimeiWholeCanvasLimit;
    int top_ = 0;               // canvas top inside the viewport
    ChimeiLayout layout_;       // of the name shown
    ChimeiCellInk nameInk_{};
    bool nameErased_ = false;
    DotGlyphSurface glyph_;
};
