#pragma once
// The attributes of one drawing element line: name=value pairs after the
// element's kind, the value bare or in double quotes ("" inside for a quote).
// Each attribute is taken once by the element that reads it; whatever is
// left is reported as unknown.
#include <QRgb>
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <optional>
#include <vector>

namespace ticket::parsing {

class Attributes {
public:
    static constexpr size_t kMaxAttributes = 16;

    // Splits rest, the line after kind; fails on a malformed pair, a
    // repeated name or too many pairs.
    Attributes(QStringView kind, QStringView rest, int line);

    // The value, marked as taken; empty when not given.
    std::optional<QString> take(QStringView name);
    // The value, which must be given.
    QString required(QStringView name);
    // A decimal from min to max; fallback when absent (without one, required).
    int integer(QStringView name, int min, int max, std::optional<int> fallback = std::nullopt);
    // A #RRGGBB colour; fallback when absent.
    QRgb color(QStringView name, QRgb fallback);
    // One of words: the index of the one given, or fallback when absent.
    int choice(QStringView name, std::initializer_list<QStringView> words, int fallback);
    // Fails on the first attribute no one took.
    void checkAllTaken() const;

private:
    struct Item {
        QString name, value;
        bool taken;
    };
    [[noreturn]] void missing(QStringView name) const;

    QString kind_;
    int line_;
    std::vector<Item> items_;
};

} // namespace ticket::parsing
