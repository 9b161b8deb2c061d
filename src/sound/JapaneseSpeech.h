#pragma once
// Japanese speech offline: MeCab turns a line into its katakana
// pronunciation, espeak-ng (voice "ja") speaks that, and the samples play on
// the speech voice of the audio engine while they are made. Both engines live
// in the speech module (SpeechEngine.h) and load on a worker thread of their
// own once the creating thread's event loop runs (at start-up: once the
// windows are up, so that mapping the engines' libraries does not hold them
// back), or at the first line, so neither start-up nor a click waits for them.
#include "sound/SpeechEngine.h"
#include "sound/SpeechVoice.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace sound {

class AudioEngine;
class PcmTrack;

struct SpeechSetup {
    QString dictionaryFolder; // MeCab's IPADIC, UTF-8
    QString voiceDataParent;  // the folder holding espeak-ng-data
    QString settingsFile;     // where the voice values are kept; empty: not kept
    QString module = QString::fromLatin1(kSpeechModule); // the engines' module (ModuleLoader.h)

    // The dictionary and voice of this installation, the voice values in
    // the user's configuration folder.
    static SpeechSetup installed();
};

class JapaneseSpeech final : public SpeechVoice {
public:
    // The speech on engine, or null when the dictionary, the Japanese voice or
    // the speech module is not installed.
    static std::unique_ptr<JapaneseSpeech> create(AudioEngine &engine, SpeechSetup setup);
    ~JapaneseSpeech() override;

    void speak(const QString &text) override;
    void stop() override;
    std::int32_t state() const override;
    VoiceSettings voiceSettings() const override;
    void setVoiceSettings(const VoiceSettings &settings) override;

    // The samples of the line spoken last (or being spoken).
    std::shared_ptr<PcmTrack> currentTrack() const { return current_; }
    // Blocks until the engines have loaded (or failed); for measurements.
    void waitUntilLoaded();

    // Lines longer than this are spoken up to here.
    static constexpr qsizetype kMaxSpokenChars = 2000;

private:
    JapaneseSpeech(AudioEngine &engine, SpeechSetup setup, QString module);
    void work();
    // Lets the worker load the engines.
    void allowLoading();

    struct Line {
        QString text;
        std::shared_ptr<PcmTrack> track;
        VoiceSettings voice;
    };

    AudioEngine &engine_;
    SpeechSetup setup_;
    QString module_; // the speech module's file
    VoiceSettings settings_;
    std::shared_ptr<PcmTrack> current_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Line> pending_;
    bool quit_ = false;
    bool loadAllowed_ = false;
    bool loaded_ = false;
    std::atomic<bool> failed_{false};
    std::thread worker_;
    QObject loadTimerContext_; // ends the pending allowLoading() call with the speech
};

} // namespace sound
