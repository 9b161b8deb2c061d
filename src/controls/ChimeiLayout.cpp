#include "controls/ChimeiLayout.h"

#include "platform/ShiftJis.h"

void chimeiFirstStep(int cells, std::int16_t mode, int &first, int &step)
{
    // Short names are spread evenly over the 192-pixel column.
    switch (cells) {
    case 0: first = 0; step = 0; return;
    case 1: first = 80; step = 0; return;
    case 2:
        if (mode == 2) { first = 48; step = 64; }
        else { first = 32; step = 96; }
        return;
    case 3: first = 16; step = 64; return;
    case 4: first = 8; step = 48; return;
    case 5: first = 4; step = 38; return;
    default: first = 0; step = kChimeiCellPitch; return;
    }
}

ChimeiLayout layoutChimei(const QString &name, std::int16_t mode)
{
    // One conversion, then byte offsets: piece k is what MidB_ASCII(name,
    // 2k - 1, 2) gives, the bytes 2k - 1 and 2k (1-based) decoded back, so
    // the cost stays linear in the length of the name.
    const QByteArray bytes = sjis::encode(name);
    const QByteArrayView view(bytes);
    ChimeiLayout l;
    l.byteCount = int(bytes.size());
    l.cells = l.byteCount / 2;
    chimeiFirstStep(l.cells, mode, l.first, l.step);
    l.scrolls = l.cells > kChimeiMaxStaticCells;
    l.canvasHeight = l.scrolls ? kChimeiCellPitch * l.cells : kChimeiColumnHeight;
    l.pieces.resize(l.byteCount);
    l.tops.reserve(l.byteCount);
    for (int k = 1; k <= l.byteCount; ++k) {
        const qsizetype start = 2 * qsizetype(k) - 2;
        if (start < view.size()) l.pieces[k - 1] = sjis::decode(view.sliced(start, std::min<qsizetype>(2, view.size() - start)));
        l.tops.append(l.first + l.step * (k - 1));
    }
    return l;
}
