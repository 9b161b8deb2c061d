/*
 * Turns a stop name into cell positions. The name is encoded once to Shift-JIS, half its byte
 * count gives the cells, and that number picks the first top and the step. The pieces and tops
 * handed back are worked out from these stored values on request.
 */
#include "controls/ChimeiLayout.h"

#include "platform/ShiftJis.h"

#include <algorithm>

void chimeiFirstStep(int cells, std::int16_t mode, int &first, int &step)
{
    // Short names are spread evenly over the 192-pixel column.
    switch (cells) {
    // A single half-width character is one byte, so it also counts as zero cells.
    case 0: first = 0; step = 0; return;
    case 1: first = 80; step = 0; return;
    case 2:
        if (mode == 2) { first = 48; step = 64; }
        else { first = 32; step = 96; }
        return;
    case 3: first = 16; step = 64; return;
    case 4: first = 8; step = 48; return;
    case 5: first = 4; step = 38; return;
    // Six cells fill the column exactly, 6 x 32 = 192; longer names keep this pitch and scroll.
    default: first = 0; step = kChimeiCellPitch; return;
    }
}

QString ChimeiPieces::operator[](qsizetype k) const
{
    const qsizetype start = 2 * k;
    if (k < 0 || start >= bytes_.size()) return {};
    // With an odd byte count the last piece holds one byte.
    return sjis::decode(QByteArrayView(bytes_).sliced(start, std::min<qsizetype>(2, bytes_.size() - start)));
}

ChimeiLayout layoutChimei(const QString &name, std::int16_t mode)
{
    // One conversion; every piece is then a cut at a byte offset.
    ChimeiLayout l;
    QByteArray bytes = sjis::encode(name);
    l.byteCount = int(bytes.size());
    l.cells = l.byteCount / 2;
    chimeiFirstStep(l.cells, mode, l.first, l.step);
    l.scrolls = l.cells > kChimeiMaxStaticCells;
    l.canvasHeight = l.scrolls ? kChimeiCellPitch * l.cells : kChimeiColumnHeight;
    l.pieces = ChimeiPieces(std::move(bytes));
    l.tops = ChimeiTops(l.first, l.step, l.byteCount);
    return l;
}
