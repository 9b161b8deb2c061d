#pragma once
// Sound files opened and checked on the calling thread (only their header is
// read), then decoded into a track on another thread.
#include <QString>

#include <memory>

namespace sound {

class PcmTrack;

// How a file is played, chosen by its extension: WAV as wave audio (RIFF
// WAVE files only), MP3 as MPEG (any format the decoder reads), MID as MIDI
// rendered with the General MIDI soundfont. FLAC (FLAC files only) is for
// recorded announcements; chimes keep to the three above.
enum class SoundKind { Wave, Mpeg, Midi, Flac };

class SoundSource {
public:
    virtual ~SoundSource() = default;
    // Decodes the whole sound into track, then marks it complete (or failed);
    // stops early when the track is cancelled or full.
    virtual void decodeInto(PcmTrack &track) = 0;
};

// The opened sound, or null when path cannot be opened as kind. Never blocks
// on a non-regular file.
std::unique_ptr<SoundSource> openSound(const QString &path, SoundKind kind);

// The soundfont MIDI files are rendered with.
QString midiSoundfont();

} // namespace sound
