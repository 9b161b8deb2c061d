// The digit control's picture at a device scale other than 1: the same two
// layers as paintPicture(), drawn from the segment outlines at that scale.
#include "controls/M_Degit.h"

#include "controls/DegitSegments.h"
#include "gui/Colors.h"

#include <cmath>

const QImage &M_Degit::scaledPicture(double scale)
{
    drawIfPending();
    const ScaledKey key{scale, {size(), keta_, degitSize_, degitStyle_, bold_, extraSpacing_, baseForeColor_, backColor_},
                        shown(), degitForeColor_, segmentsDrawn_};
    if (!scaled_.isNull() && key == scaledKey_)
        return scaled_;
    scaled_ = QImage(int(std::ceil(width() * scale)), int(std::ceil(height() * scale)), QImage::Format_RGB32);
    scaled_.fill(fromBgr(backColor_));
    if (segmentsDrawn_) {
        const auto &glyphs = DegitSegments::glyphs(degitSize_, degitStyle_, bold_, extraSpacing_);
        if (keta_ > 0)
            glyphs.drawScaled(scaled_, scale, 0, -1, QString(keta_, u'8'), fromBgr(baseForeColor_).rgb());
        if (const QString &text = shown(); !text.isEmpty()) {
            const int x = width() - int(text.size()) * glyphs.cellWidth();
            glyphs.drawScaled(scaled_, scale, x, -1, text, fromBgr(degitForeColor_).rgb());
        }
    }
    scaled_.setDevicePixelRatio(scale);
    scaledKey_ = key;
    return scaled_;
}
