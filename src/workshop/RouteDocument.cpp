/*
 * Edits a route's stops and two triangular grids of numbers, with undo. An editing method filters
 * its input, works out the values before and after and pushes a command; the undo stack runs redo
 * on push, so the change itself and its signal come from the command. Cells live where row is
 * greater than column, and code given a pair of stops puts the larger index first. For output,
 * build writes the grids as CSV and passes them through the table reader and the route checks;
 * contentFromCsv reads such a table back.
 */
#include "workshop/RouteDocument.h"

#include "authoring/CsvRows.h"
#include "authoring/RouteCheck.h"
#include "authoring/RouteCsv.h"
#include "authoring/StopName.h"

#include <QRegularExpression>
#include <QUndoCommand>
#include <algorithm>

namespace workshop {
namespace {

// The names build() gives the two tables, so that it can tell their
// messages apart and take the place off them.
const QString kFaresName = QStringLiteral("fares");
const QString kSmallName = QStringLiteral("small");
// The most stops a table read from a file may list: a route holds 301, and a
// few more are kept so that the window can say so; more is not a route.
constexpr int kMaxImportStops = 1000;

// A field is quoted when it holds a comma or a quote, or has spaces at its ends that
// contentFromCsv would otherwise be handed bare. Inner quotes are doubled: A"B becomes "A""B".
QByteArray csvField(const QString &s)
{
    if (!s.contains(u',') && !s.contains(u'"') && s.trimmed() == s) return s.toUtf8();
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return (u'"' + q + u'"').toUtf8();
}

// The grid is a full square although just the part below the diagonal carries values, so a row and
// column index need no conversion.
std::vector<std::vector<int>> blankGrid(size_t n) { return std::vector<std::vector<int>>(n, std::vector<int>(n, kBlank)); }

// Both orders of a pair reach one cell: (2, 5) and (5, 2) give g[5][2]. Equal indices give the
// diagonal, which the caller has to skip.
int &at(std::vector<std::vector<int>> &g, int a, int b) { return a > b ? g[size_t(a)][size_t(b)] : g[size_t(b)][size_t(a)]; }

// The content with its stops in a new order: order[i] is the old row of the
// new row i, or -1 for a new, empty stop. Cells follow their two stops.
TableContent reorder(const TableContent &old, const std::vector<int> &order)
{
    TableContent out;
    const size_t n = order.size();
    out.stops.resize(n);
    out.fares = blankGrid(n);
    out.small = blankGrid(n);
    for (size_t i = 0; i < n; ++i) {
        if (order[i] >= 0) out.stops[i] = old.stops[size_t(order[i])];
        for (size_t j = 0; j < i; ++j) {
            // A new stop has no old cells, so its pairs stay blank.
            if (order[i] < 0 || order[j] < 0) continue;
            const int a = order[i], b = order[j];
            // A move can turn a pair round. With order {1, 0} the new cell [1][0] belongs to old
            // rows 0 and 1, and its value is still found at old [1][0].
            const size_t hi = size_t(std::max(a, b)), lo = size_t(std::min(a, b));
            out.fares[i][j] = old.fares[hi][lo];
            out.small[i][j] = old.small[hi][lo];
        }
    }
    return out;
}

} // namespace

// An empty text or a lone dash is a blank cell, while nullopt means the text cannot be read;
// callers must keep the two apart. Tickets are read with it too, so they share the range 0 to
// 32767.
std::optional<int> parseCell(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == u"-" || t == u"－" || t == u"―" || t == u"ー" || t == u"—") return kBlank;
    const std::optional<long long> v = faretable::cellNumber(t);
    if (!v || *v < 0 || *v > 32767) return std::nullopt;
    return int(*v);
}

bool Build::loadable() const
{
    // Warnings and notes do not count; an empty list of findings is loadable.
    return std::none_of(findings.begin(), findings.end(), [](const Finding &f) { return f.kind == Finding::Error; });
}

QString Build::firstError() const
{
    for (const Finding &f : findings)
        if (f.kind == Finding::Error) return f.text;
    return {};
}

// A change of cells: the values before and after.
class CellsCommand : public QUndoCommand {
public:
    // Row is the larger index, as setCells has arranged, so apply can use the pair as it stands.
    // Storing both values whole lets undo and redo assign without calculating.
    struct Change {
        int row, column, before, after;
    };
    CellsCommand(RouteDocument &doc, Grid grid, std::vector<Change> changes, const QString &what)
        : QUndoCommand(what), doc_(doc), grid_(grid), changes_(std::move(changes)) {}
    void redo() override { apply(true); }
    void undo() override { apply(false); }

private:
    void apply(bool forward)
    {
        // Writes to the grid directly: going through setCells would push another command while
        // this one runs.
        auto &g = doc_.grid(grid_);
        for (const Change &c : changes_) g[size_t(c.row)][size_t(c.column)] = forward ? c.after : c.before;
        emit doc_.cellsChanged(grid_);
    }
    RouteDocument &doc_;
    Grid grid_;
    std::vector<Change> changes_;
};

// A change of stops' own fields (name, ticket, reading).
class StopsCommand : public QUndoCommand {
public:
    struct Change {
        int row;
        Stop before, after;
    };
    StopsCommand(RouteDocument &doc, std::vector<Change> changes, const QString &what)
        : QUndoCommand(what), doc_(doc), changes_(std::move(changes)) {}
    void redo() override { apply(true); }
    void undo() override { apply(false); }

private:
    void apply(bool forward)
    {
        // The range starts out inverted so that the first change sets both ends. Changes to rows 7
        // and 2 give one signal for 2 to 7, which also covers the unchanged rows between.
        int first = doc_.stopCount(), last = -1;
        for (const Change &c : changes_) {
            doc_.content_.stops[size_t(c.row)] = forward ? c.after : c.before;
            first = std::min(first, c.row);
            last = std::max(last, c.row);
        }
        if (last >= 0) emit doc_.stopsChanged(first, last);
    }
    RouteDocument &doc_;
    std::vector<Change> changes_;
};

// Stops added, removed or moved: the whole table before and after (a route
// holds at most 301 stops, so a copy is small).
class StructureCommand : public QUndoCommand {
public:
    StructureCommand(RouteDocument &doc, TableContent before, TableContent after, const QString &what)
        : QUndoCommand(what), doc_(doc), before_(std::move(before)), after_(std::move(after)) {}
    // Uses applyContent because reset would clear the stack that is running this command.
    void redo() override { doc_.applyContent(after_); }
    void undo() override { doc_.applyContent(before_); }

private:
    RouteDocument &doc_;
    TableContent before_, after_;
};

RouteDocument::RouteDocument(QObject *parent) : QObject(parent) {}

// The upper half mirrors the lower, so either order of two stops reads the same value. Apart from
// the diagonal, both indices must be rows of the table.
int RouteDocument::cell(Grid g, int row, int column) const
{
    if (row == column) return kBlank;
    const auto &cells = grid(g);
    return row > column ? cells[size_t(row)][size_t(column)] : cells[size_t(column)][size_t(row)];
}

void RouteDocument::reset(TableContent content)
{
    const size_t n = content.stops.size();
    // A grid whose number of rows differs from the number of stops is replaced by a blank one,
    // since indexing by stop relies on that size.
    for (auto *g : {&content.fares, &content.small})
        if (g->size() != n) *g = blankGrid(n);
    // The old commands refer to rows and cells of the previous table, so they go before the new
    // content comes in.
    undo_.clear();
    applyContent(content);
    undo_.setClean();
}

void RouteDocument::applyContent(const TableContent &content)
{
    content_ = content;
    emit structureChanged();
}

// Rows outside the table and stops left as they were are dropped; when nothing remains, no undo
// step appears. All remaining changes form a single step.
void RouteDocument::pushStops(std::vector<std::pair<int, Stop>> changes, const QString &what)
{
    std::vector<StopsCommand::Change> list;
    for (auto &[row, after] : changes)
        if (row >= 0 && row < stopCount() && stop(row) != after) list.push_back({row, stop(row), std::move(after)});
    if (!list.empty()) undo_.push(new StopsCommand(*this, std::move(list), what));
}

void RouteDocument::setStopName(int row, const QString &name)
{
    // The stop is copied whole and one field altered, so the command can restore the other fields
    // along with it.
    Stop s = stop(row);
    s.name = name;
    pushStops({{row, s}}, tr("停留所名の変更"));
}

void RouteDocument::setTicket(int row, int ticket)
{
    Stop s = stop(row);
    s.ticket = ticket;
    pushStops({{row, s}}, tr("整理券番号の変更"));
}

void RouteDocument::setReading(int row, const QString &reading)
{
    Stop s = stop(row);
    s.reading = reading;
    pushStops({{row, s}}, tr("読みの変更"));
}

void RouteDocument::setTickets(const std::vector<int> &rows, int ticket)
{
    std::vector<std::pair<int, Stop>> changes;
    for (int row : rows) {
        // Checked here as well as in pushStops, because stop(row) is read before pushStops sees
        // the row.
        if (row < 0 || row >= stopCount()) continue;
        Stop s = stop(row);
        s.ticket = ticket;
        changes.emplace_back(row, s);
    }
    pushStops(std::move(changes), tr("整理券番号の変更"));
}

// Makes one undo step of a batch of edits given in any order of row and column. Edits on the
// diagonal or outside the table are passed over without stopping the others.
void RouteDocument::setCells(Grid g, const std::vector<CellEdit> &edits, const QString &what)
{
    std::vector<CellsCommand::Change> changes;
    std::vector<std::vector<int>> scratch; // the values as the edits leave them, for edits of one cell twice
    const auto &cells = grid(g);
    for (const CellEdit &e : edits) {
        if (e.row == e.column || e.row < 0 || e.column < 0 || e.row >= stopCount() || e.column >= stopCount()) continue;
        const int r = std::max(e.row, e.column), c = std::min(e.row, e.column);
        // An earlier edit of the same cell keeps its before value and takes the newer after value:
        // 100 to 200, then 300, is recorded as 100 to 300.
        const auto same = std::find_if(changes.begin(), changes.end(), [&](const auto &ch) { return ch.row == r && ch.column == c; });
        if (same != changes.end()) same->after = e.value;
        else changes.push_back({r, c, cells[size_t(r)][size_t(c)], e.value});
    }
    // Done after the merging, since two edits can cancel out: 100 to 200 and back to 100 leaves
    // nothing to undo.
    std::erase_if(changes, [](const auto &ch) { return ch.before == ch.after; });
    if (!changes.empty()) undo_.push(new CellsCommand(*this, g, std::move(changes), what));
}

// Returns an empty string on success, otherwise the message to show. Edits are gathered first and
// applied together at the end, so one unreadable cell leaves the table untouched.
QString RouteDocument::paste(Grid g, int row, int column, const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // A final line end would give an extra line with one empty cell, and an empty cell is read as
    // blank and would erase a value below the block.
    if (t.endsWith(u'\n')) t.chop(1);
    std::vector<CellEdit> edits;
    const QStringList lines = t.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        for (qsizetype j = 0; j < cells.size(); ++j) {
            const int r = row + int(i), c = column + int(j);
            // Tested before the text is read, so whatever lies on or above the diagonal, or past
            // the last stop, is ignored and cannot fail the paste.
            if (r >= stopCount() || c >= stopCount() || c >= r) continue;
            const std::optional<int> v = parseCell(cells[j]);
            if (!v)
                return tr("%1 行 %2 列目の「%3」は運賃として読めません。貼り付けませんでした。")
                    .arg(i + 1)
                    .arg(j + 1)
                    .arg(stopname::quoted(cells[j].trimmed()));
            edits.push_back({r, c, *v});
        }
    }
    setCells(g, edits, tr("貼り付け"));
    return {};
}

// The order of cells decides which value each gets. A cell on the diagonal is skipped without
// using up a step.
void RouteDocument::fillStep(Grid g, const std::vector<std::pair<int, int>> &cells, int start, int step)
{
    std::vector<CellEdit> edits;
    long long v = start;
    for (const auto &[r, c] : cells) {
        if (r == c) continue;
        // The limit applies to the written value, not to the running one: from 32700 in steps of
        // 50 the cells get 32700, 32750 and then 32767. The sum is kept in 64 bits so that it can
        // pass the limit.
        edits.push_back({r, c, int(std::clamp<long long>(v, 0, 32767))});
        v += step;
    }
    setCells(g, edits, tr("刻みで埋める"));
}

void RouteDocument::pushStructure(TableContent after, const QString &what)
{
    // An operation that changes nothing adds no undo step.
    if (after == content_) return;
    undo_.push(new StructureCommand(*this, content_, std::move(after), what));
}

void RouteDocument::insertStops(int at, int count)
{
    // A position equal to the number of stops appends. With three stops, two inserted at 1 give
    // the order 0, -1, -1, 1, 2.
    at = std::clamp(at, 0, stopCount());
    if (count <= 0) return;
    std::vector<int> order;
    for (int i = 0; i < at; ++i) order.push_back(i);
    order.insert(order.end(), size_t(count), -1);
    for (int i = at; i < stopCount(); ++i) order.push_back(i);
    pushStructure(reorder(content_, order), tr("停留所の挿入"));
}

void RouteDocument::removeStops(int at, int count)
{
    if (at < 0 || count <= 0 || at >= stopCount()) return;
    // Clipped to the stops that follow, so at + count below is at most stopCount().
    count = std::min(count, stopCount() - at);
    std::vector<int> order;
    for (int i = 0; i < stopCount(); ++i)
        if (i < at || i >= at + count) order.push_back(i);
    pushStructure(reorder(content_, order), tr("停留所の削除"));
}

void RouteDocument::moveStop(int from, int to)
{
    if (from < 0 || to < 0 || from >= stopCount() || to >= stopCount() || from == to) return;
    std::vector<int> order;
    for (int i = 0; i < stopCount(); ++i)
        if (i != from) order.push_back(i);
    // The stop has already been taken out, so to is its row in the finished table: moving 0 to 2
    // among four stops gives 1, 2, 0, 3.
    order.insert(order.begin() + to, from);
    pushStructure(reorder(content_, order), tr("停留所の移動"));
}

// Unlike reset this keeps the history, so the replacement can be undone.
void RouteDocument::replaceContent(TableContent content, const QString &what)
{
    const size_t n = content.stops.size();
    for (auto *g : {&content.fares, &content.small})
        if (g->size() != n) *g = blankGrid(n);
    pushStructure(std::move(content), what);
}

QByteArray RouteDocument::csv(Grid g, bool readOnly) const
{
    const auto &cells = grid(g);
    QByteArray out = "停留所,整理券";
    out.reserve(stopCount() * (stopCount() * 4 + 16));
    for (const Stop &s : content_.stops) out += ',' + csvField(s.name);
    out += '\n';
    for (int r = 0; r < stopCount(); ++r) {
        const Stop &s = stop(r);
        out += csvField(s.name) + ',';
        // Ticket 0 is written as an empty field, which contentFromCsv reads back as 0.
        if (s.ticket != 0) out += QByteArray::number(s.ticket);
        for (int c = 0; c < stopCount(); ++c) {
            out += ',';
            // The diagonal and the upper half are written empty. With readOnly set, so is each
            // column whose stop has ticket 0, even if its cells hold values.
            if (c < r && cells[size_t(r)][size_t(c)] != kBlank && (!readOnly || stop(c).ticket != 0))
                out += QByteArray::number(cells[size_t(r)][size_t(c)]);
        }
        out += '\n';
    }
    return out;
}

std::optional<TableContent> RouteDocument::contentFromCsv(QByteArrayView bytes, const QString &name, QString &error)
{
    const std::optional<QString> text = csvrows::decodeText(bytes);
    if (!text) {
        error = csvrows::notTextError(name);
        return std::nullopt;
    }
    // Room for the header, 1000 stops and one row more, so that the count below can recognise a
    // table that is too long.
    const csvrows::Result split = csvrows::split(*text, name, 2 + kMaxImportStops);
    if (!split.ok()) {
        error = split.error;
        return std::nullopt;
    }
    if (split.rows.empty() || !faretable::isFareTable(bytes)) {
        error = tr("%1: 運賃表ではありません。1 行目は「停留所,整理券,」のあとに停留所名を並べます。").arg(name);
        return std::nullopt;
    }
    if (split.rows.size() - 1 > size_t(kMaxImportStops)) {
        error = tr("%1: 停留所が多すぎます（%2 まで）。").arg(name).arg(kMaxImportStops);
        return std::nullopt;
    }
    const csvrows::Row &header = split.rows.front();
    const int n = int(split.rows.size()) - 1;
    TableContent out;
    out.stops.resize(size_t(n));
    out.fares = blankGrid(size_t(n));
    out.small = blankGrid(size_t(n));
    for (int r = 0; r < n; ++r) {
        const csvrows::Row &row = split.rows[size_t(r) + 1];
        Stop &s = out.stops[size_t(r)];
        s.name = row.fields.value(0).trimmed();
        const QString headerName = header.fields.value(2 + r).trimmed();
        // Cells are placed by position alone, so row r and column r must be the same stop; a
        // differing name means the numbers would land on wrong pairs.
        if (s.name != headerName) {
            error = csvrows::where(name, row.line, 1) +
                    tr("%1 ですが、1 行目の %2 列目は %3 です。行と列には同じ停留所を同じ順に並べます。")
                        .arg(stopname::quoted(s.name))
                        .arg(3 + r)
                        .arg(stopname::quoted(headerName));
            return std::nullopt;
        }
        const std::optional<int> ticket = parseCell(row.fields.value(1));
        if (!ticket) {
            error = csvrows::where(name, row.line, 2) + tr("%1 は整理券番号ではありません。").arg(stopname::quoted(row.fields.value(1)));
            return std::nullopt;
        }
        s.ticket = *ticket == kBlank ? 0 : *ticket;
        // A short row leaves its remaining cells blank, and fields beyond the last stop are not
        // looked at.
        for (int c = 0; c < n && 2 + c < row.fields.size(); ++c) {
            const std::optional<int> v = parseCell(row.fields[2 + c]);
            if (!v) {
                error = csvrows::where(name, row.line, 3 + c) + tr("%1 は運賃として読めません。").arg(stopname::quoted(row.fields[2 + c]));
                return std::nullopt;
            }
            // Comes after the reading, so unreadable text on the diagonal is still an error.
            // Skipping blanks keeps an empty lower cell from erasing a value taken from the upper
            // half.
            if (*v == kBlank || c == r) continue;
            // Rows are read downwards, so the upper cell of a pair comes first. If row 1, column 3
            // holds 200 and row 3, column 1 holds 210, then 210 replaces 200; were the latter
            // blank, 200 would stay.
            int &cell = at(out.fares, r, c);
            // The lower half first; the upper half fills what it leaves blank.
            if (c < r || cell == kBlank) cell = *v;
        }
    }
    return out;
}

// Goes by way of the CSV form, so records meet the same rules on names, tickets and numbers as a
// file does. The table name passed on is empty.
std::optional<TableContent> RouteDocument::contentFromRecords(const std::vector<hy3::Record> &records, QString &error)
{
    const faretable::Tables tables = faretable::toTable(records, QString());
    if (!tables.ok()) {
        error = tables.error;
        return std::nullopt;
    }
    std::optional<TableContent> content = contentFromCsv(tables.fares, QString(), error);
    if (!content) return std::nullopt;
    // The same reader fills the fares member whichever table it is given, so the small numbers are
    // taken from there.
    const std::optional<TableContent> small = contentFromCsv(tables.small, QString(), error);
    if (!small) return std::nullopt;
    // A small number 0 shows nothing on the board: a blank cell says the same.
    content->small = small->fares;
    for (auto &row : content->small)
        for (int &v : row)
            if (v == 0) v = kBlank;
    return content;
}

namespace {

// "fares:12:4: text" -> row 10 (line 1 is the header), "text"; "fares: text" -> route-wide.
Finding place(Finding::Kind kind, const QString &message)
{
    static const QRegularExpression where(QStringLiteral("^(fares|small):(?:(\\d+):\\d+:)? (.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = where.match(message);
    // A message without a known table name in front is kept whole and applies to the route.
    if (!m.hasMatch()) return {kind, -1, message};
    const int row = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt() - 2;
    const QString text = m.captured(1) == kSmallName ? QObject::tr("小さい数字: ") + m.captured(3) : m.captured(3);
    return {kind, row, text};
}

} // namespace

Build RouteDocument::build() const
{
    Build b;
    for (int r = 0; r < stopCount(); ++r) {
        const QString &name = stop(r).name;
        if (name.trimmed().isEmpty()) {
            b.findings.push_back({Finding::Error, r, tr("停留所名がありません。")});
        } else if (const std::optional<QString> why = stopname::problem(name.trimmed())) {
            b.findings.push_back({Finding::Error, r, *why});
        }
    }
    if (stopCount() > routecsv::kMaxSections)
        b.findings.push_back({Finding::Error, -1,
                              tr("停留所が %1 あります。運賃データに入るのは %2 停留所までです。").arg(stopCount()).arg(routecsv::kMaxSections)});
    if (stopCount() < routecheck::kMinSections)
        b.findings.push_back({Finding::Error, -1, tr("停留所は %1 つ以上必要です（始発と、その次の停留所）。").arg(routecheck::kMinSections)});
    // Stops before any table is written; the records stay empty, and the findings so far tell why.
    if (!b.loadable()) return b;

    const QByteArray fares = csv(Grid::Fares, true);
    std::optional<faretable::Source> small;
    QByteArray smallCsv;
    // The second table is passed on if at least one of its cells is filled; otherwise small stays
    // without a value.
    const bool anySmall = std::any_of(content_.small.begin(), content_.small.end(), [](const std::vector<int> &row) {
        return std::any_of(row.begin(), row.end(), [](int v) { return v != kBlank; });
    });
    if (anySmall) {
        smallCsv = csv(Grid::Small, true);
        small = faretable::Source{smallCsv, kSmallName};
    }
    faretable::Result table = faretable::fromTable({fares, kFaresName}, small, {});
    if (!table.ok()) {
        b.findings.push_back(place(Finding::Error, table.error));
        return b;
    }
    std::vector<int> lines(table.records.size());
    // Record i is given line i + 2, the line it has below the header, and place subtracts 2 again,
    // so a message about record 0 ends up on row 0.
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = int(i) + 2;
    routecheck::Findings checks = routecheck::checkRecords(table.records, kFaresName, lines);
    for (const QString &w : table.warnings) b.findings.push_back(place(Finding::Warning, w));
    for (const QString &w : checks.warnings) b.findings.push_back(place(Finding::Warning, w));
    for (const QString &n : checks.notes) b.findings.push_back(place(Finding::Note, n));
    // Moved last, because the checks above still read the records.
    b.records = std::move(table.records);
    return b;
}

} // namespace workshop
