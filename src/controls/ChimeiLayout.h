#pragma once
// Where the cells of a stop name go on the dot canvas. Pure: no widgets, so the
// table can be checked case by case.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>

inline constexpr int kChimeiCellPitch = 32;      // one 16-dot cell on a 2-pixel pitch
inline constexpr int kChimeiColumnHeight = 192;  // canvas height of a standing name
inline constexpr int kChimeiMaxStaticCells = 6;

// The pieces a name is cut into: one per byte of its Shift-JIS form (the cut
// runs to the byte count, not the cell count), piece k (0-based) the bytes
// 2k + 1 and 2k + 2 (1-based) decoded back, as MidB_ASCII(name, 2k + 1, 2)
// gives them; pieces past the end of the name are empty. Each is decoded when
// asked for, so a layout costs one conversion of the name, however long.
class ChimeiPieces {
public:
    ChimeiPieces() = default;
    explicit ChimeiPieces(QByteArray sjisName) : bytes_(std::move(sjisName)) {}
    qsizetype size() const { return bytes_.size(); }
    QString operator[](qsizetype k) const;

private:
    QByteArray bytes_;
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
    int cells = 0;        // byteCount / 2, truncated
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
