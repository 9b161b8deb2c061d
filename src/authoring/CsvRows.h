#pragma once
// The fare tools' one CSV reader: comma-separated text split into rows of
// fields, without giving the fields any meaning. Fields may be quoted ("..."
// with "" for a quote; line breaks inside are kept), empty lines are
// skipped, and every row keeps the line it starts on, so that every refusal,
// the reader's and its callers', reads "file:line:column: what is wrong"
// (the column is the 1-based field number). Text is UTF-8 (with or without a
// byte-order mark) or, when it is not UTF-8 but is valid Shift-JIS (code
// page 932), that.
//
// The broadcast script (sound/TapeScript) keeps a reader of its own: it
// reads scripts written for the board by the board's rules, which are
// lenient where these refuse (blanks around a field are dropped, text after
// a closing quote is ignored, a blank line may hold spaces), and it refuses
// without a message: an unreadable script only leaves the broadcast off.
// Its quotes also never span lines, and its text is always Shift-JIS, split
// before it is decoded. Read by these rules, scripts the board plays would
// be refused.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace csvrows {

struct Row {
    int line = 0;
    QStringList fields;
};

// The text of a CSV file, or nothing when it is neither UTF-8 nor Shift-JIS.
std::optional<QString> decodeText(QByteArrayView bytes);

// The refusal of a file decodeText gives nothing for.
QString notTextError(const QString &fileName);

// "file:line:column: "
QString where(const QString &fileName, int line, int column);

// Reads rows one at a time, so that a caller that gives each row a meaning
// refuses the first fault of the file, whichever of the two finds it.
class Reader {
public:
    // fileName only prefixes the error. maxFields bounds a row so that a
    // stray file cannot make one row of millions of fields; tooManyFields is
    // what the refusal of a longer row says after "file:line:column: "
    // ("more than maxFields fields on a line" when empty).
    Reader(const QString &text, const QString &fileName, int maxFields, const QString &tooManyFields = {});

    // The next row; false at the end of the text or at a fault, which error()
    // then names.
    bool next(Row &row);
    const QString &error() const { return error_; }

private:
    bool atLineEnd() const { return t_[pos_] == u'\n' || t_[pos_] == u'\r'; }
    void skipLineEnd();
    bool fail(int line, int column, const QString &what);

    QString t_; // shared with the caller's text, not copied
    QString file_;
    int maxFields_;
    QString tooManyFields_;
    qsizetype pos_ = 0;
    int line_ = 1;
    QString error_;
};

struct Result {
    std::vector<Row> rows;
    QString error; // "file:line:column: what is wrong"; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// Every row of text, or none and the first fault.
Result split(const QString &text, const QString &fileName, int maxFields);

} // namespace csvrows
