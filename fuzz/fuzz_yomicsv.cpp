// A route's reading list over arbitrary bytes: what it reads, written back,
// reads the same again, and the list put into a line (the input itself, as
// text, cut to a broadcast line's length) keeps the line's parts that no
// entry matched.
#include "sound/ReadingList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::vector<sound::Reading> list = sound::parseReadingList(bytes);
    if (sound::parseReadingList(sound::formatReadingList(list)) != list) __builtin_trap();
    for (const sound::Reading &r : list)
        if (r.written.isEmpty()) __builtin_trap();
    const sound::ReadingList readings(list);
    const QString line = QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), 2000)));
    const QString spoken = readings.apply(line);
    if (readings.empty() && spoken != line) __builtin_trap();
    return 0;
}
