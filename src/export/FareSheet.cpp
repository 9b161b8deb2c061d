#include "export/FareSheet.h"

#include <algorithm>

namespace faresheet {

namespace {
constexpr int kTickets = 24;
}

Grid gridOf(const std::vector<hy3::Record> &records)
{
    Grid g;
    const int n = int(records.size());
    std::vector<bool> issued(kTickets + 1, false);
    std::vector<int> firstIssuer(size_t(n), 0); // the ticket stop i is the first to issue
    for (int k = 0; k < n; ++k) {
        const hy3::Record &r = records[size_t(k)];
        g.names << r.name;
        const int t = r.col[0] >= 1 && r.col[0] <= kTickets ? r.col[0] : 0;
        g.tickets << t;
        if (t > 0 && !issued[size_t(t)]) {
            issued[size_t(t)] = true;
            firstIssuer[size_t(k)] = t;
        }
    }
    g.fares.assign(size_t(n), std::vector<std::optional<int>>(size_t(n)));
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < k; ++i)
            if (firstIssuer[size_t(i)] > 0) g.fares[size_t(k)][size_t(i)] = records[size_t(k)].col[size_t(firstIssuer[size_t(i)])];
    return g;
}

QList<Page> paginate(int stops, int rowsPerPage, int columnsPerPage)
{
    QList<Page> pages;
    rowsPerPage = std::max(rowsPerPage, 1);
    columnsPerPage = std::max(columnsPerPage, 1);
    // Nobody rides on from the last stop: it has a row, not a column.
    const int columns = std::max(1, stops - 1);
    for (int r = 0; r < stops; r += rowsPerPage) {
        const int rows = std::min(rowsPerPage, stops - r);
        for (int c = 0; c < columns; c += columnsPerPage) {
            // A fare needs a column left of its row: a band wholly on or
            // above the diagonal is blank.
            if (c >= r + rows - 1 && !(r == 0 && c == 0)) break;
            pages << Page{r, rows, c, std::min(columnsPerPage, columns - c)};
        }
    }
    return pages;
}

} // namespace faresheet
