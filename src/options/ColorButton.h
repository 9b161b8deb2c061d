#pragma once
// A push button without caption drawn in its colour; the colour is the setting.
#include <QPushButton>
#include <cstdint>

class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget *parent = nullptr);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t bgr);

private:
    std::uint32_t color_;
};
