#pragma once
// The audio libraries (SDL2 for the device, libsndfile for WAV and MP3, the
// SoX resampler) reached through a table of their functions that the audio
// module (lumika_audio, AudioModule.cpp) fills: only the module links them,
// so the program starts without mapping them and what they pull in
// (PulseAudio, ALSA, the codecs), and loads them with the first sound.
#include <SDL.h>
#include <sndfile.h>
#include <soxr.h>

namespace sound {

// Every library function the sound code calls, by its own name.
#define LUMIKA_AUDIO_LIBRARY_FUNCTIONS(F)                                                                            \
    F(SDL_SetHint)                                                                                                   \
    F(SDL_SetHintWithPriority)                                                                                       \
    F(SDL_InitSubSystem)                                                                                             \
    F(SDL_QuitSubSystem)                                                                                             \
    F(SDL_OpenAudioDevice)                                                                                           \
    F(SDL_CloseAudioDevice)                                                                                          \
    F(SDL_PauseAudioDevice)                                                                                          \
    F(SDL_LockAudioDevice)                                                                                           \
    F(SDL_UnlockAudioDevice)                                                                                         \
    F(SDL_GetCurrentAudioDriver)                                                                                     \
    F(sf_open_fd)                                                                                                    \
    F(sf_close)                                                                                                      \
    F(sf_command)                                                                                                    \
    F(sf_readf_short)                                                                                                \
    F(sf_error)                                                                                                      \
    F(soxr_io_spec)                                                                                                  \
    F(soxr_quality_spec)                                                                                             \
    F(soxr_create)                                                                                                   \
    F(soxr_process)                                                                                                  \
    F(soxr_delete)

struct AudioLibraries {
#define LUMIKA_AUDIO_LIBRARY_MEMBER(name) decltype(&::name) name;
    LUMIKA_AUDIO_LIBRARY_FUNCTIONS(LUMIKA_AUDIO_LIBRARY_MEMBER)
#undef LUMIKA_AUDIO_LIBRARY_MEMBER
};

// The table, loading the module on the first call (from any thread); null
// when the module is missing or does not load: then no sound plays.
const AudioLibraries *audioLibraries();

// The module's one export, by this name: its filled table.
inline constexpr char kAudioModule[] = "lumika_audio";
inline constexpr char kAudioLibrariesEntry[] = "lumika_audio_libraries_v1";
using AudioLibrariesEntry = const AudioLibraries *(*)();

} // namespace sound
