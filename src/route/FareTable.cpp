#include "route/FareTable.h"

#include "platform/AppError.h"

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

void FareTable::SetFareCell(int r, int column, const QString &name)
{
    checkRow(r);
    if (column != 1) throw AppError::subscriptOutOfRange();
    rows_[size_t(r)].name = name;
}

void FareTable::SetFareCell(int r, int column, std::int16_t value)
{
    checkRow(r);
    if (column < 2 || column > kColumns + 1) throw AppError::subscriptOutOfRange();
    rows_[size_t(r)].col[size_t(column - 2)] = value;
}

void FareTable::ClearFareTable()
{
    for (int r = 1; r <= kRows; ++r) {
        rows_[size_t(r)].name.clear();
        rows_[size_t(r)].col.fill(0);
    }
}
