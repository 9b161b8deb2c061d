/*
 * Resolves the audio module's entry once and keeps the answer, so a failed load is not tried again
 * in this run.
 */
#include "sound/AudioLibraries.h"

#include "sound/ModuleLoader.h"

namespace sound {

const AudioLibraries *audioLibraries()
{
    static const AudioLibraries *const table = [] {
        const auto entry = reinterpret_cast<AudioLibrariesEntry>(
            modules::resolve(modules::locate(QString::fromLatin1(kAudioModule)), kAudioLibrariesEntry));
        return entry ? entry() : nullptr;
    }();
    return table;
}

} // namespace sound
