// The stop-name layout alone, over names of every make: the first byte picks
// how the rest becomes a name (Shift-JIS as in a fare file, UTF-8, or raw
// UTF-16 with lone surrogates) and the layout mode. A short name is checked
// piece by piece against the byte-wise text functions the layout stands for.
#include "controls/ChimeiLayout.h"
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
    for (int k = 0; k < l.byteCount; ++k)
        if (l.tops[k] != l.first + l.step * k) __builtin_trap();
    // The definition, quadratic, so only for short names.
    if (l.byteCount <= 64)
        for (int k = 1; k <= l.byteCount; ++k)
            if (l.pieces[k - 1] != MidB_ASCII(name, 2 * k - 1, 2)) __builtin_trap();
    return 0;
}
