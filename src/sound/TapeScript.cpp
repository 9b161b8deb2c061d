/*
 * Turns the bytes of a script into a compact table and finds the script file of a route.
 * parseTapeScript walks the bytes twice with forEachLine, first to count the lines, then to split
 * each into three fields; the words are appended undecoded to one buffer and the flags go through
 * readFlag. An entry stores where its words end, so operator[] takes the start from the entry
 * before it. One bad line discards the whole table.
 */
#include "sound/TapeScript.h"

#include "platform/ShiftJis.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace tape {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimBlanks(QByteArrayView s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && isBlank(s[from])) ++from;
    while (to > from && isBlank(s[to - 1])) --to;
    return s.sliced(from, to - from);
}

// Splits one line into its fields; nullopt for a quote left open. Shift-JIS
// trail bytes are never '"' or ',' (both below 0x40), so bytes can be split
// before decoding.
std::optional<std::vector<QByteArray>> splitFields(QByteArrayView line)
{
    std::vector<QByteArray> fields;
    qsizetype i = 0;
    for (;;) {
        while (i < line.size() && isBlank(line[i])) ++i;
        QByteArray field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            // Each round takes the text up to the next quote. For "a""b" the first round adds a
            // and, seeing a second quote, one quote character; the next adds b and ends, giving
            // a"b.
            for (;;) {
                const qsizetype close = line.indexOf('"', i);
                if (close < 0) return std::nullopt;
                field += line.sliced(i, close - i);
                i = close + 1;
                if (i < line.size() && line[i] == '"') {
                    field += '"';
                    ++i;
                    continue;
                }
                break;
            }
            const qsizetype comma = line.indexOf(',', i);
            i = comma < 0 ? line.size() : comma;
        } else {
            const qsizetype comma = line.indexOf(',', i);
            const qsizetype end = comma < 0 ? line.size() : comma;
            field = trimBlanks(line.sliced(i, end - i)).toByteArray();
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) return fields;
        ++i; // past the comma: another field follows, perhaps an empty one
    }
}

} // namespace

std::int16_t readFlag(QByteArrayView field)
{
    const QByteArrayView digits = trimBlanks(field);
    qsizetype i = 0;
    const bool negative = !digits.isEmpty() && digits[0] == '-';
    if (!digits.isEmpty() && (digits[0] == '-' || digits[0] == '+')) ++i;
    if (i == digits.size()) return 0;
    int value = 0;
    for (; i < digits.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') return 0;
        value = value * 10 + (digits[i] - '0');
        // Checked at each digit so that a long run cannot overflow. 32768 passes here because
        // -32768 is valid; without the minus sign it is refused below.
        if (value > 32768) return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int16_t>::max()) return 0;
    return std::int16_t(value);
}

void TapeLines::clear()
{
    // Fresh objects replace the old ones because clear() on the vector would keep its capacity.
    words_ = QByteArray();
    lines_ = std::vector<Line>();
}

TapeLine TapeLines::operator[](std::size_t i) const
{
    const Line &line = lines_[i];
    const qsizetype start = i == 0 ? 0 : qsizetype(lines_[i - 1].textEnd);
    return TapeLine{sjis::decode(QByteArrayView(words_).sliced(start, qsizetype(line.textEnd) - start)), line.stepFlag,
                    line.soundFlag};
}

qsizetype TapeLines::bytesHeld() const
{
    return words_.capacity() + qsizetype(lines_.capacity() * sizeof(Line));
}

namespace {

// Calls take(line) for each line that says something, in order; stops
// early when take returns false.
template <typename Take>
void forEachLine(QByteArrayView bytes, Take &&take)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        if (trimBlanks(line).isEmpty()) continue;
        if (!take(line)) return;
    }
}

} // namespace

std::optional<TapeLines> parseTapeScript(QByteArrayView bytes)
{
    // Counted first, so that the table is allocated once at its size: every
    // line that says something has two commas, the words are the rest.
    std::size_t count = 0;
    forEachLine(bytes, [&count](QByteArrayView) { return ++count, true; });
    // Ends of words are kept in 32 bits, so longer input is refused.
    if (count == 0 || bytes.size() > qsizetype(std::numeric_limits<std::uint32_t>::max())) return std::nullopt;
    TapeLines table;
    table.lines_.reserve(count);
    // A line without its commas can make the difference negative: the lone line "a" gives 1 - 2.
    // The second pass then rejects it.
    table.words_.reserve(std::max<qsizetype>(0, bytes.size() - 2 * qsizetype(count)));
    bool readable = true;
    forEachLine(bytes, [&](QByteArrayView line) {
        const std::optional<std::vector<QByteArray>> fields = splitFields(line);
        // The assignment yields false, so it both records the failure and stops the walk.
        if (!fields || fields->size() != 3) return readable = false;
        table.words_ += (*fields)[0];
        table.lines_.push_back(
            {std::uint32_t(table.words_.size()), readFlag((*fields)[1]), readFlag((*fields)[2])});
        return true;
    });
    if (!readable) return std::nullopt;
    // Quotes, flags and line ends were counted in the reservation but not stored; their room is
    // given back.
    table.words_.squeeze();
    return table;
}

QString findTapeScript(const QString &folder, const QString &route)
{
    const QString path = folder + route + QStringLiteral("tp.csv");
    if (platform::isRegularFile(path)) return path;
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    // Sorted by name, so among several files differing in case the first in that order is taken.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return path;
}

} // namespace tape
