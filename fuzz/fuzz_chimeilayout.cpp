// The stop-name layout alone, over names of every make: the first byte picks
// how the rest becomes a name (Shift-JIS as in a fare file, UTF-8, or raw
// UTF-16 with lone surrogates) and the layout mode. A short name is checked
// piece by piece: cut character by character, and, when it needs no lone
// half-width cell, against the byte-wise text functions as well.
#include "platform/ChimeiLayout.h"
#include "platform/ShiftJis.h"
#include "platform/TextB.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t how = data[0];
    const QByteArrayView rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString name;
    switch (how % 3) {
    case 0: name = sjis::decode(rest); break;
    case 1: name = QString::fromUtf8(rest); break;
    default: name = QString(reinterpret_cast<const QChar *>(rest.data()), rest.size() / 2); break;
    }
    const std::int16_t mode = std::int16_t(how / 3 % 3); // 0, 1 or the board's 2
    const ChimeiLayout l = layoutChimei(name, mode);

    const QByteArray sj = sjis::encode(name);
    if (l.byteCount != sj.size() || l.pieces.size() != l.byteCount || l.tops.size() != l.byteCount) __builtin_trap();
    if (l.pieces.filled() > l.byteCount || l.cells > l.pieces.filled() || l.cells < l.pieces.filled() - 1) __builtin_trap();
    for (int k = 0; k < l.byteCount; ++k)
        if (l.tops[k] != l.first + l.step * k) __builtin_trap();
    if (l.byteCount > 64) return 0;

    // The definitions, quadratic, so only for short names. Character by
    // character: a double-byte one is a piece, single-byte ones pair up, an
    // odd one stands alone (centred when a double-byte one follows).
    qsizetype k = 0, at = 0, runStart = 0, run = 0;
    bool splitsNothing = true;
    auto endRun = [&](bool beforeDoubleByte) {
        for (; run >= 2; run -= 2, runStart += 2, ++k)
            if (l.pieces[k] != sjis::decode(QByteArrayView(sj).sliced(runStart, 2)) || l.pieces.centred(k)) __builtin_trap();
        if (run == 1) {
            if (l.pieces[k] != sjis::decode(QByteArrayView(sj).sliced(runStart, 1)) || l.pieces.centred(k) != beforeDoubleByte)
                __builtin_trap();
            ++k;
        }
        run = 0;
    };
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray c = sjis::encode(name.mid(i, len));
        i += len;
        if (c.size() == 2) {
            if (at % 2) splitsNothing = false;
            endRun(true);
            if (l.pieces[k] != sjis::decode(c) || l.pieces.centred(k)) __builtin_trap();
            ++k;
        } else {
            if (run == 0) runStart = at;
            ++run;
        }
        at += c.size();
    }
    const bool extraPiece = run % 2 == 1;
    endRun(false);
    if (at != sj.size() || k != l.pieces.filled() || l.cells != k - (extraPiece ? 1 : 0)) __builtin_trap();
    if (splitsNothing)
        for (int p = 1; p <= l.byteCount; ++p)
            if (l.pieces[p - 1] != MidB_ASCII(name, 2 * p - 1, 2)) __builtin_trap();
    return 0;
}
