// The broadcast script reader over arbitrary bytes. What it reads, written
// back in the canonical form (every text quoted), must read the same again.
#include "platform/ShiftJis.h"
#include "sound/TapeScript.h"

#include <cstddef>
#include <cstdint>

namespace {

QByteArray canonical(const tape::TapeLines &lines)
{
    QByteArray out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const tape::TapeLine l = lines[i];
        out += '"' + sjis::encode(l.text).replace('"', QByteArray("\"\"")) + "\"," + QByteArray::number(l.stepFlag) +
               ',' + QByteArray::number(l.soundFlag) + "\r\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto lines = tape::parseTapeScript(bytes);
    if (!lines) return 0;
    if (lines->empty()) __builtin_trap();
    // The table stays within three times the script (eight bytes a line of
    // at least two bytes, the words at most the rest).
    if (lines->bytesHeld() > 3 * qsizetype(size) + 64) __builtin_trap();
    const QByteArray once = canonical(*lines);
    const auto again = tape::parseTapeScript(once);
    if (!again || again->size() != lines->size()) __builtin_trap();
    for (size_t i = 0; i < lines->size(); ++i)
        if ((*again)[i].stepFlag != (*lines)[i].stepFlag || (*again)[i].soundFlag != (*lines)[i].soundFlag)
            __builtin_trap();
    if (canonical(*again) != once) __builtin_trap();
    return 0;
}
