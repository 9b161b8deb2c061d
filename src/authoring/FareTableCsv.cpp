/*
 * Converts between a square CSV fare table, with the same stops down and across, and a route's hy3
 * records. Reading turns a table into a Grid, takes the ticket of each stop, and then fills every
 * stop's record with the fares from the earlier stops that issue tickets; an optional second table
 * fills the columns after kSmallColumn the same way. Writing checks first that the records fit
 * such a table and then prints both tables. Both directions rest on one rule: a ticket's column
 * belongs to the first stop that issues it. Faults end the work with a message, while differing
 * fares within a zone only warn.
 */
#include "authoring/FareTableCsv.h"

#include "authoring/CsvRows.h"
#include "authoring/RouteCsv.h"
#include "authoring/StopName.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <limits>

namespace faretable {
namespace {

constexpr int kMaxStops = routecsv::kMaxSections;
constexpr int kLabelFields = 2; // name, ticket
// A table wider than the most stops a route holds is not a fare table.
constexpr int kMaxFields = kLabelFields + kMaxStops;

QString quoted(const QString &s) { return stopname::quoted(s); }

struct Text {
    Q_DECLARE_TR_FUNCTIONS(faretable)
};

// Dashes of several widths count as blank, so a table may mark its unused cells with them;
// cellNumber would refuse a lone dash as no number.
bool isBlankCell(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() || t == u"-" || t == u"－" || t == u"―" || t == u"ー" || t == u"—";
}

// One table read into stops and cells; both tables of a route use it.
struct Grid {
    QString file;
    QStringList stopNames;      // after joined rows are split
    // Stops and table rows are counted apart: if row 0 joins two stops and row 1 holds one, this
    // is 0, 0, 1. Whatever is indexed by stop must pass through here before it touches rows, lines
    // or tickets.
    std::vector<int> rowOfStop; // table row (0-based, header not counted) of each stop
    std::vector<int> lines;     // the line of each table row
    std::vector<QStringList> rows;
    QStringList rowNames;
    std::vector<QString> tickets; // raw ticket field per table row

    QString at(int row, int column) const { return csvrows::where(file, lines[size_t(row)], column); }
    // Column of the cell for table row r's stop in the header.
    static int cellColumn(int tableColumn) { return kLabelFields + tableColumn + 1; }
    // Table column 0 is field 3 of the line, index 2 in the list. A row shorter than the header
    // gives an empty string, which reads as a blank cell, so trailing commas may be missing.
    QString cell(int row, int tableColumn) const
    {
        const QStringList &f = rows[size_t(row)];
        const int idx = cellColumn(tableColumn) - 1;
        return idx < f.size() ? f[idx] : QString();
    }
};

std::optional<QString> checkName(const QString &name, const QString &at, QString &error)
{
    if (const std::optional<QString> why = stopname::problem(name)) {
        error = at + *why;
        return std::nullopt;
    }
    return name;
}

// The text is a view into the string given to firstLine, so that string must outlive it. The
// number is 1-based and counts the empty lines skipped before it.
struct Line {
    QStringView text;
    int number = 0;
};

// The first line that is not empty: a table's header.
Line firstLine(const QString &text)
{
    Line first;
    for (qsizetype pos = 0; pos < text.size() && first.text.isEmpty();) {
        qsizetype end = text.indexOf(u'\n', pos);
        if (end < 0) end = text.size();
        first.text = QStringView(text).sliced(pos, end - pos);
        if (first.text.endsWith(u'\r')) first.text.chop(1);
        ++first.number;
        pos = end + 1;
    }
    return first;
}

// The separator of a table saved with tabs or semicolons between its cells:
// its header line holds no comma but splits into labels and stops by it.
std::optional<QChar> otherSeparator(QStringView header)
{
    // One comma is enough to take the header as CSV. Without one, two tabs or two semicolons are
    // needed, as many as a header with two labels and one stop has.
    if (header.contains(u',')) return std::nullopt;
    for (QChar sep : {QChar(u'\t'), QChar(u';')})
        if (header.count(sep) >= kLabelFields) return sep;
    return std::nullopt;
}

bool readGrid(const Source &src, const Options &options, Grid &g, QString &error)
{
    g.file = src.name;
    const std::optional<QString> text = csvrows::decodeText(src.bytes);
    if (!text) {
        error = csvrows::notTextError(src.name);
        return false;
    }
    // Tested before splitting, because a table without commas would split into rows of a single
    // field and be refused with a message that hides the real cause.
    const Line headerLine = firstLine(*text);
    if (const std::optional<QChar> sep = otherSeparator(headerLine.text)) {
        error = csvrows::where(src.name, headerLine.number, 1) +
                (*sep == u'\t' ? Text::tr("this table seems to be separated by tabs; save it as CSV, with commas between the cells")
                               : Text::tr("this table seems to be separated by semicolons; save it as CSV, with commas between the cells"));
        return false;
    }
    csvrows::Result split = csvrows::split(*text, src.name, kMaxFields);
    if (!split.ok()) {
        error = split.error;
        return false;
    }
    if (split.rows.empty()) {
        error = src.name + Text::tr(": empty; a fare table starts with a header row of stop names");
        return false;
    }
    const csvrows::Row &header = split.rows.front();
    QStringList headerNames;
    for (qsizetype i = kLabelFields; i < header.fields.size(); ++i) headerNames << header.fields[i].trimmed();
    while (!headerNames.isEmpty() && headerNames.back().isEmpty()) headerNames.removeLast();
    // The table must be square: with the header taken off, as many rows as the header has names.
    // Empty names at the header's end are already dropped, so trailing commas there do no harm.
    const int tableStops = int(split.rows.size()) - 1;
    if (headerNames.size() != tableStops) {
        error = csvrows::where(src.name, header.line, 1) +
                Text::tr("the header names %1 stops but %2 rows follow; the header is 停留所,整理券, then each stop's name")
                    .arg(headerNames.size()).arg(tableStops);
        return false;
    }
    for (int r = 0; r < tableStops; ++r) {
        const csvrows::Row &row = split.rows[size_t(r) + 1];
        // The reader gives every row at least one field, so fields[0] exists; the ticket field may
        // be missing and is tested for below.
        const QString name = row.fields[0].trimmed();
        const QString at = csvrows::where(src.name, row.line, 1);
        if (name != headerNames[r]) {
            error = at + Text::tr("%1 but column %2 of the header says %3; rows and columns list the same stops in the same order")
                             .arg(quoted(name), QString::number(Grid::cellColumn(r)), quoted(headerNames[r]));
            return false;
        }
        // Extra fields are accepted while they are blank. With 3 stops the cells are fields 3 to
        // 5, so text in field 6 or later is refused.
        for (qsizetype i = kLabelFields + tableStops; i < row.fields.size(); ++i)
            if (!row.fields[i].trimmed().isEmpty()) {
                error = csvrows::where(src.name, row.line, int(i) + 1) +
                        Text::tr("a cell beyond the last stop's column %1").arg(Grid::cellColumn(tableStops - 1));
                return false;
            }
        // Splitting comes after the comparison with the header, which holds the joined name as
        // well. Each part becomes a stop of its own, and all parts point to the same table row r.
        const QStringList parts = options.joinedBy.isEmpty() ? QStringList{name} : name.split(options.joinedBy);
        for (const QString &partRaw : parts) {
            const std::optional<QString> part = checkName(partRaw.trimmed(), at, error);
            if (!part) return false;
            g.stopNames << *part;
            g.rowOfStop.push_back(r);
        }
        g.lines.push_back(row.line);
        g.rowNames << name;
        g.tickets.push_back(row.fields.size() > 1 ? row.fields[1] : QString());
        g.rows.push_back(row.fields);
    }
    // Counted again after splitting: the limit on fields bounds the table's columns, but joined
    // rows can still yield more stops than columns.
    if (g.stopNames.size() > kMaxStops) {
        error = src.name + Text::tr(": %1 stops; a route holds at most %2").arg(g.stopNames.size()).arg(kMaxStops);
        return false;
    }
    return true;
}

// The value of one cell: nothing when blank, or an error beyond [0, max].
bool cellValue(const Grid &g, int row, int column, int max, const QString &what, std::optional<int> &value, QString &error)
{
    const QString raw = g.cell(row, column);
    value.reset();
    // Blank is a success without a value; whether a missing value is a fault is left to the
    // caller.
    if (isBlankCell(raw)) return true;
    const std::optional<long long> v = cellNumber(raw);
    // The place is written out only for a refusal: a long route reads
    // tens of thousands of cells.
    const auto at = [&] { return g.at(row, Grid::cellColumn(column)); };
    if (!v) {
        error = at() + Text::tr("%1 is not a whole number of yen").arg(quoted(raw));
        return false;
    }
    // Numbers of more than 12 digits arrive as the largest long long and are refused here too.
    // What passes lies in 0..max, so the cast to int loses nothing.
    if (*v < 0 || *v > max) {
        error = at() + Text::tr("%1 is outside 0..%2%3").arg(quoted(raw)).arg(max).arg(what);
        return false;
    }
    value = int(*v);
    return true;
}

// Both are 0-based table positions as Grid::cell takes them; messages need cellColumn to turn the
// column into a field number.
struct CellAt {
    int row, column;
};

// The value between two stops from either half of the table (the row's own
// cell for stops that share a row); where it was read, for messages.
bool between(const Grid &g, int stopA, int stopB, int max, const QString &what, std::optional<int> &value, CellAt &from,
             QString &error)
{
    // For stops in rows 1 and 4 this reads the cell in row 1, column 4 and the one in row 4,
    // column 1. Either may be blank, and if both are filled they must agree. A missing value is
    // reported at row 4, column 1.
    const int ra = g.rowOfStop[size_t(stopA)], rb = g.rowOfStop[size_t(stopB)];
    from = {std::max(ra, rb), std::min(ra, rb)}; // the lower half names a missing cell
    if (!cellValue(g, ra, rb, max, what, value, error)) return false;
    // Stops joined in one row meet in its diagonal cell, so there is no second half to compare.
    if (ra == rb) return true;
    std::optional<int> other;
    if (!cellValue(g, rb, ra, max, what, other, error)) return false;
    if (value && other && *value != *other) {
        error = g.at(rb, Grid::cellColumn(ra)) +
                Text::tr("%1 between %2 and %3, but %4 on line %5, column %6; fill one half of the table or make both agree")
                    .arg(QString::number(*other), quoted(g.stopNames[stopA]), quoted(g.stopNames[stopB]), QString::number(*value),
                         QString::number(g.lines[size_t(ra)]), QString::number(Grid::cellColumn(rb)));
        return false;
    }
    if (!value) value = other;
    return true;
}

bool readTickets(const Grid &g, std::vector<int> &ticketOfStop, QString &error)
{
    // Appends one ticket per stop, so the vector must come in empty. Stops that share a row all
    // get that row's ticket, and an empty field gives 0, no ticket issued.
    for (size_t s = 0; s < size_t(g.stopNames.size()); ++s) {
        const int row = g.rowOfStop[s];
        const QString raw = g.tickets[size_t(row)];
        const QString at = g.at(row, 2);
        int t = 0;
        if (!raw.trimmed().isEmpty()) {
            const std::optional<long long> v = cellNumber(raw);
            if (!v || *v < 0) {
                error = at + Text::tr("%1 is not a ticket number; leave it empty (or 0) where no new ticket is issued").arg(quoted(raw));
                return false;
            }
            // The bound also protects fromTable, which uses the ticket as an index into vectors of
            // kTickets + 1 entries.
            if (*v > kTickets) {
                error = at + Text::tr("ticket number %1: the board has %2 fare cells, ticket numbers 1–%2").arg(raw.trimmed()).arg(kTickets);
                return false;
            }
            t = int(*v);
        }
        ticketOfStop.push_back(t);
    }
    return true;
}

} // namespace

// Reads a cell as people type amounts: ￥1,200円 loses the 円, then the yen sign, then the comma, and
// gives 1200. Full-width digits and commas count like the plain ones, and a sign is taken only
// right after the yen sign or at the start. Nothing is returned for text that is not a whole
// number, including an empty cell.
std::optional<long long> cellNumber(const QString &cell)
{
    QString s = cell.trimmed();
    if (s.endsWith(u'円')) s = s.chopped(1).trimmed();
    // The backslash is accepted because its Shift-JIS byte is shown as a yen sign on Japanese
    // systems.
    if (s.startsWith(u'¥') || s.startsWith(u'￥') || s.startsWith(u'\\')) s = s.sliced(1).trimmed();
    QString digits;
    qsizetype groupStart = -1; // where the digits after the last comma begin
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'０' && c <= u'９') digits += QChar(u'0' + (c - u'０'));
        else if (c >= u'0' && c <= u'9') digits += s[i];
        else if ((c == u'-' || c == u'+') && i == 0) digits += s[i];
        else if (c == u',' || c == u'，') {
            // 1,000 groups by three digits; anything else is not a number.
            const qsizetype lead = digits.size() - (digits.startsWith(u'-') || digits.startsWith(u'+') ? 1 : 0);
            // digits holds no commas, so group lengths come from its size. The first group has 1
            // to 3 digits and each later one exactly 3: in 12,34,567 the second comma finds a
            // group of 2 and refuses.
            if (groupStart < 0 ? lead < 1 || lead > 3 : digits.size() - groupStart != 3) return std::nullopt;
            groupStart = digits.size();
        } else {
            return std::nullopt;
        }
    }
    // No comma follows the last group, so it is measured here: 1,20 fails, 1,200 passes.
    if (groupStart >= 0 && digits.size() - groupStart != 3) return std::nullopt;
    const qsizetype signs = digits.startsWith(u'-') || digits.startsWith(u'+') ? 1 : 0;
    if (digits.size() == signs) return std::nullopt;
    // Too long for a fare but still a number, so callers can report it as out of range instead of
    // unreadable. It also keeps toLongLong from overflowing.
    if (digits.size() - signs > 12) return std::numeric_limits<long long>::max();
    return digits.toLongLong();
}

// Judges by the header line alone: more than two fields, a second one that is not a number, and at
// least one later field that is a name. 停留所,整理券,A passes; A,5,180 does not, as its second field is
// a number. Tables with tabs or semicolons pass too, so that readGrid can say what is wrong with
// them.
bool isFareTable(QByteArrayView bytes)
{
    const std::optional<QString> text = csvrows::decodeText(bytes);
    if (!text) return false;
    const QStringView header = firstLine(*text).text;
    const QChar sep = otherSeparator(header).value_or(u',');
    const auto unquoted = [](QStringView f) {
        f = f.trimmed();
        return f.size() >= 2 && f.startsWith(u'"') && f.endsWith(u'"') ? f.sliced(1, f.size() - 2) : f;
    };
    const auto isName = [&](QStringView f) { return !unquoted(f).isEmpty() && !cellNumber(unquoted(f).toString()); };
    const QList<QStringView> fields = header.split(sep);
    // The second label may be left empty; a route CSV's ticket may not.
    if (fields.size() <= kLabelFields || cellNumber(unquoted(fields[1]).toString())) return false;
    return std::any_of(fields.begin() + kLabelFields, fields.end(), isName);
}

// The first fault sets error and ends the work. Records finished before it stay in the result, so
// error has to be looked at before records.
Result fromTable(const Source &fares, const std::optional<Source> &small, const Options &options)
{
    Result res;
    Grid g;
    if (!readGrid(fares, options, g, res.error)) return res;
    std::vector<int> ticketOfStop;
    if (!readTickets(g, ticketOfStop, res.error)) return res;

    Grid sg;
    if (small) {
        if (!readGrid(*small, options, sg, res.error)) return res;
        // Compared after joined rows are split, so one table may join stops that the other lists
        // in separate rows; each Grid keeps its own rowOfStop for that.
        if (sg.stopNames != g.stopNames) {
            res.error = small->name + Text::tr(": lists other stops than %1; both tables list the same stops in the same order").arg(fares.name);
            return res;
        }
        std::vector<int> smallTickets;
        if (!readTickets(sg, smallTickets, res.error)) return res;
        // The second table may leave tickets out, but one it does give must match the fare
        // table's, whose tickets are the ones used.
        for (size_t s = 0; s < smallTickets.size(); ++s)
            if (smallTickets[s] != 0 && smallTickets[s] != ticketOfStop[s]) {
                res.error = sg.at(sg.rowOfStop[s], 2) +
                            Text::tr("ticket %1, but %2 gives %3 ticket %4")
                                .arg(QString::number(smallTickets[s]), fares.name, quoted(g.stopNames[qsizetype(s)]),
                                     QString::number(ticketOfStop[s]));
                return res;
            }
    }

    const int stops = int(g.stopNames.size());
    // Indexed by ticket number, with entry 0 unused; -1 means no stop issues the ticket.
    std::vector<int> issuedAt(kTickets + 1, -1);
    // The stops of each ticket in running order: more than one is a fare zone.
    std::vector<std::vector<int>> issuers(kTickets + 1);
    for (int s = 0; s < stops; ++s) {
        const int t = ticketOfStop[size_t(s)];
        if (t > 0 && issuedAt[size_t(t)] < 0) issuedAt[size_t(t)] = s;
        if (t > 0) issuers[size_t(t)].push_back(s);
    }
    std::vector<bool> zoneWarned(kTickets + 1, false);
    // If A issues ticket 1, B none and C ticket 2, the record of C gets 2 in column 0 and the fare
    // from A to C in column 1. Column 2 stays as it was, because a ticket has a fare only at stops
    // after the one that first issues it.
    for (int k = 0; k < stops; ++k) {
        hy3::Record rec;
        rec.name = g.stopNames[k];
        rec.col[0] = std::int16_t(ticketOfStop[size_t(k)]);
        for (int t = 1; t <= kTickets; ++t) {
            const int from = issuedAt[size_t(t)];
            if (from < 0 || from >= k) continue;
            std::optional<int> fare;
            CellAt cell{};
            // The limit is the largest 16-bit value, so the cast into the record keeps the fare
            // whole.
            if (!between(g, from, k, std::numeric_limits<std::int16_t>::max(), QString(), fare, cell, res.error)) return res;
            // A 0 is a fare, a blank is not. This also holds for two stops joined in one row: if
            // the first issues a ticket, the diagonal cell must be filled.
            if (!fare) {
                res.error = g.at(cell.row, Grid::cellColumn(cell.column)) +
                            Text::tr("no fare from %1 (ticket %2) to %3").arg(quoted(g.stopNames[from]), QString::number(t), quoted(rec.name));
                return res;
            }
            rec.col[size_t(t)] = std::int16_t(*fare);
            // A fare zone's later stops should ask the same fare as its first.
            for (const int z : issuers[size_t(t)]) {
                // issuers lists stops in running order, so the first one at or after k ends the
                // search. One warning per ticket is enough, however many later stops differ.
                if (z >= k || zoneWarned[size_t(t)]) break;
                // Passes over the first issuer itself and stops sharing its row, which would read
                // the same cells. With ticket 3 issued at stops 2 and 4, stop 6 has its fare from
                // 4 compared with its fare from 2.
                if (z <= from || g.rowOfStop[size_t(z)] == g.rowOfStop[size_t(from)]) continue;
                std::optional<int> zoneFare;
                CellAt zoneCell{};
                if (!between(g, z, k, std::numeric_limits<std::int16_t>::max(), QString(), zoneFare, zoneCell, res.error)) return res;
                // A blank zone cell is no difference, and a differing one leaves the record with
                // the first issuer's fare.
                if (zoneFare && *zoneFare != *fare) {
                    res.warnings << g.at(zoneCell.row, Grid::cellColumn(zoneCell.column)) +
                                        Text::tr("ticket %1 is issued at %2 and %3, whose fares to %4 differ (%5, %6); the board shows %5")
                                            .arg(QString::number(t), quoted(g.stopNames[from]), quoted(g.stopNames[z]),
                                                 quoted(rec.name), QString::number(*fare), QString::number(*zoneFare));
                    zoneWarned[size_t(t)] = true;
                }
            }
            if (small) {
                std::optional<int> v;
                if (!between(sg, from, k, kSmallMax, Text::tr(", what the two small digit cells can show"), v, cell, res.error))
                    return res;
                // Unlike a fare, a blank here is accepted and stored as 0.
                rec.col[size_t(kSmallColumn + t)] = std::int16_t(v.value_or(0));
            }
        }
        res.records.push_back(std::move(rec));
    }
    return res;
}

namespace {

// A name with a comma or a quote is quoted and its quotes are doubled, the form csvrows::Reader
// undoes.
QByteArray csvField(const QString &s)
{
    if (!s.contains(u',') && !s.contains(u'"')) return s.toUtf8();
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return (u'"' + q + u'"').toUtf8();
}

} // namespace

// Works in two passes: the first checks that every value has a place in a triangular table and
// finds each ticket's first issuer, the second prints. A refusal therefore leaves both tables
// empty.
Tables toTable(const std::vector<hy3::Record> &records, const QString &fileName)
{
    Tables out;
    const auto at = [&](size_t k, int column) {
        return fileName + Text::tr(": section %1 (%2), column %3: ").arg(QString::number(k + 1), quoted(records[k].name), QString::number(column));
    };
    std::vector<int> issuedAt(kTickets + 1, -1);
    std::vector<int> firstIssuer(records.size(), 0); // the ticket a stop is the first to issue
    for (size_t k = 0; k < records.size(); ++k) {
        const hy3::Record &r = records[k];
        // Also keeps the ticket within the bounds of issuedAt, which it indexes below.
        if (r.col[0] < 0 || r.col[0] > kTickets) {
            out.error = at(k, 0) + Text::tr("ticket %1; a fare table has ticket numbers 1–%2 only").arg(r.col[0]).arg(kTickets);
            return out;
        }
        for (size_t c = 1; c < r.col.size(); ++c) {
            const int v = r.col[c];
            // Zeros are skipped, so unused columns may hold them freely; only other values need a
            // place and an earlier issuer.
            if (v == 0) continue;
            const bool fareCell = c <= size_t(kTickets);
            const bool smallCell = c > size_t(kSmallColumn) && c <= size_t(kSmallColumn + kTickets);
            if (!fareCell && !smallCell) {
                out.error = at(k, int(c)) + Text::tr("%1; a fare table has no place for this column").arg(v);
                return out;
            }
            // Both kinds of column lead back to the ticket: column 3 and column kSmallColumn + 3
            // both belong to ticket 3.
            const int t = int(fareCell ? c : c - kSmallColumn);
            if (issuedAt[size_t(t)] < 0) {
                out.error = at(k, int(c)) + Text::tr("%1 for ticket %2, which no stop before this one issues; not a triangular table")
                                                .arg(v).arg(t);
                return out;
            }
            if (smallCell) out.hasSmall = true;
        }
        // Noted after the record's own cells are checked, so a stop with a value for the ticket it
        // is the first to issue is refused. Later stops issuing the same ticket keep 0 in
        // firstIssuer.
        const int t = r.col[0];
        if (t > 0 && issuedAt[size_t(t)] < 0) {
            issuedAt[size_t(t)] = int(k);
            firstIssuer[k] = t;
        }
    }
    // Both tables are written in any case; hasSmall tells whether the second one holds a value
    // other than 0.
    for (int part = 0; part < 2; ++part) {
        QByteArray &csv = part == 0 ? out.fares : out.small;
        const size_t firstColumn = part == 0 ? 0 : size_t(kSmallColumn);
        csv += "停留所,整理券";
        for (const hy3::Record &r : records) csv += ',' + csvField(r.name);
        csv += '\n';
        for (size_t k = 0; k < records.size(); ++k) {
            const hy3::Record &r = records[k];
            csv += csvField(r.name) + ',';
            if (r.col[0] > 0) csv += QByteArray::number(r.col[0]);
            // Each stop adds its comma even without a value, so all lines have the same number of
            // fields. With A issuing ticket 1, B none and C ticket 2, and 180 from A to C, C's
            // line is C,2,180,, and the upper half stays blank. fromTable accepts that, as one
            // filled half is enough.
            for (size_t i = 0; i < records.size(); ++i) {
                csv += ',';
                if (i < k && firstIssuer[i] > 0) csv += QByteArray::number(r.col[firstColumn + size_t(firstIssuer[i])]);
            }
            csv += '\n';
        }
    }
    return out;
}

} // namespace faretable
