#pragma once
// Keeps the panel on its screen when the preview toggle widens it: the wide
// form moves left as far as it would pass the screen's right edge, so the
// whole preview strip shows; closing the strip puts the panel back where it
// stood, unless the user has moved it meanwhile.
#include <QObject>
#include <QPoint>
#include <optional>

class QAbstractButton;
class QWidget;

class WideFormPlacement : public QObject {
    Q_OBJECT
public:
    // toggle widens and narrows panel (the panel's own handler resizes it
    // first); this object is the panel's child, gone with it.
    WideFormPlacement(QWidget *panel, QAbstractButton *toggle);

private:
    void widthChanged(bool wide);

    QWidget *panel_;
    std::optional<QPoint> narrowPos_; // where the narrow panel stood
    QPoint movedTo_;                  // where the wide one was put
};
