#include "options/ColorButton.h"

#include "platform/Colors.h"

ColorButton::ColorButton(std::uint32_t bgr, QWidget *parent) : QPushButton(parent), color_(~bgr)
{
    setColor(bgr);
}

void ColorButton::setColor(std::uint32_t bgr)
{
    if (bgr == color_) return;
    color_ = bgr;
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }")
                      .arg(fromBgr(bgr).name()));
}
