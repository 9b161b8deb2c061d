/*
 * Turns a text with placeholders into a list of pieces, each either a literal run or one field
 * with its format. parseTemplate scans once from left to right, collecting literal characters
 * until a field or the end of the text flushes them as a piece. For example "No.{ticket:4}" gives
 * the literal "No." and then the ticket number padded to 4 digits. The table of field names serves
 * both directions, parsing and the placeholder names in messages.
 */
#include "preview/TicketPluginTemplate.h"

#include "preview/TicketPluginFailure.h"
#include "preview/TicketPluginValues.h"

#include <algorithm>
#include <array>

namespace ticket {

bool TextTemplate::uses(Field f) const
{
    // A literal piece has an empty field, which compares unequal to every Field, so it never
    // matches.
    return std::any_of(pieces.begin(), pieces.end(), [f](const TemplatePiece &p) { return p.field == f; });
}

namespace parsing {
namespace {

struct FieldName {
    QStringView name;
    Field field;
    bool numeric; // takes a digit count: {route:3}
};
constexpr std::array<FieldName, 7> kFieldNames{{
    {u"stop", Field::StopName, false},
    {u"date", Field::Date, false},
    {u"time", Field::Time, false},
    {u"route", Field::Route, true},
    {u"ticket", Field::TicketNo, true},
    {u"section", Field::Section, true},
    {u"company", Field::Company, false},
}};

DateFormat dateFormatOf(QStringView s, int line)
{
    if (s == u"yyyy/mm/dd") return DateFormat::YearMonthDay;
    if (s == u"mm/dd") return DateFormat::MonthDay;
    if (s == u"和暦") return DateFormat::JapaneseEra;
    fail(line, QStringLiteral("{date:%1} は書けません（yyyy/mm/dd mm/dd 和暦 のどれか）").arg(s));
}

TimeFormat timeFormatOf(QStringView s, int line)
{
    if (s == u"hh:mm") return TimeFormat::HourMinute;
    fail(line, QStringLiteral("{time:%1} は書けません（書けるのは hh:mm）").arg(s));
}

} // namespace

QString placeholder(Field f)
{
    for (const FieldName &n : kFieldNames)
        if (n.field == f) return u'{' + n.name.toString() + u'}';
    return {};
}

TextTemplate parseTemplate(QStringView s, int line)
{
    // Counts UTF-16 units as written, with placeholders and doubled braces at full length.
    if (s.size() > kMaxTemplateChars)
        fail(line, QStringLiteral("文字列が長すぎます（%1 文字まで）").arg(kMaxTemplateChars));
    TextTemplate t;
    QString literal;
    auto flushLiteral = [&] {
        // Without this test, adjacent fields or a field at the start would leave empty pieces in
        // the list.
        if (!literal.isEmpty()) {
            TemplatePiece piece;
            piece.literal = literal;
            t.pieces.push_back(piece);
        }
        literal.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'{') {
            literal += s[i];
            // "}}" gives one brace, and a lone "}" is kept as it is, not refused.
            if (s[i] == u'}' && i + 1 < s.size() && s[i + 1] == u'}') ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == u'{') {
            literal += u'{';
            ++i;
            continue;
        }
        const qsizetype close = s.indexOf(u'}', i + 1);
        if (close < 0) fail(line, QStringLiteral("「{」に対応する「}」がありません"));
        const QStringView inside = s.sliced(i + 1, close - i - 1);
        // Only the first colon separates, so {time:hh:mm} splits into the name time and the format
        // hh:mm.
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.first(colon);
        const auto known = std::find_if(kFieldNames.begin(), kFieldNames.end(),
                                        [&](const FieldName &n) { return n.name == name; });
        if (known == kFieldNames.end()) fail(line, QStringLiteral("知らない差し込み項目 {%1} です").arg(inside));
        TemplatePiece piece;
        piece.field = known->field;
        if (colon >= 0) {
            const QStringView format = inside.sliced(colon + 1);
            if (known->numeric) piece.zeroPadTo = intIn(format, 1, 9, QStringLiteral("桁数"), line);
            else if (known->field == Field::Date) piece.dateFormat = dateFormatOf(format, line);
            else if (known->field == Field::Time) piece.timeFormat = timeFormatOf(format, line);
            else
                fail(line, QStringLiteral("書き方を指定できるのは {route} {ticket} {section}（桁数）と "
                                          "{date} {time} だけです"));
        }
        // The text before the field must go in first, or the pieces would print out of order. It
        // also empties literal for the next run.
        flushLiteral();
        t.pieces.push_back(piece);
        // Stops on the closing brace; the loop's ++i then moves past it.
        i = close;
    }
    flushLiteral();
    return t;
}

} // namespace parsing
} // namespace ticket
