// The before-arrival marks over arbitrary bytes: the first two bytes give the
// script's line count, the rest is the marks file. A file read marks lines of
// the script only; a refused one marks nothing and says why.
#include "sound/RecordedLines.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2) return 0;
    const std::int32_t lineCount = std::int32_t(data[0]) << 8 | data[1];
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const tape::ApproachMarks marks = tape::parseApproachMarks(bytes, lineCount);
    if (marks.problem.isEmpty() ? marks.marked.size() != size_t(lineCount) : !marks.marked.empty()) __builtin_trap();
    return 0;
}
