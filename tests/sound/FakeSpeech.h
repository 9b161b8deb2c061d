/*
 * Writes each request to speak, stop or change the voice as one line of text into the caller's
 * list, so a test can check what was asked and in which order, while the reported state stays as
 * given at construction.
 */
#pragma once
// A speech engine that only writes down what it is asked.
#include "sound/SpeechVoice.h"

#include <QStringList>

class FakeSpeech : public sound::SpeechVoice {
public:
    explicit FakeSpeech(QStringList &log, std::int32_t state = 0) : log_(log), state_(state) {}
    void speak(const QString &text) override { log_ << QStringLiteral("say ") + text; }
    void stop() override { log_ << QStringLiteral("stop"); }
    std::int32_t state() const override { return state_; }
    sound::VoiceSettings voiceSettings() const override { return settings_; }
    void setVoiceSettings(const sound::VoiceSettings &s) override
    {
        settings_ = s;
        log_ << QStringLiteral("voice %1 %2 %3").arg(s.rate).arg(s.pitch).arg(s.volume);
    }

private:
    // Kept by reference, so the list must outlive this object.
    QStringList &log_;
    std::int32_t state_;
    sound::VoiceSettings settings_;
};
