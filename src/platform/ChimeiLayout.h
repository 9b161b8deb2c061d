#pragma once
// Where the cells of a stop name go on the dot canvas. Pure: no widgets, so the
// table can be checked case by case.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

inline constexpr int kChimeiCellPitch = 32;      // one 16-dot cell on a 2-pixel pitch
inline constexpr int kChimeiColumnHeight = 192;  // canvas height of a standing name
inline constexpr int kChimeiMaxStaticCells = 6;

// The pieces a name is cut into, in order, on its Shift-JIS form: a
// double-byte character, two single-byte characters, or one single-byte
// character. A run of single-byte characters is cut in pairs from its start;
// when it is odd its last character stands alone: before a double-byte
// character it takes a cell of its own and is drawn centred in it, at the end
// of the name it is the extra piece after the last cell. A double-byte
// character is never cut in two, and a name that needs no lone character in
// a cell is cut exactly as MidB_ASCII(name, 2k + 1, 2) cuts it, piece k
// (0-based) the bytes 2k + 1 and 2k + 2. There are as many pieces as the name
// has bytes (the cut runs to the byte count, not the cell count); those past
// the end of the name are empty. Each is decoded when asked for, so a layout
// costs one conversion and one pass over the name, however long.
class ChimeiPieces {
public:
    ChimeiPieces() = default;
    explicit ChimeiPieces(QByteArray sjisName);
    qsizetype size() const { return bytes_.size(); }
    QString operator[](qsizetype k) const;
    // A lone single-byte character in a cell of its own.
    bool centred(qsizetype k) const;
    // The pieces that hold part of the name; the rest are empty.
    qsizetype filled() const { return starts_.empty() ? 0 : qsizetype(starts_.size()) - 1; }
    // The cells the name takes: the filled pieces but a lone last character.
    int cells() const;

private:
    qsizetype length(qsizetype k) const { return starts_[size_t(k) + 1] - starts_[size_t(k)]; }

    QByteArray bytes_;
    std::vector<std::int32_t> starts_; // byte offset of each filled piece, then the byte count
};

// The tops of the pieces: first + step * k for piece k (0-based).
class ChimeiTops {
public:
    ChimeiTops() = default;
    ChimeiTops(int first, int step, qsizetype count) : first_(first), step_(step), count_(count) {}
    qsizetype size() const { return count_; }
    int operator[](qsizetype k) const { return first_ + step_ * int(k); }

private:
    int first_ = 0, step_ = 0;
    qsizetype count_ = 0;
};

struct ChimeiLayout {
    int byteCount = 0;    // Shift-JIS length of the name
    int cells = 0;        // byteCount / 2 when no lone character needs a cell
    int first = 0;        // top of cell 1
    int step = 0;         // distance between cell tops
    int canvasHeight = kChimeiColumnHeight;
    bool scrolls = false; // seven cells or more

    ChimeiPieces pieces;  // byteCount of them
    ChimeiTops tops;      // tops[k] = first + step * k
};

// first/step of the layout table for n cells; mode only matters for n == 2.
void chimeiFirstStep(int cells, std::int16_t mode, int &first, int &step);

ChimeiLayout layoutChimei(const QString &name, std::int16_t mode);
