#include "authoring/CsvRows.h"

#include <QCoreApplication>

namespace csvrows {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(csvrows)
};

} // namespace

QString where(const QString &fileName, int line, int column)
{
    return QStringLiteral("%1:%2:%3: ").arg(fileName).arg(line).arg(column);
}

Result split(const QString &t, const QString &fileName, int maxFields)
{
    Result res;
    qsizetype pos = 0;
    int line = 1;
    const auto atLineEnd = [&] { return t[pos] == u'\n' || t[pos] == u'\r'; };
    const auto skipLineEnd = [&] {
        if (t[pos] == u'\r' && pos + 1 < t.size() && t[pos + 1] == u'\n') ++pos;
        ++pos;
        ++line;
    };
    while (pos < t.size()) {
        if (atLineEnd()) {
            skipLineEnd();
            continue;
        }
        Row row;
        row.line = line;
        for (;;) {
            const int column = int(row.fields.size()) + 1;
            QString field;
            if (pos < t.size() && t[pos] == u'"') {
                ++pos;
                for (;;) {
                    if (pos >= t.size()) {
                        res.error = where(fileName, row.line, column) + Text::tr("quoted field is not closed");
                        res.rows.clear();
                        return res;
                    }
                    const QChar c = t[pos];
                    if (c == u'"') {
                        if (pos + 1 < t.size() && t[pos + 1] == u'"') {
                            field += u'"';
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (c == u'\n' || (c == u'\r' && !(pos + 1 < t.size() && t[pos + 1] == u'\n'))) ++line;
                    field += c;
                    ++pos;
                }
                if (pos < t.size() && t[pos] != u',' && !atLineEnd()) {
                    res.error = where(fileName, row.line, column) + Text::tr("text after the closing quote");
                    res.rows.clear();
                    return res;
                }
            } else {
                const qsizetype start = pos;
                while (pos < t.size() && t[pos] != u',' && !atLineEnd()) {
                    if (t[pos] == u'"') {
                        res.error = where(fileName, row.line, column) +
                                    Text::tr("a quote inside an unquoted field (quote the whole field and double the quote)");
                        res.rows.clear();
                        return res;
                    }
                    ++pos;
                }
                field = t.sliced(start, pos - start);
            }
            row.fields.push_back(std::move(field));
            if (int(row.fields.size()) > maxFields) {
                res.error = where(fileName, row.line, column) + Text::tr("more than %1 fields on a line").arg(maxFields);
                res.rows.clear();
                return res;
            }
            if (pos < t.size() && t[pos] == u',') {
                ++pos;
                continue;
            }
            if (pos < t.size()) skipLineEnd();
            break;
        }
        res.rows.push_back(std::move(row));
    }
    return res;
}

} // namespace csvrows
