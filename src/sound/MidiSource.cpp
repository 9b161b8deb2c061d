// MIDI files rendered by the shared MIDI synthesizer.
#include "sound/MidiSource.h"

#include "sound/MidiSynth.h"
#include "sound/PcmTrack.h"
#include "platform/RegularFile.h"

namespace sound {

namespace {

constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;

class MidiSource final : public SoundSource {
public:
    MidiSource(QByteArray bytes, MidiSynth &synth) : bytes_(std::move(bytes)), synth_(synth) {}

    void decodeInto(PcmTrack &track) override { synth_.render(bytes_, track); }

private:
    QByteArray bytes_;
    MidiSynth &synth_;
};

} // namespace

std::unique_ptr<SoundSource> openMidiSound(const QString &path, const QString &soundfont)
{
    std::optional<QByteArray> bytes = platform::readWholeRegularFile(path, kMaxMidiBytes);
    if (!bytes || !bytes->startsWith("MThd")) return nullptr;
    // The first MIDI file starts the soundfont loading, off this thread.
    return std::make_unique<MidiSource>(std::move(*bytes), MidiSynth::forSoundfont(soundfont));
}

} // namespace sound
