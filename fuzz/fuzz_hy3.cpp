// The route fare file reader over arbitrary bytes, as the route set loads it.
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::int16_t count = hy3::readCount(bytes);
    const std::vector<hy3::Record> records = hy3::readRecords(bytes, FareTable::kRows);
    if (records.size() > size_t(FareTable::kRows) || (count <= 0 && !records.empty())) __builtin_trap();
    static auto table = std::make_unique<FareTable>();
    table->ClearFareTable();
    for (size_t k = 1; k <= records.size(); ++k) {
        table->SetFareCell(int(k), 1, records[k - 1].name);
        for (int c = 2; c <= 152; ++c) table->SetFareCell(int(k), c, records[k - 1].col[size_t(c - 2)]);
    }
    return 0;
}
