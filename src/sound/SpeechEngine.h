#pragma once
// The speech engines behind one small interface of ours: MeCab reads a line
// as katakana, espeak-ng speaks the kana. They are built into a module of
// their own (lumika_speech), loaded by the speech's worker when it starts, so
// the program starts without loading them and runs without them (the
// broadcast then has no speech).
#include "sound/SpeechVoice.h"

#include <QString>

#include <functional>

namespace sound {

class SpeechEngine {
public:
    // Mono samples as they are made; returns false to stop the synthesis.
    using SampleSink = std::function<bool(const short *samples, int count)>;

    virtual ~SpeechEngine() = default;
    // Loads the dictionary and the Japanese voice; false when either fails.
    virtual bool start(const QString &dictionaryFolder, const QString &voiceDataParent) = 0;
    // The rate of the samples, once started.
    virtual int sampleRate() const = 0;
    // The katakana reading of text.
    virtual QString reading(const QString &text) = 0;
    // Speaks kana into sink; returns when done or stopped, false on failure.
    virtual bool synthesize(const QString &kana, const VoiceSettings &voice, const SampleSink &sink) = 0;
};

// The module's one export, by this name: a new engine, owned by the caller.
inline constexpr char kSpeechModule[] = "lumika_speech";
inline constexpr char kSpeechEngineEntry[] = "lumika_speech_engine_v1";
using SpeechEngineFactory = SpeechEngine *(*)();

} // namespace sound
