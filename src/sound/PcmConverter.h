#pragma once
// Turns decoded 16-bit PCM of any rate and channel count into the mixer's
// stereo frames and appends them to a track. Mono is copied to both
// channels, more than two channels keep the first two; a source at the
// mixer's rate is taken sample for sample, any other rate is resampled
// (the SoX resampler at its high quality, band-limited), the length kept to
// the sample.
#include <cstdint>
#include <vector>

struct soxr;

namespace sound {

class PcmTrack;
struct AudioLibraries;

class PcmConverter {
public:
    PcmConverter(int sourceRate, int sourceChannels);
    ~PcmConverter();
    PcmConverter(const PcmConverter &) = delete;
    PcmConverter &operator=(const PcmConverter &) = delete;

    bool isValid() const { return valid_; }
    // Interleaved frames of the source format. Returns false once the track
    // is full (the rest of the sound is dropped).
    bool push(const std::int16_t *frames, std::int64_t count, PcmTrack &track);
    // Hands over what the resampler still holds.
    void flush(PcmTrack &track);

private:
    // frames null: the end of the input.
    bool resample(const std::int16_t *frames, std::int64_t count, PcmTrack &track);

    int channels_;
    bool valid_ = false;
    const AudioLibraries *lib_ = nullptr; // the resampler's functions, when resampling
    soxr *resampler_ = nullptr;
    std::vector<std::int16_t> stereo_, out_;
};

} // namespace sound
