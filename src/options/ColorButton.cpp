#include "options/ColorButton.h"

#include "gui/Colors.h"

ColorButton::ColorButton(QWidget *parent) : QPushButton(parent), color_(~0u) { setColor(0); }

void ColorButton::setColor(std::uint32_t bgr)
{
    if (bgr == color_) return;
    color_ = bgr;
    // Raised like any button, pressed in while held; the face is the colour.
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset #d8d8d8; }"
                                 "QPushButton:pressed { border-style: inset; }"
                                 "QPushButton:focus { border-color: #404040; }")
                      .arg(fromBgr(bgr).name()));
}
