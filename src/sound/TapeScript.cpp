#include "sound/TapeScript.h"

#include "platform/ShiftJis.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>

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
        if (value > 32768) return 0;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int16_t>::max()) return 0;
    return std::int16_t(value);
}

std::optional<std::vector<TapeLine>> parseTapeScript(QByteArrayView bytes)
{
    std::vector<TapeLine> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        start = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        if (trimBlanks(line).isEmpty()) continue;
        const std::optional<std::vector<QByteArray>> fields = splitFields(line);
        if (!fields || fields->size() != 3) return std::nullopt;
        lines.push_back(TapeLine{sjis::decode((*fields)[0]), readFlag((*fields)[1]), readFlag((*fields)[2])});
    }
    if (lines.empty()) return std::nullopt;
    return lines;
}

QString findTapeScript(const QString &folder, const QString &route)
{
    const QString path = folder + route + QStringLiteral("tp.csv");
    if (platform::isRegularFile(path)) return path;
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(name);
    return path;
}

} // namespace tape
