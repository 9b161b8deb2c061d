#pragma once
// A route as comma-separated text, one line per section:
//   name,ticket,c1,...,c150
// name is the stop name, ticket integer column 0, c1..c150 integer columns
// 1 to 150. Fields may be quoted ("..." with "" for a quote) so that names
// can hold commas. Missing trailing columns read as 0; empty lines are
// skipped. The fare tools' CSV reader (CsvRows.h) reads the text, UTF-8 or
// Shift-JIS, and a refusal names file, line and column as its own do.
#include "authoring/CsvRows.h"
#include "route/Hy3File.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace routecsv {

constexpr int kMaxSections = 301;
constexpr int kFields = 152;

struct ParseResult {
    std::vector<hy3::Record> records;
    std::vector<csvrows::Row> rows; // the row of each record, as read: what the checks look at
    QString error;                  // "file:line:column: what is wrong"; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// Reads a whole file; fileName only prefixes the error message.
ParseResult parse(QByteArrayView bytes, const QString &fileName);

// The CSV of these records: UTF-8 without a byte-order mark, LF line ends,
// all 152 fields, the name quoted only when it needs it.
QByteArray format(const std::vector<hy3::Record> &records);

} // namespace routecsv
