#include "controls/M_Degit.h"

#include "controls/DegitSegments.h"
#include "controls/DegitText.h"
#include "gui/Colors.h"
#include "dialogs/ZanfoRes.h"

#include <QPainter>

namespace {
// A fresh control: four cells of size class 0, 780 x 300 twips.
constexpr int kNewWidth = 52;
constexpr int kNewHeight = 20;
} // namespace

M_Degit::M_Degit(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the old non-NT and NT 4 systems drew the faces thin with one pixel
    // of extra spacing; everything this runs on takes the bold form.
    bold_ = true;
    extraSpacing_ = 0;
    resize(kNewWidth, kNewHeight);
    // The creation draw happens before Keta is known and so only clears.
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(fromBgr(backColor_));
}

int M_Degit::ShowSetDlg()
{
    std::int16_t zeroMode = zeroMode_, shift = shift_, fillZero = fillZero_;
    const int result = Call_dlg100(this, keta_, zeroMode, shift, fillZero);
    // Taken as the dialog left them: no clamping and no change mark.
    zeroMode_ = zeroMode;
    shift_ = shift;
    fillZero_ = fillZero;
    DrawDegit();
    return result;
}

void M_Degit::setBaseForeColor(std::uint32_t bgr)
{
    baseForeColor_ = bgr;
    markChanged();
    DrawDegit();
}

void M_Degit::setDegitForeColor(std::uint32_t bgr)
{
    degitForeColor_ = bgr;
    markChanged();
    DrawDegit();
}

void M_Degit::setBackColor(std::uint32_t bgr)
{
    backColor_ = bgr;
    markChanged();
    DrawDegit();
}

void M_Degit::setFillZero(std::int16_t v)
{
    fillZero_ = v > keta_ ? keta_ : v;
    markChanged();
}

void M_Degit::setZeroMode(std::int16_t v)
{
    zeroMode_ = v >= 4 ? 0 : v;
    markChanged();
}

void M_Degit::setShift(std::int16_t v)
{
    if (v > keta_ - 1)
        v = std::int16_t(keta_ - 1);
    if (v < 0)
        v = 0;
    shift_ = v;
    markChanged();
}

void M_Degit::setKeta(std::int16_t v)
{
    keta_ = v;
    markChanged();
    if (keta_ <= 0 || keta_ >= 16)
        keta_ = 4;
    resizeToCells();
    DrawDegit();
}

void M_Degit::setDegitSize(std::int16_t v)
{
    degitSize_ = v;
    markChanged();
    if (degitSize_ < 1 || degitSize_ > 3)
        degitSize_ = 0;
    resizeToCells();
    DrawDegit();
}

void M_Degit::setDegitStyle(std::int16_t v)
{
    degitStyle_ = v;
    markChanged();
    DrawDegit();
}

void M_Degit::setValue(const QVariant &v)
{
    value_ = v;
    markChanged();
    DrawDegit();
}

void M_Degit::ResetDegit(bool lampTest)
{
    const std::int16_t shift = shift_, zeroMode = zeroMode_, fillZero = fillZero_;
    setShift(0);
    setZeroMode(0);
    setFillZero(0);
    setValue(lampTest ? QString(keta_, u'8') : QString());
    setShift(shift);
    setZeroMode(zeroMode);
    setFillZero(fillZero);
}

void M_Degit::setUserSet(bool v)
{
    userSet_ = v;
    markChanged();
}

void M_Degit::paintEvent(QPaintEvent *)
{
    fitPicture();
    QPainter p(this);
    // On a high-DPI screen, or the board enlarged to 150 %, the segments are
    // drawn at the device's size instead of enlarging the picture.
    const double scale = p.deviceTransform().m11();
    if (scale == 1.0 || !(scale > 0) || p.deviceTransform().isRotating()) {
        p.drawImage(0, 0, picture_);
        return;
    }
    p.drawImage(QPointF(0, 0), scaledPicture(scale));
}

void M_Degit::mouseDoubleClickEvent(QMouseEvent *) { emit DblClick(); }

void M_Degit::resizeEvent(QResizeEvent *)
{
    fitKept_ = fitPending_ ? fitKept_.boundedTo(size()) : size();
    fitSize_ = size();
    fitPending_ = true;
}

void M_Degit::resizeToCells()
{
    const auto cell = DegitSegments::cellSize(degitSize_);
    resize(keta_ * cell.width, cell.height);
}

// The picture follows the control's size, keeping what was drawn and
// showing the background where it grew.
void M_Degit::fitPicture()
{
    drawIfPending();
    applyPendingFit();
    if (picture_.size() == size())
        return;
    fitKept_ = size();
    fitSize_ = size();
    fitPending_ = true;
    applyPendingFit();
}

// What a fit at each resize would have left: the part of the picture inside
// every size it went through, the background elsewhere, at the last size.
void M_Degit::applyPendingFit()
{
    if (!fitPending_) return;
    fitPending_ = false;
    const QSize kept = fitKept_.boundedTo(picture_.size());
    if (picture_.size() == fitSize_ && kept == fitSize_)
        return;
    QImage grown(fitSize_, QImage::Format_RGB32);
    grown.fill(fromBgr(backColor_));
    if (!picture_.isNull() && !grown.isNull() && !kept.isEmpty()) {
        QPainter p(&grown);
        p.drawImage(QPoint(0, 0), picture_, QRect(QPoint(0, 0), kept));
    }
    picture_ = grown;
}

void M_Degit::DrawDegit()
{
    shownFrom_ = {value_, zeroMode_, fillZero_, shift_, keta_};
    shown_.reset();
    drawPending_ = true;
    pendingDrawSize_ = size();
    // The new drawing replaces the picture, whatever it went through.
    fitPending_ = false;
    update();
}

const QString &M_Degit::shown() const
{
    if (!shown_)
        shown_ = DegitText::shownText(shownFrom_.value, shownFrom_.zeroMode, shownFrom_.fillZero, shownFrom_.shift,
                                      shownFrom_.keta);
    return *shown_;
}

void M_Degit::drawIfPending()
{
    if (!drawPending_) return;
    drawPending_ = false;
    paintPicture(pendingDrawSize_);
}

// One clear and the unlit layer (together, from the cached image), then the
// lit characters right-aligned over them, every glyph cell drawn from y = -1.
void M_Degit::paintPicture(QSize size)
{
    const auto &glyphs = DegitSegments::glyphs(degitSize_, degitStyle_, bold_, extraSpacing_);
    const UnlitKey key{size, keta_, degitSize_, degitStyle_, bold_, extraSpacing_, baseForeColor_, backColor_};
    if (unlit_.isNull() || !(key == unlitKey_)) {
        unlit_ = QImage(size, QImage::Format_RGB32);
        unlit_.fill(fromBgr(backColor_));
        if (keta_ > 0)
            glyphs.draw(unlit_, 0, -1, QString(keta_, u'8'), fromBgr(baseForeColor_).rgb());
        unlitKey_ = key;
    }
    picture_ = unlit_;
    segmentsDrawn_ = true;
    if (const QString &text = shown(); !text.isEmpty()) {
        const int x = picture_.width() - int(text.size()) * glyphs.cellWidth();
        glyphs.draw(picture_, x, -1, text, fromBgr(degitForeColor_).rgb());
    }
}
