/*
 * Spells digits and Latin letters in katakana and shifts hiragana to katakana. A number is cut
 * into groups of four digits from the top; each group is spelled by its thousands, hundreds, tens
 * and ones and followed by its unit, マン, オク or チョウ. Digit strings that are too long or start with
 * a zero are read one digit at a time instead. The functions share only constant tables.
 */
#include "sound/KanaSpelling.h"

#include <array>

namespace kana {

namespace {

const std::array<QString, 10> kDigits = {
    QStringLiteral("ゼロ"), QStringLiteral("イチ"), QStringLiteral("ニ"), QStringLiteral("サン"), QStringLiteral("ヨン"),
    QStringLiteral("ゴ"),   QStringLiteral("ロク"), QStringLiteral("ナナ"), QStringLiteral("ハチ"), QStringLiteral("キュウ")};

// 1..9 followed by ヒャク and セン, with the sound changes of 300, 600, 800,
// 3000 and 8000.
QString hundreds(int d)
{
    switch (d) {
    case 1: return QStringLiteral("ヒャク");
    case 3: return QStringLiteral("サンビャク");
    case 6: return QStringLiteral("ロッピャク");
    case 8: return QStringLiteral("ハッピャク");
    default: return kDigits[size_t(d)] + QStringLiteral("ヒャク");
    }
}

QString thousands(int d)
{
    switch (d) {
    case 1: return QStringLiteral("セン");
    case 3: return QStringLiteral("サンゼン");
    case 8: return QStringLiteral("ハッセン");
    default: return kDigits[size_t(d)] + QStringLiteral("セン");
    }
}

// 1..9999
QString group(int n)
{
    // Zero places are left out and a single ten has no digit before it: 3608 gives サンゼンロッピャクハチ, 15
    // gives ジュウゴ.
    QString out;
    if (n >= 1000) out += thousands(n / 1000);
    if (n / 100 % 10) out += hundreds(n / 100 % 10);
    if (const int tens = n / 10 % 10) out += (tens == 1 ? QString() : kDigits[size_t(tens)]) + QStringLiteral("ジュウ");
    if (n % 10) out += kDigits[size_t(n % 10)];
    return out;
}

// Takes ASCII digits only, as the character code gives the table index: 007 becomes ゼロゼロナナ.
QString digitByDigit(QStringView digits)
{
    QString out;
    for (QChar c : digits) out += kDigits[size_t(c.unicode() - u'0')];
    return out;
}

} // namespace

QString numberReading(QStringView digits)
{
    if (digits.isEmpty()) return {};
    // Sixteen digits fill the four groups exactly and fit a qint64. A lone 0 passes on to the zero
    // case below.
    if (digits.size() > 16 || (digits.size() > 1 && digits[0] == u'0')) return digitByDigit(digits);
    const qint64 value = digits.toLongLong();
    if (value == 0) return kDigits[0];
    static const std::array<QString, 4> units = {QString(), QStringLiteral("マン"), QStringLiteral("オク"),
                                                 QStringLiteral("チョウ")};
    QString out;
    // The scale starts at 10^12, the unit チョウ, and drops by four digits a turn. For 120050000 the
    // groups are 0, 1, 2005 and 0; the empty ones add neither digits nor unit, which leaves
    // イチオクニセンゴマン.
    qint64 scale = 1000000000000LL;
    for (int u = 3; u >= 0; --u, scale /= 10000) {
        const int g = int(value / scale % 10000);
        if (g == 0) continue;
        // For 18 in the チョウ group, ジュウハチ loses its final ハチ and becomes ジュウハッ before the unit is
        // added.
        QString part = group(g);
        // 一兆 and 八兆 are read イッチョウ, ハッチョウ.
        if (u == 3 && (g % 10 == 1 || g % 10 == 8) && part.endsWith(kDigits[size_t(g % 10)]))
            part = part.chopped(kDigits[size_t(g % 10)].size()) + (g % 10 == 1 ? QStringLiteral("イッ") : QStringLiteral("ハッ"));
        out += part + units[size_t(u)];
    }
    return out;
}

QString letterReading(QStringView letters)
{
    static const std::array<QString, 26> names = {
        QStringLiteral("エー"),     QStringLiteral("ビー"),   QStringLiteral("シー"),   QStringLiteral("ディー"),
        QStringLiteral("イー"),     QStringLiteral("エフ"),   QStringLiteral("ジー"),   QStringLiteral("エイチ"),
        QStringLiteral("アイ"),     QStringLiteral("ジェー"), QStringLiteral("ケー"),   QStringLiteral("エル"),
        QStringLiteral("エム"),     QStringLiteral("エヌ"),   QStringLiteral("オー"),   QStringLiteral("ピー"),
        QStringLiteral("キュー"),   QStringLiteral("アール"), QStringLiteral("エス"),   QStringLiteral("ティー"),
        QStringLiteral("ユー"),     QStringLiteral("ブイ"),   QStringLiteral("ダブリュー"), QStringLiteral("エックス"),
        QStringLiteral("ワイ"),     QStringLiteral("ゼット")};
    QString out;
    for (QChar c : letters) {
        // Both cases read alike, and characters that do not become A to Z are dropped: "j-R" gives
        // ジェーアール.
        const char16_t u = c.toUpper().unicode();
        if (u >= u'A' && u <= u'Z') out += names[size_t(u - u'A')];
    }
    return out;
}

QString toKatakana(QStringView text)
{
    QString out = text.toString();
    // The two kana blocks run in the same order 0x60 apart, so か (U+304B) becomes カ (U+30AB);
    // characters outside the range stay as they are.
    for (QChar &c : out)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096) c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

} // namespace kana
