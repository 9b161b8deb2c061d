#pragma once
// The Japanese faces the board names ("ＭＳ ゴシック", "ＭＳ 明朝",
// "ＭＳ Ｐゴシック") resolved to faces installed here.
#include <QString>

// The installed family to use for a face name; other names pass through.
QString resolveFace(const QString &faceName);

inline const QString kFaceGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kFaceMincho = QStringLiteral("ＭＳ 明朝");
inline const QString kFacePGothic = QStringLiteral("ＭＳ Ｐゴシック");
