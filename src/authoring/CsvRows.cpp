/*
 * Decodes the bytes of a CSV file and splits the text into rows, refusing at the first fault with
 * its place. The Reader walks the text once with a position and a line counter, which each row,
 * quoted field and line end moves forward together. split() drives it to the end for callers that
 * want all rows at once.
 */
#include "authoring/CsvRows.h"

#include "platform/ShiftJis.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace csvrows {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(csvrows)
};

} // namespace

std::optional<QString> decodeText(QByteArrayView bytes)
{
    // A byte-order mark settles the encoding: if the rest is then not valid UTF-8, Shift-JIS is
    // not tried.
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom) bytes = bytes.sliced(3);
    // Stateless makes a character cut off at the end of the bytes an error instead of a state kept
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    if (!bom && sjis::isValid(bytes)) return sjis::decode(bytes);
    return std::nullopt;
}

QString notTextError(const QString &fileName)
{
    return fileName + Text::tr(": not UTF-8 nor Shift-JIS (code page 932) text");
}

QString where(const QString &fileName, int line, int column)
{
    return QStringLiteral("%1:%2:%3: ").arg(fileName).arg(line).arg(column);
}

Reader::Reader(const QString &text, const QString &fileName, int maxFields, const QString &tooManyFields)
    : t_(text), file_(fileName), maxFields_(maxFields),
      tooManyFields_(tooManyFields.isEmpty() ? Text::tr("more than %1 fields on a line").arg(maxFields) : tooManyFields)
{
}

void Reader::skipLineEnd()
{
    // Needs pos_ on a CR or LF. CR LF is passed as one line end, so it raises line_ by one, not
    // two.
    if (t_[pos_] == u'\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n') ++pos_;
    ++pos_;
    ++line_;
}

bool Reader::fail(int line, int column, const QString &what)
{
    error_ = where(file_, line, column) + what;
    pos_ = t_.size(); // nothing after a fault is read
    return false;
}

bool Reader::next(Row &row)
{
    while (pos_ < t_.size() && atLineEnd()) skipLineEnd(); // empty lines
    if (pos_ >= t_.size()) return false;
    row.line = line_;
    row.fields.clear();
    for (;;) {
        const int column = int(row.fields.size()) + 1;
        QString field;
        if (pos_ < t_.size() && t_[pos_] == u'"') {
            ++pos_;
            for (;;) {
                if (pos_ >= t_.size()) return fail(row.line, column, Text::tr("quoted field is not closed"));
                const QChar c = t_[pos_];
                if (c == u'"') {
                    // A doubled quote stands for one quote and the field goes on: "a""b" gives
                    // a"b. A single quote ends the field.
                    if (pos_ + 1 < t_.size() && t_[pos_ + 1] == u'"') {
                        field += u'"';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                // A line break inside the quotes: LF, CR LF and a lone CR count once each.
                if (c == u'\n' || (c == u'\r' && !(pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n'))) ++line_;
                field += c;
                ++pos_;
            }
            if (pos_ < t_.size() && t_[pos_] != u',' && !atLineEnd())
                return fail(row.line, column, Text::tr("text after the closing quote"));
        } else {
            const qsizetype start = pos_;
            while (pos_ < t_.size() && t_[pos_] != u',' && !atLineEnd()) {
                if (t_[pos_] == u'"')
                    return fail(row.line, column,
                                Text::tr("a quote inside an unquoted field (quote the whole field and double the quote)"));
                ++pos_;
            }
            field = t_.sliced(start, pos_ - start);
        }
        row.fields.push_back(std::move(field));
        // Checked after each field, so a row stops growing at maxFields + 1 fields and the refusal
        // names that column.
        if (int(row.fields.size()) > maxFields_) return fail(row.line, column, tooManyFields_);
        // A comma promises another field, even at the end of the text: "a," gives two fields, the
        // second empty.
        if (pos_ < t_.size() && t_[pos_] == u',') {
            ++pos_;
            continue;
        }
        if (pos_ < t_.size()) skipLineEnd();
        return true;
    }
}

Result split(const QString &text, const QString &fileName, int maxFields)
{
    Result res;
    Reader reader(text, fileName, maxFields);
    Row row;
    while (reader.next(row)) res.rows.push_back(std::move(row));
    res.error = reader.error();
    // Rows read before the fault are dropped, so a caller cannot take part of a file for the
    // whole.
    if (!res.ok()) res.rows.clear();
    return res;
}

} // namespace csvrows
