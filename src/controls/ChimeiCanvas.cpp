#include "controls/ChimeiCanvas.h"

#include "gui/Colors.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <utility>

namespace {

constexpr int kCanvasWidth = 37;
constexpr int kCellLeft = 2;
// Height of the drawn window of a canvas too tall to draw whole: the viewport
// and some 25 cells more, so a new window is drawn every 800 pixels or so.
constexpr int kCanvasWindowHeight = 1024;

} // namespace

void ChimeiCanvas::reset(int height, QColor back)
{
    height_ = height;
    windowTop_ = 0;
    const int drawn = height > wholeCanvasLimit_ ? kCanvasWindowHeight : height;
    if (image_.height() != drawn) image_ = QImage(kCanvasWidth, drawn, QImage::Format_RGB32);
    image_.fill(back);
}

void ChimeiCanvas::erase(QColor back)
{
    nameErased_ = true;
    image_.fill(back);
}

void ChimeiCanvas::showName(ChimeiLayout layout, const ChimeiCellInk &ink, int viewportHeight, QColor back)
{
    layout_ = std::move(layout);
    nameInk_ = ink;
    nameErased_ = false;
    reset(layout_.scrolls ? layout_.canvasHeight : kChimeiColumnHeight, back);
    top_ = layout_.scrolls ? viewportHeight : 0;
    drawNameCells();
}

void ChimeiCanvas::drawCell(int x, int y, const QString &text, const ChimeiCellInk &ink, bool centred)
{
    glyph_.clear();
    if (text.isEmpty()) return;
    const DotCellPlan plan = planDotCell(text, ink.fontMode, centred);
    glyph_.setBold(ink.bold);
    glyph_.draw(plan.text, plan.origin, plan.face);
    plotDots(glyph_.image(), image_, x, y - windowTop_, plan.transposed, fromBgr(ink.fore).rgb());
}

void ChimeiCanvas::drawNameCells()
{
    const ChimeiLayout &l = layout_;
    if (!drawnInWindows()) {
        for (int k = 0; k < l.byteCount; ++k) drawCell(kCellLeft, l.tops[k], l.pieces[k], nameInk_, l.pieces.centred(k));
        return;
    }
    // A tall canvas is a scrolling one: cell k + 1 has its top at 32 k, so
    // only the cells that reach into the window are drawn.
    const int from = std::max(0, (windowTop_ - (kChimeiCellPitch - 1)) / kChimeiCellPitch);
    const int to = std::min(l.byteCount - 1, (windowTop_ + image_.height() - 1) / kChimeiCellPitch);
    for (int k = from; k <= to; ++k) drawCell(kCellLeft, l.tops[k], l.pieces[k], nameInk_, l.pieces.centred(k));
}

bool ChimeiCanvas::setTop(int top, int viewportHeight, QColor back)
{
    if (top == top_) return false;
    top_ = top;
    if (!drawnInWindows()) return true;
    // The canvas rows in sight; when they leave the drawn window, draw the
    // window that starts at the cell the top of the sight is in.
    const int seenFrom = std::max(0, -top);
    const int seenTo = std::min(height_, viewportHeight - top);
    if (seenFrom >= seenTo) return true;
    if (seenFrom >= windowTop_ && seenTo <= windowTop_ + image_.height()) return true;
    windowTop_ = seenFrom / kChimeiCellPitch * kChimeiCellPitch;
    image_.fill(back);
    if (!nameErased_) drawNameCells();
    return true;
}

void ChimeiCanvas::paintInto(QPainter &p, const QRect &client) const
{
    const QRect canvasRect(client.left(), client.top() + top_ + windowTop_, image_.width(), image_.height());
    const QRect visible = canvasRect.intersected(client);
    if (!visible.isEmpty()) p.drawImage(visible.topLeft(), image_, visible.translated(-canvasRect.topLeft()));
}
