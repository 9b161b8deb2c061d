/*
 * Shifts a panel when its toggle widens it, and undoes that shift on narrowing only if the panel
 * still stands at the position recorded after the move.
 */
#include "panel/WideFormPlacement.h"

#include "gui/ScreenPlacement.h"

#include <QAbstractButton>
#include <QScreen>
#include <QWidget>

WideFormPlacement::WideFormPlacement(QWidget *panel, QAbstractButton *toggle) : QObject(panel), panel_(panel)
{
    setObjectName(QStringLiteral("WideFormPlacement"));
    // Connected after the panel's own handler, so the width has changed.
    connect(toggle, &QAbstractButton::toggled, this, &WideFormPlacement::widthChanged);
}

void WideFormPlacement::widthChanged(bool wide)
{
    if (!wide) {
        if (narrowPos_ && panel_->pos() == movedTo_) panel_->move(*narrowPos_);
        narrowPos_.reset();
        return;
    }
    const QScreen *screen = panel_->screen();
    if (!screen) return;
    const QRect frame = panel_->frameGeometry();
    const QPoint inside = placement::keptInside(frame, screen->availableGeometry());
    if (inside == frame.topLeft()) return;
    narrowPos_ = panel_->pos();
    // Moves by the difference of the frame corners: if the kept corner lies 80 pixels further
    // left, an x of 1700 becomes 1620.
    panel_->move(panel_->pos() + (inside - frame.topLeft()));
    movedTo_ = panel_->pos();
}
