// MIDI files rendered by the shared MIDI synthesizer of the MIDI module.
#include "sound/MidiSource.h"

#include "sound/MidiRenderer.h"
#include "sound/ModuleLoader.h"
#include "sound/PcmTrack.h"
#include "platform/RegularFile.h"

namespace sound {

namespace {

constexpr qint64 kMaxMidiBytes = 16 * 1024 * 1024;

QString midiModule()
{
    static const QString path = modules::locate(QString::fromLatin1(kMidiModule));
    return path;
}

// The module's renderer for soundfont; the module loads the first time.
MidiRenderer *midiRenderer(const QString &soundfont)
{
    static const auto factory = reinterpret_cast<MidiRendererFactory>(modules::resolve(midiModule(), kMidiRendererEntry));
    return factory ? factory(soundfont) : nullptr;
}

// The track as the renderer writes it.
class TrackTarget final : public MidiTrack {
public:
    explicit TrackTarget(PcmTrack &track) : track_(track) {}
    bool isCancelled() const override { return track_.isCancelled(); }
    bool isFull() const override { return track_.isFull(); }
    std::int64_t room() const override { return track_.room(); }
    std::int64_t append(const std::int16_t *frames, std::int64_t count) override { return track_.append(frames, count); }
    void finish() override { track_.finish(); }
    void fail() override { track_.fail(); }

private:
    PcmTrack &track_;
};

class MidiSource final : public SoundSource {
public:
    MidiSource(QByteArray bytes, QString soundfont) : bytes_(std::move(bytes)), soundfont_(std::move(soundfont)) {}

    // On the decoder's thread: the module and the soundfont load off the
    // user-interface thread.
    void decodeInto(PcmTrack &track) override
    {
        MidiRenderer *renderer = midiRenderer(soundfont_);
        if (!renderer) {
            track.fail();
            return;
        }
        TrackTarget target(track);
        renderer->render(bytes_, target);
    }

private:
    QByteArray bytes_;
    QString soundfont_;
};

} // namespace

std::unique_ptr<SoundSource> openMidiSound(const QString &path, const QString &soundfont)
{
    // Without the MIDI module a MIDI file is as unplayable as a broken one.
    if (midiModule().isEmpty()) return nullptr;
    std::optional<QByteArray> bytes = platform::readWholeRegularFile(path, kMaxMidiBytes);
    if (!bytes || !bytes->startsWith("MThd")) return nullptr;
    return std::make_unique<MidiSource>(std::move(*bytes), soundfont);
}

} // namespace sound
