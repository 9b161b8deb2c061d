/*
 * Reads one text value at a time; both checked readers hand the line number and a message to fail,
 * and depend on it not returning, since the code after it uses the result.
 */
#include "preview/TicketPluginValues.h"

#include "preview/TicketPluginFailure.h"

namespace ticket::parsing {

std::optional<int> parseInt(QStringView s)
{
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (negative) i = 1;
    // Refuses an empty text and a lone "-", where no digit is left.
    if (s.size() == i || s.size() - i > 9) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    return negative ? -v : v;
}

int intIn(QStringView s, int min, int max, const QString &what, int line)
{
    const std::optional<int> v = parseInt(s);
    if (!v || *v < min || *v > max)
        fail(line, QStringLiteral("%1 は %2 から %3 の整数です（「%4」）").arg(what).arg(min).arg(max).arg(s));
    return *v;
}

QRgb colorOf(QStringView s, int line)
{
    bool ok = s.size() == 7 && s[0] == u'#';
    const uint rgb = ok ? s.mid(1).toUInt(&ok, 16) : 0;
    // toUInt alone would accept a sign or leading spaces, as in "#+12345".
    for (qsizetype i = 1; ok && i < s.size(); ++i) ok = s[i].isLetterOrNumber() && s[i].unicode() < 0x80;
    if (!ok) fail(line, QStringLiteral("色は #RRGGBB の形で書きます（「%1」）").arg(s));
    return 0xFF000000u | rgb;
}

} // namespace ticket::parsing
