#include "platform/Faces.h"

QString resolveFace(const QString &faceName)
{
    // IPA fonts share the metrics of the faces the layouts were designed with.
    if (faceName == kFaceGothic) return QStringLiteral("IPAGothic");
    if (faceName == kFaceMincho) return QStringLiteral("IPAMincho");
    if (faceName == kFacePGothic) return QStringLiteral("IPAPGothic");
    return faceName;
}
