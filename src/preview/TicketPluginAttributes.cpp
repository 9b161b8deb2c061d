/*
 * Splits an element line into name=value pairs, then hands the values out by name, converted and
 * checked. The constructor does all the splitting. The getters all go through take, which marks a
 * pair as used, so checkAllTaken must come after the element's reader has asked for everything it
 * knows. A fault throws through fail, so a getter that returns has a usable value.
 */
#include "preview/TicketPluginAttributes.h"

#include "preview/TicketPluginFailure.h"
#include "preview/TicketPluginValues.h"

#include <QStringList>

namespace ticket::parsing {

Attributes::Attributes(QStringView kind, QStringView rest, int line) : kind_(kind.toString()), line_(line)
{
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t')) ++i;
    };
    for (skipSpace(); i < rest.size(); skipSpace()) {
        const qsizetype nameStart = i;
        while (i < rest.size() && rest[i] != u'=' && rest[i] != u' ' && rest[i] != u'\t') ++i;
        const QString name = rest.sliced(nameStart, i - nameStart).toString();
        // A blank ends the name, so "x = 5" fails here: the = must directly follow the name.
        if (i >= rest.size() || rest[i] != u'=')
            fail(line, QStringLiteral("属性は 名前=値 の形で書きます（「%1」）").arg(name));
        ++i;
        QString value;
        if (i < rest.size() && rest[i] == u'"') {
            for (++i;; ++i) {
                if (i >= rest.size()) fail(line, QStringLiteral("%1 の「\"」が閉じていません").arg(name));
                if (rest[i] == u'"') {
                    // For a doubled quote, i steps onto the second one, which is then added to the
                    // value like any character: "a""b" gives a"b.
                    if (i + 1 < rest.size() && rest[i + 1] == u'"') ++i;
                    else break;
                }
                value += rest[i];
            }
            ++i;
            if (i < rest.size() && rest[i] != u' ' && rest[i] != u'\t')
                fail(line, QStringLiteral("%1 の値の後ろに空白がありません").arg(name));
        } else {
            const qsizetype valueStart = i;
            while (i < rest.size() && rest[i] != u' ' && rest[i] != u'\t') ++i;
            value = rest.sliced(valueStart, i - valueStart).toString();
        }
        for (const Item &a : items_)
            if (a.name == name) fail(line, QStringLiteral("属性 %1 が二度あります").arg(name));
        // Tested before the push, so 16 pairs pass and the 17th fails.
        if (items_.size() >= kMaxAttributes)
            fail(line, QStringLiteral("属性が多すぎます（%1 個まで）").arg(kMaxAttributes));
        items_.push_back({name, value, false});
    }
}

std::optional<QString> Attributes::take(QStringView name)
{
    for (Item &a : items_)
        if (a.name == name) {
            a.taken = true;
            return a.value;
        }
    return std::nullopt;
}

void Attributes::missing(QStringView name) const
{
    fail(line_, QStringLiteral("%1 に %2 がありません").arg(kind_, name));
}

QString Attributes::required(QStringView name)
{
    std::optional<QString> v = take(name);
    // missing throws, so v holds a value when it is dereferenced below.
    if (!v) missing(name);
    return *v;
}

int Attributes::integer(QStringView name, int min, int max, std::optional<int> fallback)
{
    const std::optional<QString> v = take(name);
    // The fallback skips the range check, so a caller may pass one outside min to max to stand for
    // "not given".
    if (!v && fallback) return *fallback;
    if (!v) missing(name);
    return intIn(*v, min, max, name.toString(), line_);
}

QRgb Attributes::color(QStringView name, QRgb fallback)
{
    const std::optional<QString> v = take(name);
    return v ? colorOf(*v, line_) : fallback;
}

int Attributes::choice(QStringView name, std::initializer_list<QStringView> words, int fallback)
{
    const std::optional<QString> v = take(name);
    if (!v) return fallback;
    int k = 0;
    // The result is the position in words, which callers cast to an enum or calculate with, so the
    // order of words matters. The match is exact, case included.
    for (QStringView w : words) {
        if (*v == w) return k;
        ++k;
    }
    QStringList all;
    for (QStringView w : words) all << w.toString();
    fail(line_, QStringLiteral("%1 は %2 のどれかです（「%3」）").arg(name, all.join(u' '), *v));
}

void Attributes::checkAllTaken() const
{
    for (const Item &a : items_)
        if (!a.taken) fail(line_, QStringLiteral("%1 に知らない属性 %2 があります").arg(kind_, a.name));
}

} // namespace ticket::parsing
