/*
 * Converts between CSV bytes and pairs of written form and reading, and puts the readings into
 * text. parseReadingList decodes the bytes and hands each line it keeps to splitLine;
 * formatReadingList goes the other way through csvField. A ReadingList indexes the pairs once, as
 * a hash plus the distinct lengths of its keys, and apply only looks things up in these two, so
 * one list can serve many lines.
 */
#include "sound/ReadingList.h"

#include <QStringList>
#include <algorithm>
#include <functional>

namespace sound {
namespace {

// The fields of one line: commas split it except inside quotes.
QStringList splitLine(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the second is stepped over so that
            // it does not close the field: "a""b",c gives a"b and c.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here, even when empty: "a," gives two fields
    // and "a" gives one.
    fields << field;
    return fields;
}

QString csvField(const QString &s)
{
    // Quoted, a field keeps what would otherwise be read as something else:
    // a comma, blanks around it, a comment's '#', a byte-order mark.
    if (!s.contains(u',') && !s.contains(u'"') && s.trimmed() == s && !s.startsWith(u'#') && !s.startsWith(QChar(0xFEFF)))
        return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

QString readingListFile(const QString &folder, const QString &route)
{
    return folder + route + QStringLiteral("yomi.csv");
}

std::vector<Reading> parseReadingList(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    const QString text = QString::fromUtf8(bytes);
    std::vector<Reading> out;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) continue;
        const QStringList fields = splitLine(line);
        if (fields.size() < 2) continue;
        const QString written = fields[0].trimmed(), reading = fields[1].trimmed();
        // An empty reading is kept, unlike an empty written form: apply then drops that written
        // form from the text.
        if (written.isEmpty()) continue;
        out.push_back({written, reading});
    }
    return out;
}

QByteArray formatReadingList(const std::vector<Reading> &readings)
{
    QString text;
    for (const Reading &r : readings) text += csvField(r.written) + u',' + csvField(r.reading) + u'\n';
    return text.toUtf8();
}

ReadingList::ReadingList(const std::vector<Reading> &readings)
{
    for (const Reading &r : readings) {
        if (byWritten_.size() >= kMaxReadings) break;
        // The contains test makes the first entry win, as insert would replace its reading. An
        // empty form would match at every position and put its reading before each character.
        if (r.written.isEmpty() || r.written.size() > kMaxWrittenChars || byWritten_.contains(r.written)) continue;
        byWritten_.insert(r.written, r.reading);
        if (std::find(lengths_.begin(), lengths_.end(), r.written.size()) == lengths_.end()) lengths_.push_back(r.written.size());
    }
    // apply takes the first length that matches, so this order is what makes the longest form win.
    std::sort(lengths_.begin(), lengths_.end(), std::greater<>());
}

QString ReadingList::apply(const QString &text) const
{
    if (byWritten_.isEmpty()) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype matched = 0;
        for (const qsizetype length : lengths_) {
            if (length > text.size() - i) continue;
            // With ab read as X and abc as Y, "abcab" becomes "YX": abc matches at 0, then at 3
            // length 3 no longer fits and ab matches.
            const auto found = byWritten_.constFind(text.mid(i, length));
            if (found == byWritten_.constEnd()) continue;
            out += *found;
            matched = length;
            break;
        }
        if (matched == 0) out += text[i++];
        else i += matched;
    }
    return out;
}

QString applyReadings(const QString &text, const std::vector<Reading> &readings)
{
    // Builds the whole index for one text; for several lines, keep a ReadingList instead.
    return ReadingList(readings).apply(text);
}

} // namespace sound
