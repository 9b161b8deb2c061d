#pragma once
// MIDI rendering: the General MIDI soundfont is loaded once, on a worker
// thread of its own, the first time a MIDI file is to play; from then on
// each MIDI sound is rendered by that worker into its track, a few seconds
// ahead of the mixer. Several MIDI sounds play at once (one per slot): each
// has a synthesizer of its own, and every synthesizer shares the one loaded
// soundfont. All FluidSynth calls are in MidiSynth.cpp and run on the
// worker, one at a time. It is the MIDI module's renderer (MidiRenderer.h).
#include "sound/MidiRenderer.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace sound {

class MidiSynth final : public MidiRenderer {
public:
    // The renderer for soundfont, made (and its loading begun) on first use.
    static MidiSynth &forSoundfont(const QString &soundfont);
    ~MidiSynth() override;
    MidiSynth(const MidiSynth &) = delete;
    MidiSynth &operator=(const MidiSynth &) = delete;

    // Renders the Standard MIDI File smf into track, then finishes it (or
    // fails it when the soundfont or the file does not load). Returns when
    // the track is settled; a sound asked for while the soundfont loads
    // starts once it has loaded, or returns as soon as it is cancelled.
    void render(const QByteArray &smf, MidiTrack &track) override;

    struct Worker;

private:
    explicit MidiSynth(const QString &soundfont);
    std::unique_ptr<Worker> worker_;
};

} // namespace sound
