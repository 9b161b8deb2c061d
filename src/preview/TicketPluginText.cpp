/*
 * Turns a plug-in's bytes into text and hands it out line by line, trying UTF-8 before Shift-JIS.
 */
#include "preview/TicketPluginText.h"

#include "preview/TicketPluginFailure.h"
#include "platform/ShiftJis.h"

#include <QStringDecoder>

namespace ticket::parsing {

QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    // Stateless makes a character cut off at the end of the bytes count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        if (!sjis::isValid(bytes)) fail(0, QStringLiteral("文字コードが UTF-8 でも Shift-JIS でもありません"));
        text = sjis::decode(bytes);
    }
    int line = 1;
    for (const QChar c : std::as_const(text)) {
        if (c == u'\n') ++line;
        else if ((c.unicode() < 0x20 && c != u'\t' && c != u'\r') || c.unicode() == 0x7F)
            fail(line, QStringLiteral("制御文字 U+%1 があります（テキストファイルではありません）")
                           .arg(c.unicode(), 4, 16, QChar(u'0')));
    }
    return text;
}

bool TextLines::next()
{
    // The test is >, not >=, so a text ending in a newline still yields one last empty line.
    if (start_ > text_.size()) return false;
    qsizetype end = text_.indexOf(u'\n', start_);
    if (end < 0) end = text_.size();
    line_ = text_.sliced(start_, end - start_);
    // Drops the CR of a CRLF ending.
    if (line_.endsWith(u'\r')) line_.chop(1);
    start_ = end + 1;
    ++number_;
    return true;
}

} // namespace ticket::parsing
