#pragma once
// The route fare file (.hy3): a little-endian signed 16-bit record count N,
// then N records back to back, each an unsigned 16-bit name length L, L bytes
// of Shift-JIS name, and 151 signed 16-bit integer columns (0 to 150).
// Bytes after the last record are ignored; a file that ends early leaves the
// missing records (or their missing tail) as empty names and zeros.
#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

#include "route/FareTable.h"

namespace hy3 {

// A record of the file is a row of the fare table.
using Record = FareRow;

// The longest file a full table can come from: the count and 301 records
// with names of the greatest length. A reader reads no more of a file.
inline constexpr qint64 kMaxRouteFileBytes = 2 + qint64(FareTable::kRows) * (2 + 0xFFFF + FareTable::kColumns * 2);

// The record count at the start of the file (0 when the file is shorter
// than two bytes).
std::int16_t readCount(QByteArrayView bytes);

// The first min(count, maxRecords) records of the file; none when count <= 0.
std::vector<Record> readRecords(QByteArrayView bytes, int maxRecords);

// The bytes of a file holding these records.
QByteArray write(const std::vector<Record> &records);

} // namespace hy3
