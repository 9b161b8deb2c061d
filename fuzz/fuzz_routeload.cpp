// The route set's load, window-free, over arbitrary file bytes: the record
// count and its refusals, the records into the fare table, and the stop-name
// layout of every name the board can be stepped to. Long names are the point
// (scripts/fuzz seeds it with a 65535-byte name): a layout that is not
// linear in the name shows up as a slow input.
#include "operation/SectionRules.h"
#include "platform/ChimeiLayout.h"
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// What the board needs of a layout, whatever the name.
void checkLayout(const ChimeiLayout &l)
{
    if (l.pieces.size() != l.byteCount || l.tops.size() != l.byteCount) __builtin_trap();
    // One cell per double-byte character or pair of single-byte ones, and
    // at most one extra piece.
    const qsizetype filled = l.pieces.filled();
    if (filled > l.byteCount || filled < (l.byteCount + 1) / 2 || l.cells > filled || l.cells < filled - 1) __builtin_trap();
    if (l.scrolls != (l.cells > kChimeiMaxStaticCells)) __builtin_trap();
    if (l.scrolls ? l.canvasHeight != kChimeiCellPitch * l.cells : l.canvasHeight != kChimeiColumnHeight) __builtin_trap();
    // The pieces past the filled ones are empty. Checked at the ends and
    // where the name runs out (decoding every piece of a 64 KB name would
    // make the run 30 times slower).
    for (qsizetype k : {qsizetype(0), qsizetype(1), filled - 1, filled, filled + 1, qsizetype(l.byteCount) - 1})
        if (k >= 0 && k < l.byteCount && l.pieces[k].isEmpty() != (k >= filled)) __builtin_trap();
    if (l.byteCount > 0 && l.tops[l.byteCount - 1] != l.first + l.step * (l.byteCount - 1)) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::int16_t count = hy3::readCount(bytes);
    // The route set's refusals, from section 1.
    if (operation::checkRouteFile(count, 1) != operation::RouteFileCheck::Loadable) return 0;

    const std::vector<hy3::Record> records = hy3::readRecords(bytes, count);
    if (records.size() != size_t(count)) __builtin_trap();
    static auto table = std::make_unique<FareTable>();
    table->load(records);
    // Sections 1 to N are shown as the driver steps, in the board's layout
    // mode (2); a two-cell name is laid out in the other mode too.
    for (int section = 1; section <= count; ++section) {
        const ChimeiLayout l = layoutChimei(table->row(section).name, 2);
        checkLayout(l);
        if (l.cells == 2) checkLayout(layoutChimei(table->row(section).name, 0));
    }
    return 0;
}
