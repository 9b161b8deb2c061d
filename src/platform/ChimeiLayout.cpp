#include "platform/ChimeiLayout.h"

#include "platform/ShiftJis.h"

#include <algorithm>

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

ChimeiPieces::ChimeiPieces(QByteArray sjisName) : bytes_(std::move(sjisName))
{
    const qsizetype n = bytes_.size();
    starts_.reserve(size_t(n / 2 + 2));
    for (qsizetype i = 0; i < n;) {
        starts_.push_back(std::int32_t(i));
        // A double-byte character, or a pair of single-byte ones; a single
        // byte that meets a double-byte character (or the end) stands alone.
        const bool nextIsSingle = i + 1 < n && !sjis::isLeadByte(bytes_[i + 1]);
        i += (sjis::isLeadByte(bytes_[i]) && i + 1 < n) || nextIsSingle ? 2 : 1;
    }
    starts_.push_back(std::int32_t(n));
}

QString ChimeiPieces::operator[](qsizetype k) const
{
    if (k < 0 || k >= filled()) return {};
    return sjis::decode(QByteArrayView(bytes_).sliced(starts_[size_t(k)], length(k)));
}

bool ChimeiPieces::centred(qsizetype k) const
{
    // Only a lone character before the end can be; it meets a double-byte one.
    return k >= 0 && k + 1 < filled() && length(k) == 1;
}

int ChimeiPieces::cells() const
{
    const qsizetype f = filled();
    return int(f > 0 && length(f - 1) == 1 ? f - 1 : f);
}

ChimeiLayout layoutChimei(const QString &name, std::int16_t mode)
{
    // One conversion and one pass; every piece is then a cut at a byte offset.
    ChimeiLayout l;
    QByteArray bytes = sjis::encode(name);
    l.byteCount = int(bytes.size());
    l.pieces = ChimeiPieces(std::move(bytes));
    l.cells = l.pieces.cells();
    chimeiFirstStep(l.cells, mode, l.first, l.step);
    l.scrolls = l.cells > kChimeiMaxStaticCells;
    l.canvasHeight = l.scrolls ? kChimeiCellPitch * l.cells : kChimeiColumnHeight;
    l.tops = ChimeiTops(l.first, l.step, l.byteCount);
    return l;
}
