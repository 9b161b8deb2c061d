#pragma once
// Comma-separated text split into rows of fields, without giving the fields
// any meaning: fields may be quoted ("..." with "" for a quote), empty lines
// are skipped, and every row keeps the line it starts on so that messages
// can name file, line and column (the 1-based field number).
#include <QString>
#include <QStringList>
#include <vector>

namespace csvrows {

struct Row {
    int line = 0;
    QStringList fields;
};

struct Result {
    std::vector<Row> rows;
    QString error; // "file:line:column: what is wrong"; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// Splits text; fileName only prefixes the error message. maxFields bounds a
// row so that a stray file cannot make one row of millions of fields.
Result split(const QString &text, const QString &fileName, int maxFields);

// "file:line:column: "
QString where(const QString &fileName, int line, int column);

} // namespace csvrows
