#pragma once
// The console's typefaces: the faces the layout names, resolved to what the
// machine has, so they are set in code rather than in the form.
#include "platform/Faces.h"

#include <QFont>

inline QFont panelFace(const QString &name, double points, bool bold = false)
{
    QFont f(resolveFace(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
