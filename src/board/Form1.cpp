#include "board/Form1.h"
#include "app/AppContext.h"
#include <QPainter>
Form1::Form1(AppContext &ctx) : ctx_(ctx) {}
void Form1::Load() {}
void Form1::InitDegits() {}
void Form1::InitDisplayDefaults() {}
void Form1::setPicture(const QImage &p) { picture_ = p; update(); }
void Form1::paintEvent(QPaintEvent *) {}
void Form1::mousePressEvent(QMouseEvent *) {}
void Form1::buildLayout() {}
