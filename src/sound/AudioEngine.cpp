#include "sound/AudioEngine.h"

#include "sound/AudioLibraries.h"
#include "sound/MixClip.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace sound {

namespace {

using Clock = std::chrono::steady_clock;

// A track still decoding starts once this much is ready, so a decoder that
// is only just ahead of the mixer does not leave gaps at the start.
constexpr std::int64_t kStartLeadFrames = 4096;
// A wait gives up when the device has not called back for this long.
constexpr auto kStalledDevice = std::chrono::seconds(1);
// Every voice at full scale still sums without overflow before the clip.
static_assert(std::int64_t(AudioEngine::kVoiceCount) * INT16_MIN >= INT32_MIN);

// SDL's functions; only called once openDevice() has found them, that is
// with a device or the audio subsystem up.
const AudioLibraries &sdl() { return *audioLibraries(); }

class DeviceLock {
public:
    explicit DeviceLock(std::uint32_t device) : device_(device)
    {
        if (device_) sdl().SDL_LockAudioDevice(device_);
    }
    ~DeviceLock()
    {
        if (device_) sdl().SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    std::uint32_t device_;
};

} // namespace

AudioEngine::AudioEngine() : AudioEngine(Options{}) {}

AudioEngine::AudioEngine(Options options) : bufferFrames_(std::max(64, options.bufferFrames)), offline_(options.offline)
{
    if (offline_) accumulator_.assign(size_t(bufferFrames_ * kMixChannels), 0);
}

// close() cancels every voice's track, so that the decoders return at once
// when decoders_ joins them.
AudioEngine::~AudioEngine() { close(); }

void AudioEngine::close()
{
    for (int v = 0; v < kVoiceCount; ++v) stop(Voice(v));
    if (device_) sdl().SDL_CloseAudioDevice(device_); // waits for a callback under way
    device_ = 0;
    if (subsystemStarted_) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
}

bool AudioEngine::start()
{
    if (device_ || offline_) return true;
    if (startFailed_) return false;
    if (!openDevice()) startFailed_ = true;
    return device_ != 0;
}

bool AudioEngine::openDevice()
{
    if (!audioLibraries()) return false;
    sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl().SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, QStringLiteral("ルミカ").toUtf8().constData());
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = std::uint16_t(bufferFrames_);
    want.callback = &AudioEngine::callback;
    want.userdata = this;
    accumulator_.assign(size_t(bufferFrames_ * kMixChannels), 0);

    auto tryOpen = [&] {
        if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystemStarted_ = true;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to the device, the callback always
        // mixes the format above.
        device_ = sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_) return true;
        sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
        return false;
    };
    if (!tryOpen()) {
        sdl().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!tryOpen()) return false;
    }
    sdl().SDL_PauseAudioDevice(device_, 0);
    return true;
}

QString AudioEngine::driverName() const
{
    const char *name = device_ ? sdl().SDL_GetCurrentAudioDriver() : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

void AudioEngine::play(Voice voice, std::shared_ptr<PcmTrack> track)
{
    {
        DeviceLock lock(device_);
        voices_[voice] = VoiceState{track.get(), 0};
    }
    std::shared_ptr<PcmTrack> old = std::exchange(tracks_[voice], std::move(track));
    if (old) old->cancel();
}

std::int64_t AudioEngine::stop(Voice voice)
{
    std::int64_t silentFrom = 0;
    {
        DeviceLock lock(device_);
        voices_[voice] = VoiceState{};
        silentFrom = framesMixed_.load(std::memory_order_relaxed);
    }
    std::shared_ptr<PcmTrack> old = std::exchange(tracks_[voice], nullptr);
    if (old) old->cancel();
    return silentFrom;
}

void AudioEngine::hold(Voice voice)
{
    DeviceLock lock(device_);
    rules_[voice].held = true;
}

void AudioEngine::release(Voice voice, std::vector<std::shared_ptr<PcmTrack>> after)
{
    after.erase(std::remove(after.begin(), after.end(), nullptr), after.end());
    if (after.size() > size_t(kVoiceCount)) after.erase(after.begin(), after.end() - kVoiceCount);
    StartRule rule;
    for (const std::shared_ptr<PcmTrack> &t : after) rule.after[size_t(rule.afterCount++)] = t.get();
    {
        DeviceLock lock(device_);
        rules_[voice] = rule;
    }
    // The tracks the callback no longer looks at may go now.
    waitedFor_[voice] = std::move(after);
}

void AudioEngine::waitUntilPlayedOut(Voice voice, const std::shared_ptr<PcmTrack> &track, Clock::time_point deadline,
                                     const std::function<bool()> &keepWaiting)
{
    if (!device_ || !track) return;
    auto goOn = [&] { return Clock::now() < deadline && (!keepWaiting || keepWaiting()); };
    std::int64_t lastMixed = framesMixed();
    Clock::time_point lastProgress = Clock::now();
    while (!track->playedOut.load(std::memory_order_acquire)) {
        if (tracks_[voice] != track || !goOn()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point now = Clock::now();
        const std::int64_t mixed = framesMixed();
        if (mixed != lastMixed) {
            lastMixed = mixed;
            lastProgress = now;
        } else if (now - lastProgress > kStalledDevice) {
            return;
        }
    }
    // A driver without a hardware clock may call back a little faster than
    // real time: the wait still lasts the sound's length.
    if (track->firstMixedFrame.load() < 0) return;
    const auto length = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(track->framesReady()) / kMixRate));
    const Clock::time_point end = Clock::time_point(Clock::duration(track->firstMixedTime.load())) + length;
    while (Clock::now() < end && goOn()) std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(1)));
}

void AudioEngine::decode(std::shared_ptr<SoundSource> source, std::shared_ptr<PcmTrack> track)
{
    decoders_.decode(std::move(source), std::move(track));
}

void AudioEngine::render(std::int16_t *out, int frames)
{
    if (!offline_) return;
    while (frames > 0) {
        const int n = std::min(frames, bufferFrames_);
        // What the device's callback finds ready depends on how fast the
        // decoder ran; offline every track is as far along as it can be.
        for (int vi = 0; vi < kVoiceCount; ++vi) {
            const VoiceState &v = voices_[size_t(vi)];
            if (!v.track || (v.position == 0 && rules_[size_t(vi)].held)) continue;
            const std::int64_t needed = std::max(v.position + n, v.position == 0 ? kStartLeadFrames : 0);
            while (!v.track->isSettled() && !v.track->isCancelled() && v.track->framesReady() < needed)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        mix(out, n);
        out += n * kMixChannels;
        frames -= n;
    }
}

void AudioEngine::callback(void *engine, std::uint8_t *stream, int bytes)
{
    auto *self = static_cast<AudioEngine *>(engine);
    auto *out = reinterpret_cast<std::int16_t *>(stream);
    int frames = bytes / int(kMixChannels * sizeof(std::int16_t));
    while (frames > 0) {
        const int n = std::min(frames, self->bufferFrames_);
        self->mix(out, n);
        out += n * kMixChannels;
        frames -= n;
    }
}

// Runs on the audio thread with the device lock held: no allocation, no
// waiting, only the voices' ready frames.
void AudioEngine::mix(std::int16_t *out, int frames)
{
    const std::int64_t bufferStart = framesMixed_.load(std::memory_order_relaxed);
    std::int32_t *acc = accumulator_.data();
    std::fill(acc, acc + frames * kMixChannels, 0);
    // Where in this buffer a voice's track ended (for the voices that wait on it).
    std::array<const PcmTrack *, kVoiceCount> endedTrack{};
    std::array<int, kVoiceCount> endedAt{};
    for (int vi = 0; vi < kVoiceCount; ++vi) {
        VoiceState &v = voices_[size_t(vi)];
        PcmTrack *t = v.track;
        if (!t) continue;
        int done = 0;
        if (v.position == 0) {
            StartRule &rule = rules_[size_t(vi)];
            if (rule.held) continue;
            if (rule.afterCount > 0) {
                bool waiting = false;
                for (int a = 0; a < rule.afterCount && !waiting; ++a)
                    for (const VoiceState &other : voices_) waiting |= other.track == rule.after[size_t(a)];
                if (waiting) continue;
                for (int a = 0; a < rule.afterCount; ++a)
                    for (int w = 0; w < kVoiceCount; ++w)
                        if (endedTrack[size_t(w)] == rule.after[size_t(a)]) done = std::max(done, endedAt[size_t(w)]);
                rule.afterCount = 0;
            }
        }
        const bool settled = t->isSettled();
        const std::int64_t ready = t->framesReady();
        if (v.position == 0 && !settled && ready < kStartLeadFrames) continue;
        const int startAt = done;
        while (done < frames && v.position < ready) {
            std::int64_t contiguous = 0;
            const std::int16_t *src = t->framesAt(v.position, contiguous);
            const int n = int(std::min({std::int64_t(frames - done), ready - v.position, contiguous}));
            std::int32_t *dst = acc + done * kMixChannels;
            for (int i = 0; i < n * kMixChannels; ++i) dst[i] += src[i];
            done += n;
            v.position += n;
        }
        t->markPlayed(v.position);
        if (done > startAt && t->firstMixedFrame.load(std::memory_order_relaxed) < 0) {
            t->firstMixedTime.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
            t->firstMixedFrame.store(bufferStart + startAt, std::memory_order_release);
        }
        if (settled && v.position >= ready) {
            t->playedOut.store(true, std::memory_order_release);
            v.track = nullptr;
            endedTrack[size_t(vi)] = t;
            endedAt[size_t(vi)] = done;
        }
    }
    clipMix(acc, out, frames * kMixChannels);
    framesMixed_.store(bufferStart + frames, std::memory_order_release);
}

} // namespace sound
