#pragma once
// What the broadcast needs of a speech engine: speak a line without waiting
// for it, stop at once, report a state, and keep adjustable voice values.
#include <cstdint>

#include <QString>

namespace sound {

struct VoiceSettings {
    static constexpr int kMinRate = 80, kMaxRate = 450;  // words a minute
    static constexpr int kMinPitch = 0, kMaxPitch = 99;
    static constexpr int kMinVolume = 0, kMaxVolume = 200; // per cent
    int rate = 160;
    int pitch = 50;
    int volume = 100;
    friend bool operator==(const VoiceSettings &, const VoiceSettings &) = default;
};

class SpeechVoice {
public:
    static constexpr std::int32_t kStateFailed = -1;

    virtual ~SpeechVoice() = default;
    // Starts speaking text and returns at once.
    virtual void speak(const QString &text) = 0;
    // Silences any speech in progress within one audio buffer.
    virtual void stop() = 0;
    // kStateFailed when the engine could not work, 0 otherwise.
    virtual std::int32_t state() const = 0;
    virtual VoiceSettings voiceSettings() const = 0;
    // Applies to the next line spoken, and is kept for the next run.
    virtual void setVoiceSettings(const VoiceSettings &settings) = 0;
};

} // namespace sound
