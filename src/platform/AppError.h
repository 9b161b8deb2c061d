#pragma once
// An error raised inside an operation and reported by the handler that
// started it, with a number and the description text the user sees.
#include <QString>
#include <stdexcept>

struct AppError : std::runtime_error {
    AppError(int errorNumber, const QString &errorDescription)
        : std::runtime_error(errorDescription.toStdString()), number(errorNumber), description(errorDescription)
    {
    }
    int number;
    QString description;

    static AppError subscriptOutOfRange() { return {9, QStringLiteral("インデックスが有効範囲にありません。")}; }
    static AppError overflow() { return {6, QStringLiteral("オーバーフローしました。")}; }
    static AppError fileNotFound() { return {53, QStringLiteral("ファイルが見つかりません。")}; }
    static AppError pathFileAccess() { return {75, QStringLiteral("パス名が無効です。")}; }
    static AppError deviceIo() { return {57, QStringLiteral("デバイス I/O エラーです。")}; }
};
