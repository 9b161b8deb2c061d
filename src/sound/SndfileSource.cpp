// WAV, MP3 and FLAC through libsndfile.
#include "sound/SndfileSource.h"

#include "sound/AudioLibraries.h"
#include "sound/PcmConverter.h"
#include "sound/PcmTrack.h"
#include "platform/RegularFile.h"

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

constexpr int kMaxSourceRate = 768000;
// Counts single samples over all channels, not frames.
constexpr int kSamplesPerRead = 65536;

bool isWaveContainer(int format)
{
    const int container = format & SF_FORMAT_TYPEMASK;
    return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

// MPEG is recognised by its container, the others by their sample encoding.
bool isFloatEncoding(int format)
{
    const int sub = format & SF_FORMAT_SUBMASK;
    return sub == SF_FORMAT_FLOAT || sub == SF_FORMAT_DOUBLE || sub == SF_FORMAT_VORBIS || sub == SF_FORMAT_OPUS ||
           (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
}

// Owns the open libsndfile handle and closes it when destroyed; lib is only referenced and must
// outlive the source. Decoding reads on from the handle's position without seeking back, so a
// source serves for one track.
class SndfileSource final : public SoundSource {
public:
    SndfileSource(const AudioLibraries &lib, SNDFILE *file, const SF_INFO &info) : lib_(lib), file_(file), info_(info) {}
    ~SndfileSource() override { lib_.sf_close(file_); }
    SndfileSource(const SndfileSource &) = delete;
    SndfileSource &operator=(const SndfileSource &) = delete;

    // Each way out settles the track through fail or finish, so whoever waits for isSettled is not
    // left waiting once this returns.
    void decodeInto(PcmTrack &track) override
    {
        // Float sources are scaled to the full 16-bit range instead of
        // being clipped at +-1.
        if (isFloatEncoding(info_.format)) lib_.sf_command(file_, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
        PcmConverter converter(info_.samplerate, info_.channels);
        if (!converter.isValid()) {
            track.fail();
            return;
        }
        // Stereo reads 32768 frames at a time, six channels 10922. At least one frame is asked
        // for, however many channels there are.
        const sf_count_t framesPerRead = std::max(1, kSamplesPerRead / info_.channels);
        std::vector<std::int16_t> block(size_t(framesPerRead * info_.channels));
        while (!track.isCancelled()) {
            const sf_count_t got = lib_.sf_readf_short(file_, block.data(), framesPerRead);
            if (got <= 0) break;
            if (!converter.push(block.data(), got, track)) break;
        }
        // Flushing comes before the test below, so that frames published only now count as well.
        // An error after some frames were published still finishes the track, and what was decoded
        // can be played.
        converter.flush(track);
        if (lib_.sf_error(file_) != SF_ERR_NO_ERROR && track.framesReady() == 0) track.fail();
        else track.finish();
    }

private:
    const AudioLibraries &lib_;
    SNDFILE *file_;
    SF_INFO info_;
};

} // namespace

std::unique_ptr<SoundSource> openSndfileSound(const QString &path, SoundKind kind)
{
    const AudioLibraries *lib = audioLibraries();
    if (!lib) return nullptr;
    const int fd = platform::openRegularDescriptor(path).descriptor;
    if (fd < 0) return nullptr;
    // libsndfile expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    SNDFILE *file = lib->sf_open_fd(fd, SFM_READ, &info, SF_TRUE); // closes fd, also on failure
    if (!file) return nullptr;
    // decodeInto divides by the channel count, so zero must be refused here. libsndfile goes by
    // content, not by name: an MP3 named .wav opens, and only the container test turns it down.
    const bool usable = info.channels > 0 && info.samplerate > 0 && info.samplerate <= kMaxSourceRate &&
                        (kind != SoundKind::Wave || isWaveContainer(info.format)) &&
                        (kind != SoundKind::Flac || (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC);
    if (!usable) {
        // This also closes the descriptor, which the handle took over when it was opened.
        lib->sf_close(file);
        return nullptr;
    }
    return std::make_unique<SndfileSource>(*lib, file, info);
}

} // namespace sound
