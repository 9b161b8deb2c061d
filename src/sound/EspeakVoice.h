#pragma once
// The espeak-ng library with its Japanese voice, which reads kana. espeak-ng
// keeps one engine per process: this is it, used by one thread at a time.
#include <QString>

#include "sound/SpeechVoice.h"

namespace sound {

class PcmTrack;

namespace espeak {

// Whether the voice data under dataParent has the Japanese voice (no loading).
bool voicePresent(const QString &dataParent);

// Loads the engine and the Japanese voice, once per process (later calls
// return the first result). Note: espeak-ng sets the process's LC_CTYPE to a
// UTF-8 locale when it loads.
bool start(const QString &dataParent);

// Speaks kana into track (mixer format) while it is made; returns when done
// or when the track is cancelled. Does not finish the track.
bool synthesize(const QString &kana, const VoiceSettings &voice, PcmTrack &track);

} // namespace espeak
} // namespace sound
