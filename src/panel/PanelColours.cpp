/*
 * Changes one role in a copy of the widget's palette, for all colour groups at once, so the
 * disabled state looks like the active one.
 */
#include "panel/PanelColours.h"

#include <QPalette>
#include <QWidget>

namespace panelcolours {

void setCaption(QWidget &w, const QColor &text)
{
    QPalette p = w.palette();
    p.setColor(QPalette::All, w.foregroundRole(), text);
    w.setPalette(p);
}

void setFace(QWidget &w, const QColor &face)
{
    QPalette p = w.palette();
    p.setColor(QPalette::All, w.backgroundRole(), face);
    w.setPalette(p);
    // Without this a plain child widget would not paint the face colour.
    w.setAutoFillBackground(true);
}

void setCaption(QWidget &w, const QColor &text, const QColor &face)
{
    setCaption(w, text);
    setFace(w, face);
}

} // namespace panelcolours
