#include "controls/ChimeiLayout.h"

#include "platform/TextB.h"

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
    ChimeiLayout l;
    l.byteCount = LenB_ASCII(name);
    l.cells = l.byteCount / 2;
    chimeiFirstStep(l.cells, mode, l.first, l.step);
    l.scrolls = l.cells > kChimeiMaxStaticCells;
    l.canvasHeight = l.scrolls ? kChimeiCellPitch * l.cells : kChimeiColumnHeight;
    l.pieces.reserve(l.byteCount);
    l.tops.reserve(l.byteCount);
    for (int k = 1; k <= l.byteCount; ++k) {
        l.pieces.append(MidB_ASCII(name, 2 * k - 1, 2));
        l.tops.append(l.first + l.step * (k - 1));
    }
    return l;
}
