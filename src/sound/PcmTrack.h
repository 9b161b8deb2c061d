#pragma once
// One sound as the mixer plays it: 16-bit stereo frames at the mixer's rate,
// written by one decoding thread while the audio callback already reads the
// frames published so far. Storage is in chunks of a second that never move
// while they are read, so the reader needs no lock.
//
// A whole track keeps every frame (up to kMaxSoundSeconds). A streamed track
// keeps a ring of a few chunks: the writer waits while it is that far ahead
// of the mixer, so a sound of any length holds well under a megabyte and
// still plays to its end.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace sound {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;
// Longest whole track: a file that decodes to more is played up to here.
inline constexpr int kMaxSoundSeconds = 600;

class PcmTrack {
public:
    static constexpr std::int64_t kChunkFrames = kMixRate; // one second
    static constexpr std::int64_t kMaxFrames = std::int64_t(kMaxSoundSeconds) * kMixRate;
    // Chunks of a streamed track: the writer runs at most this many seconds
    // ahead of the mixer (less one partly played chunk).
    static constexpr std::int64_t kRingChunks = 4;

    enum class Keep { Whole, Streamed };
    explicit PcmTrack(Keep keep = Keep::Whole);
    PcmTrack(const PcmTrack &) = delete;
    PcmTrack &operator=(const PcmTrack &) = delete;

    // Writer side (one thread at a time).
    // Appends interleaved stereo frames; returns how many were taken (fewer
    // once the track is full or cancelled). A streamed track waits here
    // while it is a ring ahead of the mixer.
    std::int64_t append(const std::int16_t *frames, std::int64_t count);
    // Frames append() takes now without waiting.
    std::int64_t room() const;
    bool isFull() const { return written_ == limit_; }
    void finish() { status_.store(Complete, std::memory_order_release); }
    void fail() { status_.store(Failed, std::memory_order_release); }

    // Any thread.
    // Frames written so far (also those a streamed track has let go of).
    std::int64_t framesReady() const { return ready_.load(std::memory_order_acquire); }
    bool isComplete() const { return status_.load(std::memory_order_acquire) == Complete; }
    bool hasFailed() const { return status_.load(std::memory_order_acquire) == Failed; }
    // Nothing more will be written: complete or failed.
    bool isSettled() const { return status_.load(std::memory_order_acquire) != Decoding; }
    // Asks the writer to stop; the track plays no more once detached.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    bool isStreamed() const { return keep_ == Keep::Streamed; }

    // Reader side (the mixer).
    // Up to count frames from frame, within one chunk: the pointer and how
    // many frames follow it contiguously. Only for frames already ready and
    // not before the frame last passed to markPlayed.
    const std::int16_t *framesAt(std::int64_t frame, std::int64_t &contiguous) const;
    // The reader needs no frame before this one any more.
    void markPlayed(std::int64_t frame) { played_.store(frame, std::memory_order_release); }

    // Set by the mixer: the mixer frame at which the first frame of this
    // track went out (-1 before), when that was, and whether the last frame
    // has gone out.
    std::atomic<std::int64_t> firstMixedFrame{-1};
    std::atomic<std::chrono::steady_clock::rep> firstMixedTime{0};
    std::atomic<bool> playedOut{false};

private:
    enum Status { Decoding, Complete, Failed };
    std::int64_t chunkSlots() const;

    Keep keep_;
    std::int64_t limit_;
    std::unique_ptr<std::unique_ptr<std::int16_t[]>[]> chunks_;
    std::int64_t written_ = 0; // writer's own count
    std::atomic<std::int64_t> ready_{0};
    std::atomic<std::int64_t> played_{0};
    std::atomic<int> status_{Decoding};
    std::atomic<bool> cancelled_{false};
};

} // namespace sound
