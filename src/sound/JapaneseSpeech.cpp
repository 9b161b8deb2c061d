/*
 * Speaks one line at a time without holding up the caller. A call to speak() puts a fresh streamed
 * track on the engine's speech voice and leaves the line in a single pending slot; the worker
 * takes it, turns the text into kana and fills that same track with converted samples while it
 * plays. The track is the link between the two sides: cancelling it ends the synthesis. The mutex
 * guards the pending line and the worker's flags, while the voice settings and current track are
 * used without it and so belong to the calling thread.
 */
#include "sound/JapaneseSpeech.h"

#include "sound/AudioEngine.h"
#include "sound/ModuleLoader.h"
#include "sound/PcmConverter.h"
#include "sound/PcmTrack.h"
#include "sound/SpeechEngine.h"
#include "sound/SpeechFiles.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>
#include <QStandardPaths>

#include <algorithm>

namespace sound {

namespace {

VoiceSettings readVoiceSettings(const QString &file)
{
    // A missing key keeps the default; text that is no number becomes 0 in toInt() and is then
    // clamped into the range.
    VoiceSettings v;
    if (file.isEmpty()) return v;
    const QSettings stored(file, QSettings::IniFormat);
    v.rate = std::clamp(stored.value(QStringLiteral("rate"), v.rate).toInt(), VoiceSettings::kMinRate, VoiceSettings::kMaxRate);
    v.pitch = std::clamp(stored.value(QStringLiteral("pitch"), v.pitch).toInt(), VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch);
    v.volume = std::clamp(stored.value(QStringLiteral("volume"), v.volume).toInt(), VoiceSettings::kMinVolume,
                          VoiceSettings::kMaxVolume);
    return v;
}

} // namespace

SpeechSetup SpeechSetup::installed()
{
    return SpeechSetup{QStringLiteral(LUMIKA_MECAB_DICDIR), QStringLiteral(LUMIKA_ESPEAK_DATA_PARENT),
                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/speech.ini")};
}

// A non-null result does not yet mean that the engines load: that happens later on the worker, and
// a failure shows in state().
std::unique_ptr<JapaneseSpeech> JapaneseSpeech::create(AudioEngine &engine, SpeechSetup setup)
{
    if (!speechfiles::dictionaryPresent(setup.dictionaryFolder) || !speechfiles::voicePresent(setup.voiceDataParent))
        return nullptr;
    // Without the module of the engines there is no speech either.
    QString module = modules::locate(setup.module);
    if (module.isEmpty()) return nullptr;
    return std::unique_ptr<JapaneseSpeech>(new JapaneseSpeech(engine, std::move(setup), std::move(module)));
}

JapaneseSpeech::JapaneseSpeech(AudioEngine &engine, SpeechSetup setup, QString module)
    : engine_(engine), setup_(std::move(setup)), module_(std::move(module)), settings_(readVoiceSettings(setup_.settingsFile))
{
    // Started in the body, when every member that work() uses has been built.
    worker_ = std::thread([this] { work(); });
    // Without an application no event loop would fire the timer, so loading is allowed at once.
    if (QCoreApplication::instance()) QTimer::singleShot(0, &loadTimerContext_, [this] { allowLoading(); });
    else allowLoading();
}

void JapaneseSpeech::allowLoading()
{
    {
        std::lock_guard lock(mutex_);
        loadAllowed_ = true;
    }
    wake_.notify_all();
}

JapaneseSpeech::~JapaneseSpeech()
{
    // The worker looks at quit_ only between lines, so the line under way must be cancelled first
    // or join() would wait until it is fully synthesized.
    stop();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void JapaneseSpeech::speak(const QString &text)
{
    stop();
    auto track = std::make_shared<PcmTrack>(PcmTrack::Keep::Streamed);
    current_ = track;
    if (!engine_.start()) {
        track->fail();
        return;
    }
    engine_.play(AudioEngine::Speech, track);
    {
        std::lock_guard lock(mutex_);
        // The settings are copied into the line, so the worker never reads settings_ and a later
        // change applies from the next line on.
        pending_ = Line{text.left(kMaxSpokenChars), track, settings_};
    }
    wake_.notify_all();
}

void JapaneseSpeech::stop()
{
    // Cancelling reaches a line the worker has already taken; the reset below removes one it has
    // not.
    if (current_) current_->cancel();
    engine_.stop(AudioEngine::Speech);
    std::lock_guard lock(mutex_);
    pending_.reset();
}

std::int32_t JapaneseSpeech::state() const { return failed_.load() ? kStateFailed : 0; }

VoiceSettings JapaneseSpeech::voiceSettings() const { return settings_; }

void JapaneseSpeech::setVoiceSettings(const VoiceSettings &settings)
{
    settings_ = settings;
    if (setup_.settingsFile.isEmpty()) return;
    QSettings stored(setup_.settingsFile, QSettings::IniFormat);
    stored.setValue(QStringLiteral("rate"), settings.rate);
    stored.setValue(QStringLiteral("pitch"), settings.pitch);
    stored.setValue(QStringLiteral("volume"), settings.volume);
}

void JapaneseSpeech::waitUntilLoaded()
{
    allowLoading();
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return loaded_; });
}

void JapaneseSpeech::work()
{
    {
        std::unique_lock lock(mutex_);
        // A line that comes before loading is allowed ends this wait too; it stays pending for the
        // loop below.
        wake_.wait(lock, [this] { return loadAllowed_ || pending_ || quit_; });
        if (quit_) return;
    }
    // The engines' libraries load here, on this thread, the first time.
    const auto factory = reinterpret_cast<SpeechEngineFactory>(modules::resolve(module_, kSpeechEngineEntry));
    const std::unique_ptr<SpeechEngine> speech(factory ? factory() : nullptr);
    const bool ok = speech && speech->start(setup_.dictionaryFolder, setup_.voiceDataParent);
    failed_.store(!ok);
    {
        std::lock_guard lock(mutex_);
        // Set after a failure as well, so that waitUntilLoaded() returns either way.
        loaded_ = true;
    }
    wake_.notify_all();

    for (;;) {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return quit_ || pending_; });
        if (quit_) return;
        Line line = std::move(*pending_);
        pending_.reset();
        // Synthesis runs unlocked, so speak() and stop() can go on meanwhile.
        lock.unlock();

        // After a failed load the thread keeps taking lines, so that each track is settled as
        // failed.
        if (!ok) {
            line.track->fail();
            continue;
        }
        const QString kana = speech->reading(line.text);
        PcmTrack &track = *line.track;
        PcmConverter converter(speech->sampleRate(), 1);
        bool full = false;
        const bool spoken = speech->synthesize(kana, line.voice, [&](const short *samples, int count) {
            if (track.isCancelled() || full) return false;
            // When push() returns false this piece still counts as taken; the next call ends the
            // synthesis.
            full = !converter.push(samples, count, track);
            return true;
        });
        if (!track.isCancelled()) converter.flush(track);
        // A synthesis that broke off after some frames still finishes its track, keeping what was
        // made.
        if (!spoken && track.framesReady() == 0) track.fail();
        else track.finish();
    }
}

} // namespace sound
