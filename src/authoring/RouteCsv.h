#pragma once
// A route as comma-separated text, one line per section:
//   name,ticket,c1,...,c150
// name is the stop name, ticket integer column 0, c1..c150 integer columns
// 1 to 150. Fields may be quoted ("..." with "" for a quote) so that names
// can hold commas. Missing trailing columns read as 0; empty lines are
// skipped. Text is UTF-8 (with or without a byte-order mark); a file that is
// not UTF-8 but is valid Shift-JIS (code page 932) is read as that.
#include "route/Hy3File.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace routecsv {

constexpr int kMaxSections = 301;
constexpr int kFields = 152;

struct ParseResult {
    std::vector<hy3::Record> records;
    QString error; // "file:line: field k (label): what is wrong"; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// The file's text, or nothing when it is neither UTF-8 nor Shift-JIS.
std::optional<QString> decodeText(QByteArrayView bytes);

// Reads a whole file; fileName only prefixes the error message.
ParseResult parse(QByteArrayView bytes, const QString &fileName);

// The CSV of these records: UTF-8 without a byte-order mark, LF line ends,
// all 152 fields, the name quoted only when it needs it.
QByteArray format(const std::vector<hy3::Record> &records);

// "name", "ticket" or "c<k>" for the 1-based field number.
QString fieldLabel(int field);

} // namespace routecsv
