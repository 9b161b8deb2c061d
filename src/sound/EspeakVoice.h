#pragma once
// The espeak-ng library with its Japanese voice, which reads kana. espeak-ng
// keeps one engine per process: this is it, used by one thread at a time.
#include <QString>

#include "sound/SpeechEngine.h"

namespace sound {
namespace espeak {

// Loads the engine and the Japanese voice, once per process (later calls
// return the first result). Note: espeak-ng sets the process's LC_CTYPE to a
// UTF-8 locale when it loads.
bool start(const QString &dataParent);

// The rate of the mono samples it makes, once started.
int sampleRate();

// Speaks kana into sink while it is made; returns when done or when the sink
// says stop.
bool synthesize(const QString &kana, const VoiceSettings &voice, const SpeechEngine::SampleSink &sink);

} // namespace espeak
} // namespace sound
