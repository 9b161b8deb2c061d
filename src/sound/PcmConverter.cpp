#include "sound/PcmConverter.h"

#include "sound/PcmTrack.h"

#include <samplerate.h>

namespace sound {

namespace {

constexpr long kOutFramesPerPass = 4096;

} // namespace

PcmConverter::PcmConverter(int sourceRate, int sourceChannels) : channels_(sourceChannels)
{
    if (sourceRate <= 0 || sourceChannels <= 0) return;
    if (sourceRate != kMixRate) {
        int error = 0;
        // The fastest band-limited converter (about 97 dB, 80 % of the band):
        // plenty for chimes and speech, and a long file converts at about the
        // pace of sox, where the medium quality took three times as long.
        resampler_ = src_new(SRC_SINC_FASTEST, kMixChannels, &error);
        if (!resampler_) return;
        ratio_ = double(kMixRate) / sourceRate;
        out_.resize(size_t(kOutFramesPerPass * kMixChannels));
        outShort_.resize(out_.size());
    }
    valid_ = true;
}

PcmConverter::~PcmConverter()
{
    if (resampler_) src_delete(resampler_);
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
    const bool ok = held_.empty() || resample(held_.data(), long(held_.size() / kMixChannels), false, track);
    held_.resize(stereo_.size());
    src_short_to_float_array(stereo_.data(), held_.data(), int(held_.size()));
    return ok;
}

void PcmConverter::flush(PcmTrack &track)
{
    if (!valid_ || !resampler_) return;
    resample(held_.data(), long(held_.size() / kMixChannels), true, track);
    held_.clear();
}

bool PcmConverter::resample(const float *frames, long count, bool last, PcmTrack &track)
{
    for (;;) {
        SRC_DATA d{};
        d.data_in = frames;
        d.input_frames = count;
        d.data_out = out_.data();
        d.output_frames = kOutFramesPerPass;
        d.end_of_input = last ? 1 : 0;
        d.src_ratio = ratio_;
        if (src_process(resampler_, &d) != 0) return false;
        if (d.output_frames_gen > 0) {
            src_float_to_short_array(out_.data(), outShort_.data(), int(d.output_frames_gen * kMixChannels));
            if (track.append(outShort_.data(), d.output_frames_gen) < d.output_frames_gen) return false;
        }
        frames += d.input_frames_used * kMixChannels;
        count -= d.input_frames_used;
        // Done when the input is used up and, at the end, nothing more comes.
        if (count == 0 && (!last || d.output_frames_gen == 0)) return true;
    }
}

} // namespace sound
