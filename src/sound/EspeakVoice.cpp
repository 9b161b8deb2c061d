#include "sound/EspeakVoice.h"

#include "sound/PcmConverter.h"
#include "sound/PcmTrack.h"

#include <QFile>
#include <QFileInfo>

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>

namespace sound::espeak {

namespace {

constexpr int kBufferMs = 60; // samples reach the mixer in pieces this long

std::mutex engineMutex; // the library is not re-entrant
bool started = false;
bool startedOk = false;
int sampleRate = 0;

// Where the synthesis callback puts its samples; set while synthesize runs.
struct Target {
    PcmTrack *track;
    PcmConverter *converter;
    bool full = false;
};
Target *target = nullptr;

int onSamples(short *samples, int count, espeak_EVENT *)
{
    if (!target || target->track->isCancelled() || target->full) return 1; // 1 stops the synthesis
    if (samples && count > 0 && !target->converter->push(samples, count, *target->track)) target->full = true;
    return 0;
}

} // namespace

bool voicePresent(const QString &dataParent)
{
    const QString data = dataParent + QStringLiteral("/espeak-ng-data/");
    for (const char *name : {"phontab", "phondata", "phonindex", "intonations", "ja_dict", "lang/jpx/ja"})
        if (!QFileInfo(data + QLatin1StringView(name)).isFile()) return false;
    return true;
}

bool start(const QString &dataParent)
{
    std::lock_guard lock(engineMutex);
    if (started) return startedOk;
    started = true;
    if (!voicePresent(dataParent)) return false;
    const QByteArray path = QFile::encodeName(dataParent);
    sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBufferMs, path.constData(), espeakINITIALIZE_DONT_EXIT);
    if (sampleRate <= 0) return false;
    espeak_SetSynthCallback(&onSamples);
    startedOk = espeak_SetVoiceByName("ja") == EE_OK;
    return startedOk;
}

bool synthesize(const QString &kana, const VoiceSettings &voice, PcmTrack &track)
{
    std::lock_guard lock(engineMutex);
    if (!startedOk) return false;
    espeak_SetParameter(espeakRATE, std::clamp(voice.rate, VoiceSettings::kMinRate, VoiceSettings::kMaxRate), 0);
    espeak_SetParameter(espeakPITCH, std::clamp(voice.pitch, VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch), 0);
    espeak_SetParameter(espeakVOLUME, std::clamp(voice.volume, VoiceSettings::kMinVolume, VoiceSettings::kMaxVolume), 0);
    PcmConverter converter(sampleRate, 1);
    Target here{&track, &converter};
    target = &here;
    const QByteArray utf8 = kana.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    target = nullptr;
    if (!track.isCancelled()) converter.flush(track);
    return result == EE_OK;
}

} // namespace sound::espeak
