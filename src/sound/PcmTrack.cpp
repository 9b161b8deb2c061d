#include "sound/PcmTrack.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>

namespace sound {

namespace {

constexpr std::int64_t kMaxChunks = (PcmTrack::kMaxFrames + PcmTrack::kChunkFrames - 1) / PcmTrack::kChunkFrames;
// How often a streamed writer that is a ring ahead looks again: a small part
// of the seconds it is ahead.
constexpr auto kAheadPoll = std::chrono::milliseconds(5);

} // namespace

PcmTrack::PcmTrack(Keep keep)
    : keep_(keep), limit_(keep == Keep::Whole ? kMaxFrames : std::numeric_limits<std::int64_t>::max() / 4),
      chunks_(std::make_unique<std::unique_ptr<std::int16_t[]>[]>(size_t(chunkSlots())))
{
}

std::int64_t PcmTrack::chunkSlots() const { return keep_ == Keep::Whole ? kMaxChunks : kRingChunks; }

std::int64_t PcmTrack::room() const
{
    std::int64_t until = limit_;
    if (keep_ == Keep::Streamed) {
        // The chunk the reader is in stays until it has left it.
        const std::int64_t readerChunk = played_.load(std::memory_order_acquire) / kChunkFrames;
        until = std::min(until, (readerChunk + kRingChunks) * kChunkFrames);
    }
    return std::max<std::int64_t>(0, until - written_);
}

std::int64_t PcmTrack::append(const std::int16_t *frames, std::int64_t count)
{
    std::int64_t taken = 0;
    while (taken < count && written_ < limit_ && !isCancelled()) {
        const std::int64_t free = room();
        if (free == 0) {
            std::this_thread::sleep_for(kAheadPoll);
            continue;
        }
        const std::int64_t chunk = written_ / kChunkFrames;
        const std::int64_t offset = written_ % kChunkFrames;
        std::unique_ptr<std::int16_t[]> &storage = chunks_[size_t(chunk % chunkSlots())];
        if (!storage) storage = std::make_unique<std::int16_t[]>(size_t(kChunkFrames * kMixChannels));
        const std::int64_t n = std::min({count - taken, kChunkFrames - offset, free});
        std::memcpy(storage.get() + offset * kMixChannels, frames + taken * kMixChannels,
                    size_t(n * kMixChannels) * sizeof(std::int16_t));
        written_ += n;
        taken += n;
        // Publish after the frames are in place: the reader acquires this count.
        ready_.store(written_, std::memory_order_release);
    }
    return taken;
}

const std::int16_t *PcmTrack::framesAt(std::int64_t frame, std::int64_t &contiguous) const
{
    const std::int64_t chunk = frame / kChunkFrames;
    const std::int64_t offset = frame % kChunkFrames;
    contiguous = kChunkFrames - offset;
    return chunks_[size_t(chunk % chunkSlots())].get() + offset * kMixChannels;
}

} // namespace sound
