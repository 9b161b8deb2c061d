#pragma once
// The console's coloured captions and faces, set as palettes. A colour holds
// in every state: a locked console keeps its captions lit.
#include <QColor>

class QWidget;

namespace panelcolours {

// A caption on the face beneath it.
void setCaption(QWidget &w, const QColor &text);
// A caption on a face of its own.
void setCaption(QWidget &w, const QColor &text, const QColor &face);
// A face of its own behind whatever the widget holds.
void setFace(QWidget &w, const QColor &face);

} // namespace panelcolours
