/*
 * Reads a route CSV into records and writes records back as CSV. parse decodes the bytes, takes
 * rows one at a time from the shared reader and lets toRecord turn each into a record; the first
 * refusal, its own or the reader's, ends the run and is the only one reported. A successful parse
 * returns records and rows in step, index by index; a failed one returns neither.
 */
#include "authoring/RouteCsv.h"

#include "authoring/StopName.h"

#include <QCoreApplication>
#include <limits>
#include <optional>

namespace routecsv {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(routecsv)
};

QString quoteForMessage(const QString &s) { return stopname::quoted(s); }

// Strict integer: optional sign and decimal digits, blanks around allowed.
// Digits beyond what a 64-bit value holds are still an integer, one out of
// any range (kOutOfRange).
constexpr long long kOutOfRange = std::numeric_limits<long long>::max();

// The characters are checked by hand so that overflow can be told from text that is no number: an
// empty cell and "-" give nothing, " +12 " gives 12, a 30-digit number gives kOutOfRange.
std::optional<long long> toInteger(const QString &raw)
{
    const QString s = raw.trimmed();
    qsizetype i = 0;
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) ++i;
    if (i == s.size()) return std::nullopt;
    for (qsizetype j = i; j < s.size(); ++j)
        if (s[j] < u'0' || s[j] > u'9') return std::nullopt;
    // After the digit check a failed conversion can only be overflow. A huge negative number
    // becomes the largest value too, which the caller's range check refuses just the same.
    bool ok = false;
    const long long v = s.toLongLong(&ok);
    return ok ? v : kOutOfRange;
}

// The record of one row, or the refusal of its first bad field.
std::optional<QString> toRecord(const csvrows::Row &row, const QString &fileName, hy3::Record &rec)
{
    const auto at = [&](int field) { return csvrows::where(fileName, row.line, field); };
    const QString &name = row.fields[0];
    // An empty name is a stop the route CSV may hold (a test route's).
    if (const std::optional<QString> why = name.isEmpty() ? std::nullopt : stopname::problem(name)) return at(1) + *why;
    if (row.fields.size() < 2) return at(2) + Text::tr("the ticket number is missing; a line is name,ticket,c1,…,c150");
    rec.name = name;
    // An empty cell between commas is refused as no integer, while columns the line leaves off are
    // not visited and keep what the fresh record holds.
    for (qsizetype i = 1; i < row.fields.size(); ++i) {
        const int field = int(i) + 1;
        const std::optional<long long> v = toInteger(row.fields[i]);
        if (!v) return at(field) + Text::tr("%1 is not an integer").arg(quoteForMessage(row.fields[i]));
        if (*v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max())
            return at(field) + Text::tr("%1 is outside -32768..32767").arg(quoteForMessage(row.fields[i]));
        // Field 0 is the name, so field 1, the ticket, goes to col[0] and field 151 to col[150].
        // The reader's limit of kFields bounds the index.
        rec.col[size_t(i) - 1] = std::int16_t(*v);
    }
    return std::nullopt;
}

} // namespace

ParseResult parse(QByteArrayView bytes, const QString &fileName)
{
    ParseResult res;
    const std::optional<QString> text = csvrows::decodeText(bytes);
    if (!text) {
        res.error = csvrows::notTextError(fileName);
        return res;
    }
    csvrows::Reader reader(*text, fileName, kFields,
                           Text::tr("more than %1 fields; a line is name,ticket,c1,…,c150").arg(kFields));
    csvrows::Row row;
    while (reader.next(row)) {
        if (int(res.records.size()) == kMaxSections) {
            res.error = csvrows::where(fileName, row.line, 1) +
                        Text::tr("more than %1 sections; a route holds at most %1").arg(kMaxSections);
            break;
        }
        hy3::Record rec;
        if (const std::optional<QString> error = toRecord(row, fileName, rec)) {
            res.error = *error;
            break;
        }
        res.records.push_back(std::move(rec));
        res.rows.push_back(std::move(row));
    }
    // The loop also ends when the reader refuses the text, so its error is asked for here, unless
    // a row was refused first.
    if (res.error.isEmpty()) res.error = reader.error();
    if (!res.ok()) {
        res.records.clear();
        res.rows.clear();
    }
    return res;
}

QByteArray format(const std::vector<hy3::Record> &records)
{
    QByteArray out;
    out.reserve(qsizetype(records.size()) * 700);
    for (const hy3::Record &rec : records) {
        QString name = rec.name;
        if (name.contains(u',') || name.contains(u'"') || name.contains(u'\n') || name.contains(u'\r')) {
            // Inner quotes are doubled before the outer pair is added, or that pair would be
            // doubled too: A"B,C becomes "A""B,C".
            name.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            name = u'"' + name + u'"';
        }
        out += name.toUtf8();
        for (std::int16_t v : rec.col) {
            out += ',';
            out += QByteArray::number(v);
        }
        out += '\n';
    }
    return out;
}

} // namespace routecsv
