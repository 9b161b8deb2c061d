// The speech module: MeCab and espeak-ng behind SpeechEngine, built as a
// library the program loads when its speech starts.
#include "sound/EspeakVoice.h"
#include "sound/KatakanaReader.h"
#include "sound/SpeechEngine.h"

#include <QtGlobal>

#include <memory>

namespace {

class ModuleSpeechEngine final : public sound::SpeechEngine {
public:
    bool start(const QString &dictionaryFolder, const QString &voiceDataParent) override
    {
        reader_ = sound::KatakanaReader::open(dictionaryFolder);
        return reader_ && sound::espeak::start(voiceDataParent);
    }
    int sampleRate() const override { return sound::espeak::sampleRate(); }
    QString reading(const QString &text) override { return reader_ ? reader_->reading(text) : QString(); }
    bool synthesize(const QString &kana, const sound::VoiceSettings &voice, const SampleSink &sink) override
    {
        return sound::espeak::synthesize(kana, voice, sink);
    }

private:
    std::unique_ptr<sound::KatakanaReader> reader_;
};

} // namespace

extern "C" Q_DECL_EXPORT sound::SpeechEngine *lumika_speech_engine_v1()
{
    return new ModuleSpeechEngine;
}
