/*
 * Turns a route's records or CSV rows into warnings and notes for a person, without changing or
 * refusing anything itself. checkRecords judges values: stop count, ticket order, falling fares,
 * small numbers and name width; checkRows judges the shape of the text, which the values no longer
 * show. The public functions feed these two: a fare table puts its own warnings first, and a
 * refused CSV is split again from its bytes, since its parse leaves no rows behind. Positions come
 * from place, which needs the line list in the same order as the records.
 */
#include "authoring/RouteCheck.h"

#include "authoring/CsvRows.h"
#include "authoring/FareTableCsv.h"
#include "authoring/RouteCsv.h"
#include "platform/ChimeiLayout.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

namespace routecheck {
namespace {

// Gives the free functions here a tr() with a translation context, as they have no QObject class.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(routecheck)
};

// "file:line:column: " for a CSV, "file: section k, column c: " for a fare file.
QString place(const QString &file, const std::vector<int> &lines, size_t section, int csvColumn, int fileColumn)
{
    // With a line list the finding points into the CSV. Without one it counts sections from 1, so
    // index 0 shows as section 1, and only then is fileColumn used.
    if (section < lines.size()) return csvrows::where(file, lines[section], csvColumn);
    return file + Text::tr(": section %1, column %2: ").arg(section + 1).arg(fileColumn);
}

// A field that another separator joined: split by it, it gives at least two
// integers (a name that holds a "、" gives none).
bool looksSplitBy(const QString &field, QChar sep)
{
    if (!field.contains(sep)) return false;
    // Only whether a piece converts matters, not its value: "A;1;230" gives two integers and
    // passes, "市役所、東口" gives none.
    int integers = 0;
    for (const QString &piece : field.split(sep)) {
        const QString p = piece.trimmed();
        bool ok = false;
        p.toInt(&ok);
        if (ok) ++integers;
    }
    return integers >= 2;
}

// The findings on rows; without fieldCounts only another separator is
// looked for.
Findings checkRows(const std::vector<csvrows::Row> &rows, const QString &fileName, bool fieldCounts)
{
    Findings f;
    // A line shorter than most lines is a slip; lines that all differ (a
    // hand-typed route that leaves trailing zeros out) are not.
    std::map<qsizetype, int> lengths;
    for (const csvrows::Row &row : rows) ++lengths[row.fields.size()];
    qsizetype most = 0;
    int mostLines = 0;
    for (const auto &[length, count] : lengths)
        if (count > mostLines) {
            most = length;
            mostLines = count;
        }
    // A length counts as the usual one only when more than half of the lines have it: 6 of 10
    // lines with 152 fields keep most at 152, 5 of 10 set it to 0, and no line is shorter than 0.
    // This settles ties too, as two equally common lengths cannot both pass half.
    if (2 * size_t(mostLines) <= rows.size()) most = 0;
    // One separator warning stands for the whole file. The flag ends the search through fields,
    // while the field count check still runs on later rows.
    bool separatorWarned = false;
    for (const csvrows::Row &row : rows) {
        for (qsizetype i = 0; i < row.fields.size() && !separatorWarned; ++i) {
            const QString &field = row.fields[i];
            for (QChar sep : {QChar(u';'), QChar(u'\t'), QChar(u'、'), QChar(u'，')}) {
                if (!looksSplitBy(field, sep)) continue;
                const QString shown = sep == u'\t' ? Text::tr("a tab") : u'"' + QString(sep) + u'"';
                f.warnings << csvrows::where(fileName, row.line, int(i) + 1) +
                                  Text::tr("this field holds %1; if the file was saved with %1 between fields, save it with commas").arg(shown);
                separatorWarned = true;
                break;
            }
        }
        // The column given is the last field the line has, after which the missing ones would
        // follow.
        if (fieldCounts && row.fields.size() < most)
            f.warnings << csvrows::where(fileName, row.line, int(row.fields.size())) +
                              Text::tr("%1 fields where most lines have %2; the missing columns read as 0").arg(row.fields.size()).arg(most);
    }
    return f;
}

} // namespace

Findings checkRecords(const std::vector<hy3::Record> &records, const QString &fileName, const std::vector<int> &lines)
{
    Findings f;
    if (records.size() < size_t(kMinSections))
        f.warnings << fileName + (records.size() == 1 ? Text::tr(": 1 stop; the simulator needs at least %1, a first section and one after it, and refuses this route").arg(kMinSections)
                                                      : Text::tr(": %1 stops; the simulator needs at least %2, a first section and one after it, and refuses this route").arg(records.size()).arg(kMinSections));
    // Each ticket is held against the highest so far, not against the stop before: with 1, 3, 2, 2
    // both stops with 2 are reported against 3. Equal numbers pass, as in a fare zone, and so does
    // 0, which issues no ticket.
    int highestTicket = 0;
    size_t highestAt = 0;
    // Indexed by ticket number, so slot 0 stays unused. A ticket gets at most one warning of each
    // kind, or a bad column would repeat at stop after stop.
    std::vector<bool> fallWarned(faretable::kTickets + 1, false), smallWarned(faretable::kTickets + 1, false);
    for (size_t k = 0; k < records.size(); ++k) {
        const hy3::Record &r = records[k];
        const int ticket = r.col[0];
        if (ticket > 0 && ticket < highestTicket)
            f.warnings << place(fileName, lines, k, 2, 0) +
                              Text::tr("ticket %1 after ticket %2 at \"%3\"; ticket numbers go backwards").arg(ticket).arg(highestTicket).arg(records[highestAt].name);
        if (ticket > highestTicket) {
            highestTicket = ticket;
            highestAt = k;
        }
        for (int t = 1; t <= faretable::kTickets; ++t) {
            const int fare = r.col[size_t(t)];
            const int before = k > 0 ? records[k - 1].col[size_t(t)] : 0;
            // A fare of 0 means the ticket is not issued yet, so 200 then 0 is no fall, while 200
            // then 180 is. The CSV column is 2 + t because name and ticket come first.
            if (!fallWarned[size_t(t)] && fare > 0 && before > fare) {
                f.warnings << place(fileName, lines, k, 2 + t, t) +
                                  Text::tr("the fare of ticket %1 falls from %2 at \"%3\" to %4 here").arg(QString::number(t), QString::number(before), records[k - 1].name, QString::number(fare));
                fallWarned[size_t(t)] = true;
            }
            const int c = faretable::kSmallColumn + t;
            const int small = r.col[size_t(c)];
            if (!smallWarned[size_t(t)] && (small < 0 || small > faretable::kSmallMax)) {
                f.warnings << place(fileName, lines, k, 2 + c, c) +
                                  Text::tr("small number %1 above ticket %2: two digit cells show 0..%3 only").arg(small).arg(t).arg(faretable::kSmallMax);
                smallWarned[size_t(t)] = true;
            }
        }
        const int cells = layoutChimei(r.name, 2).cells;
        if (cells >= kScrollingCells)
            f.notes << place(fileName, lines, k, 1, 0) +
                           Text::tr("\"%1\" is %2 cells wide and scrolls on the board (up to %3 stand still)").arg(r.name, QString::number(cells), QString::number(kScrollingCells - 1));
    }
    return f;
}

Findings checkFareTable(const faretable::Result &table, const QString &fileName)
{
    Findings f;
    f.warnings = table.warnings;
    // A fare table result carries no line for each record, so the empty list makes these findings
    // name sections by number.
    f.append(checkRecords(table.records, fileName, {}));
    return f;
}

Findings checkRouteCsvRows(const std::vector<csvrows::Row> &rows, const QString &fileName)
{
    return checkRows(rows, fileName, true);
}

Findings checkRefusedRouteCsv(QByteArrayView bytes, const QString &fileName)
{
    const std::optional<QString> text = csvrows::decodeText(bytes);
    if (!text) return {};
    // One field more than a route line holds, so that such a line is looked into too.
    const csvrows::Result split = csvrows::split(*text, fileName, routecsv::kFields + 1);
    // Field counts mean little when the separator itself is in doubt, so only the separator search
    // runs.
    return checkRows(split.rows, fileName, false);
}

// Entry i is the line of row i, so the rows must be in step with the records, as routecsv::parse
// returns them.
std::vector<int> linesOf(const std::vector<csvrows::Row> &rows)
{
    std::vector<int> lines;
    lines.reserve(rows.size());
    for (const csvrows::Row &row : rows) lines.push_back(row.line);
    return lines;
}

} // namespace routecheck
