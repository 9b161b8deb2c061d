// MIDI files rendered offline with FluidSynth.
#include "sound/MidiSource.h"

#include "sound/PcmTrack.h"
#include "platform/RegularFile.h"

#include <QFile>

#include <fluidsynth.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace sound {

namespace {

constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;
constexpr int kBlockFrames = 1024;
// The player reports "playing" for about two seconds after the last event;
// the render ends once the notes have died away below this level, at most
// this long after the last event.
constexpr int kSilentPeak = 8;
constexpr std::int64_t kMaxTailFrames = 2 * kMixRate;
constexpr double kSynthGain = 0.8; // FluidSynth's 0.2 leaves a GM soundfont very quiet

void silenceFluidLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

struct Fluid {
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    fluid_player_t *player = nullptr;
    Fluid() = default;
    Fluid(const Fluid &) = delete;
    Fluid &operator=(const Fluid &) = delete;
    ~Fluid()
    {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

class MidiSource final : public SoundSource {
public:
    MidiSource(QByteArray bytes, QString soundfont) : bytes_(std::move(bytes)), soundfont_(std::move(soundfont)) {}

    void decodeInto(PcmTrack &track) override
    {
        Fluid f;
        if (!startPlayer(f)) {
            track.fail();
            return;
        }
        std::int16_t block[kBlockFrames * kMixChannels];
        std::int64_t tail = 0;
        while (!track.isCancelled() && !track.isFull() && fluid_player_get_status(f.player) == FLUID_PLAYER_PLAYING) {
            const bool pastLastEvent = fluid_player_get_current_tick(f.player) >= fluid_player_get_total_ticks(f.player);
            if (fluid_synth_write_s16(f.synth, kBlockFrames, block, 0, 2, block, 1, 2) != FLUID_OK) break;
            if (pastLastEvent) {
                const int peak = std::abs(*std::max_element(block, block + kBlockFrames * kMixChannels,
                                                            [](int a, int b) { return std::abs(a) < std::abs(b); }));
                tail += kBlockFrames;
                if (peak < kSilentPeak || tail > kMaxTailFrames) break;
            }
            track.append(block, kBlockFrames);
        }
        track.finish();
    }

private:
    bool startPlayer(Fluid &f) const
    {
        silenceFluidLog();
        f.settings = new_fluid_settings();
        if (!f.settings) return false;
        fluid_settings_setnum(f.settings, "synth.sample-rate", kMixRate);
        fluid_settings_setint(f.settings, "synth.lock-memory", 0);
        fluid_settings_setnum(f.settings, "synth.gain", kSynthGain);
        fluid_settings_setstr(f.settings, "player.timing-source", "sample");
        f.synth = new_fluid_synth(f.settings);
        if (!f.synth || fluid_synth_sfload(f.synth, QFile::encodeName(soundfont_).constData(), 1) < 0) return false;
        f.player = new_fluid_player(f.synth);
        return f.player && fluid_player_add_mem(f.player, bytes_.constData(), size_t(bytes_.size())) == FLUID_OK &&
               fluid_player_play(f.player) == FLUID_OK;
    }

    QByteArray bytes_;
    QString soundfont_;
};

} // namespace

std::unique_ptr<SoundSource> openMidiSound(const QString &path, const QString &soundfont)
{
    std::optional<QByteArray> bytes = platform::readWholeRegularFile(path, kMaxMidiBytes);
    if (!bytes || !bytes->startsWith("MThd")) return nullptr;
    return std::make_unique<MidiSource>(std::move(*bytes), soundfont);
}

} // namespace sound
