#pragma once
// A route as the fare table (運賃表) bus companies publish: the stops in
// running order down the side and across the top, and in each cell the fare
// between the row's stop and the column's stop. As CSV:
//   停留所,整理券,A,B,C,...      header: two labels, then the stop names
//   A,1,,230,260,...             a row: name, ticket number, cells
// The cell in row X, column Y is the fare between X and Y; either half of
// the table may be filled (the other may stay empty, or must agree). A
// ticket cell left empty or 0 issues no new ticket; one ticket number on
// several stops is a fare zone, whose first stop gives the fares. A second
// table of the same layout gives the small two-cell numbers above the fare
// cells (0-99); the tool gives them no meaning of its own.
//
// In the fare file, stop k's fare cells c1..c24 hold the fare from the stop
// that issued ticket t to stop k (0 while ticket t is not issued yet), and
// c81..c104 the small numbers of the same tickets.
#include "route/Hy3File.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace faretable {

constexpr int kTickets = 24;       // fare cells on the board, tickets 1..24
constexpr int kSmallColumn = 80;   // c81..c104: the small number of ticket t is c(80+t)
constexpr int kSmallMax = 99;      // what two digit cells can show

struct Source {
    QByteArrayView bytes;
    QString name; // prefixes messages
};

struct Options {
    // When set, a row (and header) name holding it stands for several stops
    // one after another that share the row: "同一運賃" tables. The row's own
    // cell (the diagonal) gives the fare between them.
    QString joinedBy;
};

struct Result {
    std::vector<hy3::Record> records;
    QString error;        // "file:line:column: what is wrong"; empty when ok
    QStringList warnings; // things a person may want to look at
    bool ok() const { return error.isEmpty(); }
};

// The whole number a cell of a fare table means: ASCII or full-width
// digits ("１８０"), a trailing "円" or a leading "¥", digits grouped by
// three ("1,050"); blanks around are allowed. Nothing when the cell is not a
// number; more than 12 digits read as the largest value, out of any range.
std::optional<long long> cellNumber(const QString &cell);

// Whether a CSV is a fare table rather than a route CSV: its first line is a
// header, labels and then stop names, where a route CSV's first line holds
// a ticket number and fares. A table saved with tabs or semicolons counts, so
// that reading it can say so.
bool isFareTable(QByteArrayView bytes);

Result fromTable(const Source &fares, const std::optional<Source> &small, const Options &options);

struct Tables {
    QByteArray fares, small; // UTF-8 CSV, LF line ends
    bool hasSmall = false;   // some small number is not 0
    QString error;           // the first cell a table cannot show; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// The table a fare file came from; fileName prefixes the error.
Tables toTable(const std::vector<hy3::Record> &records, const QString &fileName);

} // namespace faretable
