// The audio module: the only code that links SDL2, libsndfile and the SoX
// resampler; it hands the sound code their functions (see AudioLibraries.h).
#include "sound/AudioLibraries.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const sound::AudioLibraries *lumika_audio_libraries_v1()
{
    static const sound::AudioLibraries table{
#define LUMIKA_AUDIO_LIBRARY_ADDRESS(name) &::name,
        LUMIKA_AUDIO_LIBRARY_FUNCTIONS(LUMIKA_AUDIO_LIBRARY_ADDRESS)
#undef LUMIKA_AUDIO_LIBRARY_ADDRESS
    };
    return &table;
}
