#include "sound/SoundProbe.h"

#include "platform/RegularFile.h"
#include "sound/SndfileSource.h"
#include "sound/SoundSlots.h"

namespace sound {

bool canPlaySoundFile(const QString &path)
{
    if (path.isEmpty()) return false;
    const std::optional<SoundKind> kind = SoundSlots::kindOfPath(path);
    if (!kind) return false;
    if (*kind == SoundKind::Midi) {
        // A standard MIDI file starts with its header chunk, as the player
        // checks before it reads the tracks.
        const platform::FileRead head = platform::readRegularFile(path, 4);
        return head.ok() && head.bytes == "MThd";
    }
    return openSndfileSound(path, *kind) != nullptr;
}

} // namespace sound
