#pragma once
// The audio output: one SDL audio device whose callback mixes a fixed set of
// voices, one per sound slot and one for speech. Each voice plays at most
// one track; starting a track on a voice replaces what it played. The device
// is opened on first use; with no usable sound device the engine falls back
// to SDL's "dummy" driver, which keeps the timeline (and so every wait for a
// sound's end) without output.
//
// Threads: the public functions are for one controlling thread (the user
// interface); the audio callback runs on SDL's thread and touches the voices
// only while it holds the device lock, which the controller takes only to
// swap a track in or out. Decoding runs on a fixed few workers the engine
// owns (DecodeWorkers.h), joined when it ends.
#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sound/DecodeWorkers.h"
#include "sound/PcmTrack.h"

namespace sound {

class SoundSource;

class AudioEngine {
public:
    enum Voice { Slot1, Slot2, Slot3, Slot4, Speech, kVoiceCount };

    struct Options {
        int bufferFrames = 512; // frames per callback: about 11.6 ms
        // No device: render() mixes on the caller's thread, as fast as it
        // is called (a route written to a video file with its sound).
        bool offline = false;
    };

    AudioEngine();
    explicit AudioEngine(Options options);
    ~AudioEngine();
    AudioEngine(const AudioEngine &) = delete;
    AudioEngine &operator=(const AudioEngine &) = delete;

    // Opens the device if it is not open yet. False only when not even the
    // dummy driver works; the engine then plays nothing and waits for nothing.
    bool start();
    bool isOpen() const { return device_ != 0 || offline_; }
    // Closes the device: once this returns no callback runs and
    // framesMixed() is final. Every voice is silenced; start() opens anew.
    void close();
    // SDL's name of the driver in use ("pulseaudio", "alsa", "disk", "dummy").
    QString driverName() const;
    int bufferFrames() const { return bufferFrames_; }

    // Plays track on voice from its first frame, cutting off what the voice
    // played. The track may still be decoding: it starts once a little of it
    // is ready and plays on as more arrives.
    void play(Voice voice, std::shared_ptr<PcmTrack> track);
    // Silences voice before the next buffer; returns the mixer frame from
    // which it is silent.
    std::int64_t stop(Voice voice);
    // The track voice plays (or played last and still holds), or null.
    std::shared_ptr<PcmTrack> track(Voice voice) const { return tracks_[voice]; }

    // While a voice is held, the track it plays waits to start. Releasing
    // it lets the track start once none of the tracks in after plays any
    // more (played out, cut off or stopped): from the very frame where the
    // last of them ended, so that one sound follows the other without a gap.
    // play() and stop() keep the hold and the tracks waited for.
    void hold(Voice voice);
    void release(Voice voice, std::vector<std::shared_ptr<PcmTrack>> after);

    // Blocks until track has played to its end on voice: its last frame has
    // left the mixer and, measured from its first frame, its length has
    // passed. Returns at once when it fails, is cut off or cannot play, when
    // the device stops calling back for a second, at deadline, and as soon
    // as keepWaiting (asked every millisecond) says no.
    void waitUntilPlayedOut(Voice voice, const std::shared_ptr<PcmTrack> &track,
                            std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
                            const std::function<bool()> &keepWaiting = {});

    // Decodes source into track on one of the engine's decoding workers,
    // as soon as one is free. A track that stops playing (stop(), or play()
    // of another track on its voice) is cancelled, which lets its worker go.
    void decode(std::shared_ptr<SoundSource> source, std::shared_ptr<PcmTrack> track);
    // One decoding worker for each slot, as a streamed sound keeps its
    // worker while it plays, and one more, so that a sound that replaces
    // another need not wait until the one it cut off has let go of its
    // worker. The speech decodes on a worker of its own; a recorded
    // announcement on the speech voice streams on one more.
    static constexpr int kDecodeWorkers = (Slot4 - Slot1 + 1) + 1 + 1;

    // An offline engine's next frames of the mix, as the device would have
    // had them: each voice's track decoded as far as they need (waiting for
    // its decoder) before the same mixer sums them. Nothing for an engine
    // with a device.
    void render(std::int16_t *out, int frames);

    // Frames the mixer has produced since the device opened.
    std::int64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

private:
    // What the callback reads; written only under the device lock.
    struct VoiceState {
        PcmTrack *track = nullptr;
        std::int64_t position = 0;
    };
    // A voice's start rule, kept across play() and stop().
    struct StartRule {
        bool held = false;
        int afterCount = 0;
        std::array<PcmTrack *, kVoiceCount> after{};
    };

    static void callback(void *engine, std::uint8_t *stream, int bytes);
    void mix(std::int16_t *out, int frames);
    bool openDevice();

    int bufferFrames_;
    bool offline_ = false;
    std::uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    bool startFailed_ = false;
    std::array<VoiceState, kVoiceCount> voices_{};
    std::array<StartRule, kVoiceCount> rules_{};
    std::array<std::shared_ptr<PcmTrack>, kVoiceCount> tracks_{};
    // Keeps the tracks a rule waits for alive while the callback may look at them.
    std::array<std::vector<std::shared_ptr<PcmTrack>>, kVoiceCount> waitedFor_{};
    std::vector<std::int32_t> accumulator_;
    std::atomic<std::int64_t> framesMixed_{0};

    // Last: the workers are joined before the voices' tracks go.
    DecodeWorkers decoders_{kDecodeWorkers};
};

} // namespace sound
