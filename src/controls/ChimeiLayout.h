#pragma once
// Where the cells of a stop name go on the dot canvas. Pure: no widgets, so the
// table can be checked case by case.
#include <QList>
#include <QString>
#include <cstdint>

inline constexpr int kChimeiCellPitch = 32;      // one 16-dot cell on a 2-pixel pitch
inline constexpr int kChimeiColumnHeight = 192;  // canvas height of a standing name
inline constexpr int kChimeiMaxStaticCells = 6;

struct ChimeiLayout {
    int byteCount = 0;    // Shift-JIS length of the name
    int cells = 0;        // byteCount / 2, truncated
    int first = 0;        // top of cell 1
    int step = 0;         // distance between cell tops
    int canvasHeight = kChimeiColumnHeight;
    bool scrolls = false; // seven cells or more

    // One piece per byte of the name (the cut runs to the byte count, not the
    // cell count), cut two bytes at a time from byte 2k-1; pieces past the end
    // of the name are empty.
    QList<QString> pieces;
    QList<int> tops;      // tops[k-1] = first + step * (k-1)
};

// first/step of the layout table for n cells; mode only matters for n == 2.
void chimeiFirstStep(int cells, std::int16_t mode, int &first, int &step);

ChimeiLayout layoutChimei(const QString &name, std::int16_t mode);
