/*
 * Holds the fare rows behind checked access. Reads go through row and at, and load refills the
 * whole table through SetFareCell, so a bad index ends in AppError and not in a stray access.
 */
#include "route/FareTable.h"

#include "platform/AppError.h"

#include <cstring>

namespace {
void checkRow(int r)
{
    // Row 0 has to be refused explicitly, since rows_ does have an element 0.
    if (r < 1 || r > FareTable::kRows) throw AppError::subscriptOutOfRange();
}
} // namespace

const FareRow &FareTable::row(int r) const
{
    checkRow(r);
    return rows_[size_t(r)];
}

std::int16_t FareTable::at(int r, int c) const
{
    checkRow(r);
    if (c < 0 || c >= kColumns) throw AppError::subscriptOutOfRange();
    return rows_[size_t(r)].col[size_t(c)];
}

void FareTable::outOfRange()
{
    throw AppError::subscriptOutOfRange();
}

void FareTable::ClearFareTable()
{
    for (int r = 1; r <= kRows; ++r) {
        rows_[size_t(r)].name.clear();
        // memset: fill() of 16-bit zeros compiles to a per-element loop here.
        std::memset(rows_[size_t(r)].col.data(), 0, sizeof(FareRow::col));
    }
}

void FareTable::load(const std::vector<FareRow> &records)
{
    // Checked before the clear, so a refused load leaves the old rows in place.
    if (records.size() > size_t(kRows)) outOfRange();
    ClearFareTable();
    for (size_t k = 0; k < records.size(); ++k) {
        const FareRow &rec = records[k];
        const int r = int(k) + 1;
        SetFareCell(r, 1, rec.name);
        for (int c = 2; c <= kColumns + 1; ++c) SetFareCell(r, c, rec.col[size_t(c - 2)]);
    }
}
