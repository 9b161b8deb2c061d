/*
 * Routes a MIDI file to the renderer with the configured soundfont, and each other kind to the
 * sndfile reader.
 */
#include "sound/SoundSource.h"

#include "sound/MidiSource.h"
#include "sound/SndfileSource.h"

namespace sound {

QString midiSoundfont() { return QStringLiteral(LUMIKA_SOUNDFONT); }

std::unique_ptr<SoundSource> openSound(const QString &path, SoundKind kind)
{
    if (kind == SoundKind::Midi) return openMidiSound(path, midiSoundfont());
    return openSndfileSound(path, kind);
}

} // namespace sound
