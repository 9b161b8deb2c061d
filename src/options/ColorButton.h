#pragma once
// A push button without caption drawn in its colour; the colour is the setting.
#include <QPushButton>
#include <cstdint>

class ColorButton : public QPushButton {
    Q_OBJECT
    // A property, so that a form may set it by name as well as by its setter.
    Q_PROPERTY(std::uint32_t color READ color WRITE setColor)
public:
    explicit ColorButton(QWidget *parent = nullptr);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t bgr);

private:
    std::uint32_t color_;
};
