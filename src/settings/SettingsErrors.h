#pragma once
// The errors the settings file reports, numbered and worded as the
// platform's standard run-time errors, and the message that shows them.
#include "platform/AppError.h"

#include <QString>

namespace settings::errors {

// A value a control does not take: a list position beyond its list, a
// slider value outside its range, a check-box state other than 0..2.
inline AppError invalidPropertyValue() { return {380, QStringLiteral("プロパティの値が不正です。")}; }
// A slider value that does not fit the 16 bits the slider takes.
inline AppError overflow() { return AppError::overflow(); }
// The entry frame the panel is asked to put behind does not exist.
inline AppError noSuchControlArrayElement(int index)
{
    return {340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(index)};
}
// The settings file exists but cannot be opened as a file.
inline AppError pathFileAccess() { return AppError::pathFileAccess(); }
// Reading, writing, flushing or replacing the file failed.
inline AppError deviceIo() { return AppError::deviceIo(); }
inline AppError diskFull() { return {61, QStringLiteral("ディスクの空き容量が不足しています。")}; }
inline AppError permissionDenied() { return {70, QStringLiteral("書き込みできません。")}; }
// The folder of the settings file does not exist and cannot be made.
inline AppError pathNotFound() { return {76, QStringLiteral("パスが見つかりません。")}; }

} // namespace settings::errors

namespace settings {

// The text of the settings file's error message box (OK button, no icon).
inline QString errorMessage(const AppError &error)
{
    return QStringLiteral("エラー Code:") + QString::number(error.number) + QStringLiteral("\r\n")
        + QStringLiteral("内容:") + error.description;
}

} // namespace settings
