#pragma once
// A route being edited as a fare table (運賃表): the stops in running order,
// each with the ticket number it issues and a reading for the speech, and two
// triangles of cells, the fares and the small numbers, where the cell of row
// r and column c (c < r) holds the value between stop c and stop r.
//
// Every change goes through the undo stack, one step per user action (a
// typed cell, a pasted block, an inserted stop). The route the simulator
// would load comes from this table by the fare tools' own rule
// (faretable::fromTable on the table's CSV), so what the window shows, what
// it saves and what `hy3 from-table` makes of an exported table are one.
#include "authoring/FareTableCsv.h"
#include "route/Hy3File.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>
#include <vector>

namespace workshop {

enum class Grid { Fares, Small };

struct Stop {
    QString name;
    int ticket = 0;  // 0: no new ticket here
    QString reading; // how the speech says the name; empty: as MeCab reads it
    bool operator==(const Stop &) const = default;
};

// A blank cell: no fare between the two stops.
inline constexpr int kBlank = -1;

struct TableContent {
    std::vector<Stop> stops;
    // rows x rows each; only cells below the diagonal are used.
    std::vector<std::vector<int>> fares, small;
    bool operator==(const TableContent &) const = default;
};

struct CellEdit {
    int row, column, value;
};

// One finding of the checks, on the stop (row, 0-based) it concerns, or -1
// for the route as a whole.
struct Finding {
    enum Kind { Error, Warning, Note };
    Kind kind;
    int row;
    QString text;
};

// What the simulator would load, and what stands in its way.
struct Build {
    std::vector<hy3::Record> records; // empty while there is an error
    std::vector<Finding> findings;
    bool loadable() const;
    // The first error's text, or empty.
    QString firstError() const;
};

// The value a cell of a table means ("180", "180円", "１８０", "" for blank);
// nothing when it is not a fare.
std::optional<int> parseCell(const QString &text);

class RouteDocument : public QObject {
    Q_OBJECT
public:
    explicit RouteDocument(QObject *parent = nullptr);

    int stopCount() const { return int(content_.stops.size()); }
    const Stop &stop(int row) const { return content_.stops[size_t(row)]; }
    const TableContent &content() const { return content_; }
    // The cell of the triangle: (row, column) and (column, row) are the same
    // cell; the diagonal is always blank.
    int cell(Grid grid, int row, int column) const;

    // A new content, as loaded: the undo history starts afresh.
    void reset(TableContent content);

    // Edits, each one step of the undo stack.
    void setStopName(int row, const QString &name);
    void setTicket(int row, int ticket);
    void setReading(int row, const QString &reading);
    // One ticket number on several stops: a fare zone.
    void setTickets(const std::vector<int> &rows, int ticket);
    // Cells below or above the diagonal (either names the same cell); cells
    // on the diagonal are left out.
    void setCells(Grid grid, const std::vector<CellEdit> &edits, const QString &what);
    // Pastes tab-separated text (a block copied from a spreadsheet) with its
    // top-left at (row, column). Cells on or above the diagonal are left as
    // they are, as is anything beyond the last stop. Returns the error when
    // a cell is not a number (nothing is pasted then).
    QString paste(Grid grid, int row, int column, const QString &text);
    // The cells in order, start, start + step, start + 2 step, ...
    void fillStep(Grid grid, const std::vector<std::pair<int, int>> &cells, int start, int step);
    void insertStops(int at, int count);
    void removeStops(int at, int count);
    void moveStop(int from, int to);
    // The whole table replaced (an imported CSV), as one step.
    void replaceContent(TableContent content, const QString &what);

    QUndoStack &undoStack() { return undo_; }
    const QUndoStack &undoStack() const { return undo_; }

    // The table as the fare tools' CSV (UTF-8): 停留所,整理券,<stops> then a
    // row per stop.
    QByteArray tableCsv(Grid grid) const { return csv(grid, false); }
    // Reads a table CSV of the fare tools into a content (the small numbers
    // blank); the error when it is not one. name prefixes the error.
    static std::optional<TableContent> contentFromCsv(QByteArrayView bytes, const QString &name, QString &error);
    // The content of a route's records (as a fare file holds them): the
    // table they came from, or the error when they do not form one.
    static std::optional<TableContent> contentFromRecords(const std::vector<hy3::Record> &records, QString &error);

    // The route the table gives, with the checks of the fare tools.
    Build build() const;

signals:
    // The window's views follow these. A structural change (stops added,
    // removed, moved, or a new content) resets them.
    void structureChanged();
    void stopsChanged(int firstRow, int lastRow);
    void cellsChanged(workshop::Grid grid);

private:
    friend class CellsCommand;
    friend class StopsCommand;
    friend class StructureCommand;
    void applyContent(const TableContent &content);
    std::vector<std::vector<int>> &grid(Grid g) { return g == Grid::Fares ? content_.fares : content_.small; }
    const std::vector<std::vector<int>> &grid(Grid g) const { return g == Grid::Fares ? content_.fares : content_.small; }
    void pushStructure(TableContent after, const QString &what);
    // The table's CSV; readOnly leaves out the cells the fare rule never
    // reads (those in the column of a stop that issues no ticket), which
    // changes nothing the rule makes of it and is most of a long route.
    QByteArray csv(Grid grid, bool readOnly) const;
    void pushStops(std::vector<std::pair<int, Stop>> changes, const QString &what);

    TableContent content_;
    QUndoStack undo_;
};

} // namespace workshop
