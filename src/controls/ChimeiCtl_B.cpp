// Placeholder until the dot-matrix control is built: it keeps its properties
// and the last name, and paints its background.
#include "controls/ChimeiCtl_B.h"

#include "platform/Colors.h"

#include <QPainter>

struct ChimeiCtl_B::State {
    std::uint32_t back = 0x808080, fore = 0x00BEFF;
    std::int16_t speed = 5, mode = 2, appearance = 1, fontMode = 0;
    std::int32_t wait = 1500;
    bool bold = false;
    QString name;
};

ChimeiCtl_B::ChimeiCtl_B(QWidget *parent) : QWidget(parent), d(new State) {}
ChimeiCtl_B::~ChimeiCtl_B() { delete d; }
std::uint32_t ChimeiCtl_B::BackColor() const { return d->back; }
void ChimeiCtl_B::setBackColor(std::uint32_t v) { d->back = v; update(); }
std::uint32_t ChimeiCtl_B::ForeColor() const { return d->fore; }
void ChimeiCtl_B::setForeColor(std::uint32_t v) { d->fore = v; }
std::int16_t ChimeiCtl_B::Speed() const { return d->speed; }
void ChimeiCtl_B::setSpeed(std::int16_t v) { d->speed = v; }
std::int32_t ChimeiCtl_B::ScrollStartWait() const { return d->wait; }
void ChimeiCtl_B::setScrollStartWait(std::int32_t v) { d->wait = v; }
std::int16_t ChimeiCtl_B::Mode() const { return d->mode; }
void ChimeiCtl_B::setMode(std::int16_t v) { d->mode = v; }
std::int16_t ChimeiCtl_B::Appearance() const { return d->appearance; }
void ChimeiCtl_B::setAppearance(std::int16_t v) { d->appearance = v; }
std::int16_t ChimeiCtl_B::FontMode() const { return d->fontMode; }
void ChimeiCtl_B::setFontMode(std::int16_t v) { d->fontMode = v; }
bool ChimeiCtl_B::FontBold() const { return d->bold; }
void ChimeiCtl_B::setFontBold(bool v) { d->bold = v; }
void ChimeiCtl_B::SetChimei(const QString &name) { d->name = name; update(); }
QString ChimeiCtl_B::chimei() const { return d->name; }
