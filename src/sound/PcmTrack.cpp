#include "sound/PcmTrack.h"

#include <algorithm>
#include <cstring>

namespace sound {

PcmTrack::PcmTrack() : chunks_(std::make_unique<std::unique_ptr<std::int16_t[]>[]>(size_t(kMaxChunks))) {}

std::int64_t PcmTrack::append(const std::int16_t *frames, std::int64_t count)
{
    std::int64_t taken = 0;
    while (taken < count && written_ < kMaxFrames) {
        const std::int64_t chunk = written_ / kChunkFrames;
        const std::int64_t offset = written_ % kChunkFrames;
        if (!chunks_[size_t(chunk)])
            chunks_[size_t(chunk)] = std::make_unique<std::int16_t[]>(size_t(kChunkFrames * kMixChannels));
        const std::int64_t n = std::min({count - taken, kChunkFrames - offset, kMaxFrames - written_});
        std::memcpy(chunks_[size_t(chunk)].get() + offset * kMixChannels, frames + taken * kMixChannels,
                    size_t(n * kMixChannels) * sizeof(std::int16_t));
        written_ += n;
        taken += n;
    }
    // Publish after the frames are in place: the reader acquires this count.
    ready_.store(written_, std::memory_order_release);
    return taken;
}

const std::int16_t *PcmTrack::framesAt(std::int64_t frame, std::int64_t &contiguous) const
{
    const std::int64_t chunk = frame / kChunkFrames;
    const std::int64_t offset = frame % kChunkFrames;
    contiguous = kChunkFrames - offset;
    return chunks_[size_t(chunk)].get() + offset * kMixChannels;
}

} // namespace sound
