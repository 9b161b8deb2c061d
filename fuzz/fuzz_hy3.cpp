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
    table->load(records);
    return 0;
}
