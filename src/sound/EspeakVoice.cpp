#include "sound/EspeakVoice.h"

#include "sound/SpeechFiles.h"

#include <QFile>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

namespace sound::espeak {

namespace {

constexpr int kBufferMs = 60; // samples reach the mixer in pieces this long

std::mutex engineMutex; // the library is not re-entrant
bool started = false;
bool startedOk = false;
int engineRate = 0;

// Where the synthesis callback puts its samples; set while synthesize runs.
struct Target {
    const SpeechEngine::SampleSink *sink;
    bool stopped = false;
};
Target *target = nullptr;

int onSamples(short *samples, int count, espeak_EVENT *)
{
    if (!target || target->stopped) return 1; // 1 stops the synthesis
    if (samples && count > 0 && !(*target->sink)(samples, count)) target->stopped = true;
    return target->stopped ? 1 : 0;
}

} // namespace

bool start(const QString &dataParent)
{
    std::lock_guard lock(engineMutex);
    if (started) return startedOk;
    started = true;
    if (!speechfiles::voicePresent(dataParent)) return false;
    const QByteArray path = QFile::encodeName(dataParent);
    engineRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, path.constData(), espeakINITIALIZE_DONT_EXIT);
    if (engineRate <= 0) return false;
    espeak_SetSynthCallback(&onSamples);
    // Named by its file under lang/, the voice is read alone; by the bare
    // language name the library first reads the header of every voice it has.
    startedOk = espeak_SetVoiceByName("jpx/ja") == EE_OK || espeak_SetVoiceByName("ja") == EE_OK;
    return startedOk;
}

int sampleRate()
{
    std::lock_guard lock(engineMutex);
    return startedOk ? engineRate : 0;
}

bool synthesize(const QString &kana, const VoiceSettings &voice, const SpeechEngine::SampleSink &sink)
{
    std::lock_guard lock(engineMutex);
    if (!startedOk) return false;
    espeak_SetParameter(espeakRATE, std::clamp(voice.rate, VoiceSettings::kMinRate, VoiceSettings::kMaxRate), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch), 0);
    espeak_SetParameter(espeakVOLUME, std::clamp(voice.volume, VoiceSettings::kMinVolume, VoiceSettings::kMaxVolume), 0);
    Target here{&sink};
    target = &here;
    const QByteArray utf8 = kana.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    target = nullptr;
    return result == EE_OK;
}

} // namespace sound::espeak
