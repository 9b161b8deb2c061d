#include "sound/PcmConverter.h"

#include "sound/PcmTrack.h"

#include <SDL.h>

namespace sound {

PcmConverter::PcmConverter(int sourceRate, int sourceChannels) : channels_(sourceChannels)
{
    if (sourceRate <= 0 || sourceChannels <= 0) return;
    if (sourceRate != kMixRate) {
        resampler_ = SDL_NewAudioStream(AUDIO_S16SYS, kMixChannels, sourceRate, AUDIO_S16SYS, kMixChannels, kMixRate);
        if (!resampler_) return;
    }
    valid_ = true;
}

PcmConverter::~PcmConverter()
{
    if (resampler_) SDL_FreeAudioStream(resampler_);
}

bool PcmConverter::push(const std::int16_t *frames, std::int64_t count, PcmTrack &track)
{
    if (!valid_ || count <= 0) return valid_;
    stereo_.resize(size_t(count * kMixChannels));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int16_t *in = frames + i * channels_;
        stereo_[size_t(2 * i)] = in[0];
        stereo_[size_t(2 * i + 1)] = channels_ > 1 ? in[1] : in[0];
    }
    if (!resampler_) return track.append(stereo_.data(), count) == count;
    if (SDL_AudioStreamPut(resampler_, stereo_.data(), int(stereo_.size() * sizeof(std::int16_t))) != 0) return false;
    return drain(track);
}

void PcmConverter::flush(PcmTrack &track)
{
    if (!resampler_) return;
    SDL_AudioStreamFlush(resampler_);
    drain(track);
}

bool PcmConverter::drain(PcmTrack &track)
{
    constexpr int kFramesPerGet = 4096;
    std::int16_t out[kFramesPerGet * kMixChannels];
    for (;;) {
        const int bytes = SDL_AudioStreamGet(resampler_, out, int(sizeof out));
        if (bytes <= 0) return bytes == 0;
        const std::int64_t got = bytes / std::int64_t(kMixChannels * sizeof(std::int16_t));
        if (track.append(out, got) < got) return false;
    }
}

} // namespace sound
