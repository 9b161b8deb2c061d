#pragma once
// MIDI rendering behind one small interface of ours: FluidSynth and what it
// pulls in are built into a module of their own (lumika_midi, MidiSynth.cpp),
// loaded by the first MIDI sound's decoder, so the program starts without
// them; without the module a MIDI file is not playable.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace sound {

// What a MIDI sound is rendered into: interleaved stereo frames of the
// mixer's format (kMixRate, kMixChannels), as a PcmTrack takes them.
class MidiTrack {
public:
    virtual ~MidiTrack() = default;
    virtual bool isCancelled() const = 0;
    virtual bool isFull() const = 0;
    // Frames append() takes now without waiting.
    virtual std::int64_t room() const = 0;
    virtual std::int64_t append(const std::int16_t *frames, std::int64_t count) = 0;
    virtual void finish() = 0;
    virtual void fail() = 0;
};

class MidiRenderer {
public:
    virtual ~MidiRenderer() = default; // the module keeps its renderers
    // Renders the Standard MIDI File smf into track, then finishes or fails
    // it; returns when the track is settled.
    virtual void render(const QByteArray &smf, MidiTrack &track) = 0;
};

// The module's one export, by this name: the renderer of a soundfont (made
// on first use, kept by the module until the program ends).
inline constexpr char kMidiModule[] = "lumika_midi";
inline constexpr char kMidiRendererEntry[] = "lumika_midi_renderer_v1";
using MidiRendererFactory = MidiRenderer *(*)(const QString &soundfont);

} // namespace sound
