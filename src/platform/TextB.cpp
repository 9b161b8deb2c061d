/*
 * Both functions work on the encoded bytes, not on characters: the cut is made there and the piece
 * decoded back.
 */
#include "platform/TextB.h"

#include "platform/ShiftJis.h"

int LenB_ASCII(const QString &text)
{
    return int(sjis::encode(text).size());
}

QString MidB_ASCII(const QString &text, int start, int length)
{
    const QByteArray bytes = sjis::encode(text);
    if (start < 1 || length <= 0 || start > bytes.size()) return {};
    // With あいう (6 bytes), start 3 and length 2 become sliced(2, min(2, 4)), which gives い.
    return sjis::decode(QByteArrayView(bytes).sliced(start - 1, std::min<qsizetype>(length, bytes.size() - (start - 1))));
}
