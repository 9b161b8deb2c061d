// Placeholder: stores properties; the drawing comes with the digit control.
#include "controls/M_Degit.h"

#include <QPainter>

M_Degit::M_Degit(QWidget *parent) : QWidget(parent) { resize(52, 20); }
int M_Degit::ShowSetDlg() { return 0; }
void M_Degit::setBaseForeColor(std::uint32_t v) { baseForeColor_ = v; }
void M_Degit::setDegitForeColor(std::uint32_t v) { degitForeColor_ = v; }
void M_Degit::setBackColor(std::uint32_t v) { backColor_ = v; }
void M_Degit::setFillZero(std::int16_t v) { fillZero_ = v; }
void M_Degit::setZeroMode(std::int16_t v) { zeroMode_ = v; }
void M_Degit::setShift(std::int16_t v) { shift_ = v; }
void M_Degit::setKeta(std::int16_t v) { keta_ = v; }
void M_Degit::setDegitSize(std::int16_t v) { degitSize_ = v; }
void M_Degit::setDegitStyle(std::int16_t v) { degitStyle_ = v; }
void M_Degit::setValue(const QVariant &v) { value_ = v; shown_ = v.toString(); }
void M_Degit::ResetDegit(bool lampTest) { setValue(lampTest ? QString(keta_, u'8') : QString()); }
void M_Degit::setUserSet(bool v) { userSet_ = v; }
void M_Degit::paintEvent(QPaintEvent *) {}
void M_Degit::mouseDoubleClickEvent(QMouseEvent *) { emit DblClick(); }
void M_Degit::resizeToCells() {}
void M_Degit::DrawDegit() {}
