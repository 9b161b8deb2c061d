#include "sound/PcmConverter.h"

#include "sound/AudioLibraries.h"
#include "sound/PcmTrack.h"

namespace sound {

namespace {

constexpr size_t kOutFramesPerPass = 16384;

} // namespace

PcmConverter::PcmConverter(int sourceRate, int sourceChannels) : channels_(sourceChannels)
{
    if (sourceRate <= 0 || sourceChannels <= 0) return;
    if (sourceRate != kMixRate) {
        lib_ = audioLibraries();
        if (!lib_) return;
        // The quality sox itself uses by default; it converts a long file in
        // a fraction of the time libsamplerate's sinc converters take.
        const soxr_io_spec_t io = lib_->soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
        const soxr_quality_spec_t quality = lib_->soxr_quality_spec(SOXR_HQ, 0);
        soxr_error_t error = nullptr;
        resampler_ = lib_->soxr_create(double(sourceRate), double(kMixRate), kMixChannels, &error, &io, &quality, nullptr);
        if (error || !resampler_) return;
        out_.resize(kOutFramesPerPass * kMixChannels);
    }
    valid_ = true;
}

PcmConverter::~PcmConverter()
{
    if (resampler_) lib_->soxr_delete(resampler_);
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
    return resample(stereo_.data(), count, track);
}

void PcmConverter::flush(PcmTrack &track)
{
    if (valid_ && resampler_) resample(nullptr, 0, track);
}

bool PcmConverter::resample(const std::int16_t *frames, std::int64_t count, PcmTrack &track)
{
    for (;;) {
        size_t used = 0, made = 0;
        if (lib_->soxr_process(resampler_, frames, size_t(count), frames ? &used : nullptr, out_.data(), kOutFramesPerPass, &made))
            return false;
        if (made > 0 && track.append(out_.data(), std::int64_t(made)) < std::int64_t(made)) return false;
        if (frames) {
            frames += used * kMixChannels;
            count -= std::int64_t(used);
        }
        // Done when the input is used up and the output did not fill the
        // buffer (at the end: when nothing more comes).
        if (count == 0 && made < kOutFramesPerPass && (frames || made == 0)) return true;
    }
}

} // namespace sound
