#include "route/FareTable.h"

#include "platform/AppError.h"

#include <cstring>

namespace {
void checkRow(int r)
{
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
