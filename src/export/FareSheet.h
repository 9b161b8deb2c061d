#pragma once
// The fare table of a route as it is posted in the bus: the stops down the
// side (with the numbered ticket each issues) and across the top, and in the
// lower triangle the fare from the column's stop to the row's stop. A long
// route is cut into pages of row and column bands, each page repeating the
// headers; pages that would hold no fare (above the diagonal) are left out.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "route/Hy3File.h"

namespace faresheet {

struct Grid {
    QStringList names;   // the stops, in running order
    QList<int> tickets;  // the ticket number each stop issues; 0 for none
    // fares[k][i]: the fare from stop i to stop k (i < k) when stop i is the
    // first to issue its ticket; empty otherwise (a fare zone's later stops
    // and tickets not issued yet have no column of their own).
    std::vector<std::vector<std::optional<int>>> fares;
    std::optional<int> fare(int row, int column) const { return fares[size_t(row)][size_t(column)]; }
    int stops() const { return int(names.size()); }
};

// The grid of a fare file's records; a ticket number outside 1 to 24 issues
// nothing here (the board has 24 fare cells).
Grid gridOf(const std::vector<hy3::Record> &records);

// One printed page: rows [firstRow, firstRow + rowCount) against columns
// [firstColumn, firstColumn + columnCount) of the grid.
struct Page {
    int firstRow = 0, rowCount = 0, firstColumn = 0, columnCount = 0;
};

// The pages of a table of `stops` stops with room for rowsPerPage rows and
// columnsPerPage columns on a page (each at least 1): row bands top to
// bottom, within each the column bands left to right. Every stop has a row;
// the last has no column (nobody rides on from there).
QList<Page> paginate(int stops, int rowsPerPage, int columnsPerPage);

} // namespace faresheet
