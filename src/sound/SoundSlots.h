#pragma once
// Named sound slots "S1" to "S4", each holding at most one sound: a file
// played on a slot first stops and closes what that slot played, while
// different slots sound together. A slot is known by its alias, the
// executable's base name followed by the slot name ("FB2400S1").
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>
#include <optional>

#include "sound/AudioEngine.h"
#include "sound/SoundSource.h"

class SoundSlots : public QObject {
    Q_OBJECT
public:
    // Slots on an audio engine of their own, their aliases starting with
    // ownerName (the model name: the executable's base name).
    explicit SoundSlots(QString ownerName);
    // Slots on engine, their aliases starting with ownerName.
    SoundSlots(sound::AudioEngine &engine, QString ownerName);
    ~SoundSlots() override;

    // Plays path on slot ("S1" to "S4"). Nothing happens for an empty path
    // or a missing file (the slot plays on). Otherwise the slot is closed,
    // and a file ending in WAV, MP3 or MID (any case) is opened and played
    // from its start: with waitToEnd non-zero this returns once it has
    // played to its end and pauseAfter milliseconds more have passed, else
    // at once. Any other ending, or a file that does not open, plays nothing.
    // A wait holds the user interface (see InterfaceHold.h) for at most
    // kMaxHold, whatever the sound's length.
    void PlaySoundFile(const QString &path, const QString &slot, int waitToEnd, int pauseAfter);
    // PlaySoundFile without the wait: the track started (null when nothing
    // started), for holdUntilEnded once the caller has prepared what is to
    // follow the sound.
    std::shared_ptr<sound::PcmTrack> startSoundFile(const QString &path, const QString &slot, int waitToEnd);
    // The wait of a synchronous PlaySoundFile for track on slot.
    void holdUntilEnded(const QString &slot, const std::shared_ptr<sound::PcmTrack> &track, int pauseAfter);
    static constexpr std::chrono::seconds kMaxHold{15};
    // Closes "S1", "S2", "S3" and "S4", in this order.
    void CloseAllSound();

    // One press of the broadcast: the speech it starts waits until the press
    // is over and every sound the press started on the slots has ended.
    // Presses nest; the outermost counts.
    void beginPress();
    void endPress();
    // The next sound started is the press's last: the speech may start
    // where it ends, also while a wait for it still holds the interface.
    void lastSoundOfPress();

    QString alias(const QString &slot) const { return ownerName_ + slot; }
    sound::AudioEngine &engine() { return *engine_; }

    // The player chosen by the last three characters of path, upper-cased
    // and without surrounding spaces: "WAV", "MP3" or "MID"; none otherwise.
    static std::optional<sound::SoundKind> kindOfPath(const QString &path);

signals:
    // Every request, also those that play nothing.
    void playRequested(const QString &path, const QString &slot, int waitToEnd);

private:
    std::optional<sound::AudioEngine::Voice> voiceOf(const QString &slot) const;
    void close(sound::AudioEngine::Voice voice);

    std::unique_ptr<sound::AudioEngine> ownEngine_;
    sound::AudioEngine *engine_;
    QString ownerName_;
    int pressDepth_ = 0;
    bool releaseOnNextStart_ = false;
    bool released_ = false;
    std::vector<std::shared_ptr<sound::PcmTrack>> startedInPress_;
};
