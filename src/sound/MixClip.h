#pragma once
// The mixer sums its voices in 32 bits; the device takes 16-bit samples. A
// sum beyond the 16-bit range saturates at its limit, +32767 or -32768,
// instead of wrapping round to the other sign (a loud crack).
#include <algorithm>
#include <cstdint>

namespace sound {

constexpr std::int16_t clipToSample(std::int32_t sum)
{
    return std::int16_t(std::clamp<std::int32_t>(sum, INT16_MIN, INT16_MAX));
}

// clipToSample of each of count sums into out.
inline void clipMix(const std::int32_t *sums, std::int16_t *out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = clipToSample(sums[i]);
}

} // namespace sound
