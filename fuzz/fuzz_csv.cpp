// The hy3 tool's route CSV reader over arbitrary bytes; what it accepts must
// come back unchanged through the writer.
#include "authoring/RouteCsv.h"

#include <cstddef>
#include <cstdint>

// Takes each accepted input through two round trips, CSV text and then hy3 bytes; a broken
// expectation traps, so the fuzzer reports the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const routecsv::ParseResult r = routecsv::parse(bytes, QStringLiteral("fuzz.csv"));
    if (!r.ok()) return 0;
    if (r.records.size() > size_t(routecsv::kMaxSections)) __builtin_trap();
    const QByteArray csv = routecsv::format(r.records);
    const routecsv::ParseResult again = routecsv::parse(csv, QStringLiteral("again.csv"));
    // The equal sizes must be established first, because the loop below indexes both record lists
    // with one counter.
    if (!again.ok() || again.records.size() != r.records.size()) __builtin_trap();
    for (size_t i = 0; i < r.records.size(); ++i)
        if (again.records[i].name != r.records[i].name || again.records[i].col != r.records[i].col) __builtin_trap();
    // The hy3 trip compares only the number of records read back, not their names or col values.
    const QByteArray hy3 = hy3::write(r.records);
    if (hy3::readRecords(hy3, routecsv::kMaxSections).size() != r.records.size()) __builtin_trap();
    return 0;
}
