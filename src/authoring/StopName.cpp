#include "authoring/StopName.h"

#include "platform/ShiftJis.h"

#include <QCoreApplication>
#include <QStringView>
#include <algorithm>
#include <iterator>
#include <utility>

namespace stopname {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(stopname)
};

// Characters code page 932 has no place for, and the one people write
// instead: vertical forms (a stop name column is vertical, so they get
// typed) and the wave dash, dash and dot look-alikes. Sorted by code point.
constexpr std::pair<char32_t, char32_t> kReplacements[] = {
    {0x00B7, 0x30FB}, // · → ・
    {0x2010, 0xFF0D}, {0x2011, 0xFF0D}, {0x2012, 0xFF0D}, {0x2013, 0xFF0D}, // dashes → －
    {0x2027, 0x30FB}, // ‧ → ・
    {0x2053, 0xFF5E}, // ⁓ → ～
    {0x2219, 0x30FB}, // ∙ → ・
    {0x223C, 0xFF5E}, // ∼ → ～
    {0x2E3A, 0x2015}, {0x2E3B, 0x2015}, // ⸺ ⸻ → ―
    {0x3030, 0xFF5E}, // 〰 → ～
    {0xFE10, 0xFF0C}, {0xFE11, 0x3001}, {0xFE12, 0x3002}, {0xFE13, 0xFF1A}, {0xFE14, 0xFF1B},
    {0xFE15, 0xFF01}, {0xFE16, 0xFF1F}, {0xFE19, 0x2026}, // ︐︑︒︓︔︕︖︙ → ，、。：；！？…
    {0xFE30, 0x2025}, {0xFE31, 0x2015}, {0xFE32, 0x2015}, {0xFE33, 0xFF3F}, // ︰︱︲︳ → ‥――＿
    {0xFE35, 0xFF08}, {0xFE36, 0xFF09}, {0xFE37, 0xFF5B}, {0xFE38, 0xFF5D}, // ︵︶︷︸ → （）｛｝
    {0xFE39, 0x3014}, {0xFE3A, 0x3015}, {0xFE3B, 0x3010}, {0xFE3C, 0x3011}, // ︹︺︻︼ → 〔〕【】
    {0xFE3D, 0x300A}, {0xFE3E, 0x300B}, {0xFE3F, 0x3008}, {0xFE40, 0x3009}, // ︽︾︿﹀ → 《》〈〉
    {0xFE41, 0x300C}, {0xFE42, 0x300D}, {0xFE43, 0x300E}, {0xFE44, 0x300F}, // ﹁﹂﹃﹄ → 「」『』
    {0xFE47, 0xFF3B}, {0xFE48, 0xFF3D}, // ﹇﹈ → ［］
    {0x20BB7, 0x5409},                  // 𠮷 → 吉, the best known kanji variant
};
static_assert(std::is_sorted(std::begin(kReplacements), std::end(kReplacements)));

QString charText(char32_t c) { return QString::fromUcs4(&c, 1); }

QString codePoint(char32_t c) { return QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper(); }

bool holdsAsItIs(const QString &s) { return sjis::decode(sjis::encode(s)) == s; }

} // namespace

std::optional<char32_t> usualReplacement(char32_t c)
{
    const auto *end = std::end(kReplacements);
    const auto *it = std::lower_bound(std::begin(kReplacements), end, c, [](const auto &e, char32_t v) { return e.first < v; });
    if (it != end && it->first == c) return it->second;
    // Code page 932 writes some characters as a look-alike of its own
    // (〜 as ～, − as －): that look-alike is the one to write.
    const QString one = charText(c);
    const QString back = sjis::decode(sjis::encode(one));
    if (back != one && back.size() == 1 && back != u"?") return back[0].unicode();
    return std::nullopt;
}

QString quoted(const QString &name)
{
    constexpr int kShown = 40;
    QString shown;
    for (QChar c : name.left(kShown)) {
        if (c == u'\n') shown += QStringLiteral("\\n");
        else if (c == u'\r') shown += QStringLiteral("\\r");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F) shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else shown += c;
    }
    if (name.size() > kShown) shown += QStringLiteral("…");
    return u'"' + shown + u'"';
}

std::optional<QString> problem(const QString &name)
{
    if (name.isEmpty()) return Text::tr("empty stop name");
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        return Text::tr("%1 holds a control character or line break").arg(quoted(name));
    if (!holdsAsItIs(name)) {
        // The first character that does not come back as it was.
        const QList<uint> ucs = name.toUcs4();
        for (uint u : ucs) {
            const char32_t c = u;
            if (holdsAsItIs(charText(c))) continue;
            const QString what = Text::tr("%1: \"%2\" (%3) cannot be written in Shift-JIS (code page 932)")
                                     .arg(quoted(name), charText(c), codePoint(c));
            if (const std::optional<char32_t> r = usualReplacement(c))
                return what + Text::tr("; write \"%1\" (%2) instead").arg(charText(*r), codePoint(*r));
            return what;
        }
        return Text::tr("%1 has characters that Shift-JIS (code page 932) cannot hold").arg(quoted(name));
    }
    if (sjis::encode(name).size() > 0xFFFF) return Text::tr("%1 is longer than 65535 bytes in Shift-JIS").arg(quoted(name));
    return std::nullopt;
}

} // namespace stopname
