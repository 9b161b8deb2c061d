#pragma once
// What a person may want to fix in a route before the simulator shows it:
// warnings (the route runs, but likely not as meant) and notes (how the
// board will show it). Each finding is one line, said once, and names the
// file and, where the route came from a CSV, its line and column.
#include "authoring/CsvRows.h"
#include "authoring/FareTableCsv.h"
#include "route/Hy3File.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace routecheck {

struct Findings {
    QStringList warnings;
    QStringList notes;
    void append(const Findings &other)
    {
        warnings += other.warnings;
        notes += other.notes;
    }
};

// The fewest sections the simulator's route set accepts.
constexpr int kMinSections = 2;
// A name of this many cells (as the board lays it out) or more scrolls.
constexpr int kScrollingCells = 7;

// Findings on the route's sections. lines, when not empty, gives the CSV
// line of each section; otherwise sections are named by number.
Findings checkRecords(const std::vector<hy3::Record> &records, const QString &fileName, const std::vector<int> &lines);

// Findings on a route read from a fare table: the table's own warnings,
// then those on the stops it gives.
Findings checkFareTable(const faretable::Result &table, const QString &fileName);

// Findings on the rows of a route CSV (name,ticket,c1,...,c150) that its
// values do not show: lines shorter than the others, fields that look as if
// another separator was used.
Findings checkRouteCsvRows(const std::vector<csvrows::Row> &rows, const QString &fileName);

// What explains the refusal of a route CSV: a field anywhere in it that
// looks as if another separator was used (such a file fails on its first
// line, the field may be further on). Nothing when the text does not split.
Findings checkRefusedRouteCsv(QByteArrayView bytes, const QString &fileName);

// The line each row starts on, for checkRecords.
std::vector<int> linesOf(const std::vector<csvrows::Row> &rows);

} // namespace routecheck
