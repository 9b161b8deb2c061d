#pragma once
// The loaded route: rows 1 to 301, one per section, each a stop name and the
// integer columns 0 to 150 (0 the ticket number, 1-24 fares, 81-104 the small
// auxiliary numbers; -1 marks a value the late-night doubling leaves alone).
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One section of a route, as the fare file stores it and the table holds it.
struct FareRow {
    QString name;
    std::array<std::int16_t, 151> col{};
};

class FareTable {
public:
    static constexpr int kRows = 301;
    static constexpr int kColumns = 151;

    // Row r, 1 to 301; throws AppError 9 (subscript out of range) outside.
    const FareRow &row(int r) const;
    // Integer column c (0 to 150) of row r; throws AppError 9 outside.
    std::int16_t at(int r, int c) const;

    // Loader column numbering: 1 the stop name, 2 integer column 0,
    // 3 to 152 integer column c - 2. Throws AppError 9 and stores nothing
    // for a row outside 1 to 301 or a column outside 1 to 152.
    // Inline: a load makes 151 calls per row.
    void SetFareCell(int r, int column, const QString &name)
    {
        if (r < 1 || r > kRows || column != 1) outOfRange();
        rows_[size_t(r)].name = name;
    }
    void SetFareCell(int r, int column, std::int16_t value)
    {
        if (r < 1 || r > kRows || column < 2 || column > kColumns + 1) outOfRange();
        rows_[size_t(r)].col[size_t(column - 2)] = value;
    }

    // Every row back to an empty name and zeros.
    void ClearFareTable();

    // The table of a route: cleared, then rows 1 to records.size() filled in
    // order. Throws AppError 9 and leaves the table as it was for more
    // records than the table has rows.
    void load(const std::vector<FareRow> &records);

private:
    [[noreturn]] static void outOfRange(); // throws AppError 9
    std::array<FareRow, kRows + 1> rows_{}; // index 0 is never used
};
