#pragma once
// A plug-in file as text: its bytes decoded, then its lines one at a time.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ticket::parsing {

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped),
// else Shift-JIS when they are valid code page 932. Control characters other
// than tab and line ends mean a binary file and fail.
QString decodeText(QByteArrayView bytes);

// The lines of a text, numbered from 1, without their line ends (LF or CRLF).
// A text that ends in a line end has an empty last line.
class TextLines {
public:
    explicit TextLines(const QString &text) : text_(text) {}
    // Moves to the next line; false when there is none.
    bool next();
    QStringView line() const { return line_; }
    int number() const { return number_; }

private:
    QStringView text_;
    QStringView line_;
    qsizetype start_ = 0;
    int number_ = 0;
};

} // namespace ticket::parsing
