/*
 * Plays sound files on four named slots of an audio engine, and can keep the caller waiting until
 * a sound has ended. A call checks the slot and file, stops what the slot was playing, then starts
 * decoding into a streamed track and plays it. Between beginPress and endPress the engine's speech
 * voice is held, and the tracks started meanwhile are collected and handed over when it is
 * released.
 */
#include "sound/SoundSlots.h"

#include "platform/RegularFile.h"
#include "sound/InterfaceHold.h"

#include <algorithm>
#include <chrono>
#include <thread>

using sound::AudioEngine;

namespace {

const QString kSlotNames[4] = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")};

QString trimSpaces(QString s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && s[from] == u' ') ++from;
    while (to > from && s[to - 1] == u' ') --to;
    return s.mid(from, to - from);
}

} // namespace

// engine_ points into ownEngine_, so ownEngine_ must be initialized first; members follow their
// order of declaration, not this list.
SoundSlots::SoundSlots(QString ownerName)
    : ownEngine_(std::make_unique<AudioEngine>()), engine_(ownEngine_.get()), ownerName_(std::move(ownerName))
{
}

// The engine is borrowed and must outlive this object.
SoundSlots::SoundSlots(AudioEngine &engine, QString ownerName) : engine_(&engine), ownerName_(std::move(ownerName)) {}

SoundSlots::~SoundSlots() = default;

std::optional<sound::SoundKind> SoundSlots::kindOfPath(const QString &path)
{
    // Only the last three characters count, in either case. A .flac file ends in "LAC" and so has
    // no kind here.
    const QString ending = trimSpaces(path.right(3).toUpper());
    if (ending == u"WAV") return sound::SoundKind::Wave;
    if (ending == u"MP3") return sound::SoundKind::Mpeg;
    if (ending == u"MID") return sound::SoundKind::Midi;
    return std::nullopt;
}

std::optional<AudioEngine::Voice> SoundSlots::voiceOf(const QString &slot) const
{
    for (int i = 0; i < 4; ++i)
        if (slot == kSlotNames[i]) return AudioEngine::Voice(AudioEngine::Slot1 + i);
    // The slot's voice is found by adding to Slot1, so the engine's four slot voices must stay
    // consecutive: "S3" is Slot1 + 2.
    return std::nullopt;
}

void SoundSlots::close(AudioEngine::Voice voice) { engine_->stop(voice); }

void SoundSlots::PlaySoundFile(const QString &path, const QString &slot, int waitToEnd, int pauseAfter)
{
    const std::shared_ptr<sound::PcmTrack> track = startSoundFile(path, slot, waitToEnd);
    if (track && waitToEnd != 0) holdUntilEnded(slot, track, pauseAfter);
}

std::shared_ptr<sound::PcmTrack> SoundSlots::startSoundFile(const QString &path, const QString &slot, int waitToEnd)
{
    // Emitted before any check, so listeners also hear of requests that play nothing.
    emit playRequested(path, slot, waitToEnd);
    const std::optional<AudioEngine::Voice> voice = voiceOf(slot);
    if (!voice) return nullptr;
    // Tested before the slot is closed: a missing file leaves the current sound playing, while a
    // file of unknown kind or one that does not open has already silenced it.
    if (path.isEmpty() || !platform::isRegularFile(path)) return nullptr;
    close(*voice);
    const std::optional<sound::SoundKind> kind = kindOfPath(path);
    if (!kind) return nullptr;
    std::shared_ptr<sound::SoundSource> source = sound::openSound(path, *kind);
    if (!source) return nullptr;
    if (!engine_->start()) return nullptr;

    // Decoded a few seconds ahead of the mixer, so that a long sound holds
    // little memory.
    auto track = std::make_shared<sound::PcmTrack>(sound::PcmTrack::Keep::Streamed);
    engine_->decode(std::move(source), track);
    engine_->play(*voice, track);
    if (pressDepth_ > 0) {
        startedInPress_.push_back(track);
        // The list handed over includes the track just added. A start that failed returned earlier
        // and leaves the flag set for the next one.
        if (releaseOnNextStart_) {
            engine_->release(AudioEngine::Speech, startedInPress_);
            releaseOnNextStart_ = false;
            released_ = true;
        }
    }
    return track;
}

void SoundSlots::holdUntilEnded(const QString &slot, const std::shared_ptr<sound::PcmTrack> &track, int pauseAfter)
{
    const std::optional<AudioEngine::Voice> voice = voiceOf(slot);
    if (!voice || !track) return;
    // One deadline covers both the sound and the pause after it. If the sound uses it all up, the
    // pause loop does not run.
    const auto deadline = std::chrono::steady_clock::now() + kMaxHold;
    sound::holdInterface([&](const std::function<bool()> &keepWaiting) {
        engine_->waitUntilPlayedOut(*voice, track, deadline, keepWaiting);
        // A negative pause would be an endless sleep: it is no pause.
        const auto pauseEnd = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, pauseAfter)));
        while (std::chrono::steady_clock::now() < pauseEnd && keepWaiting())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

void SoundSlots::beginPress()
{
    // Presses nest: only the outermost one resets the state and holds the speech.
    if (pressDepth_++ > 0) return;
    startedInPress_.clear();
    releaseOnNextStart_ = released_ = false;
    engine_->hold(AudioEngine::Speech);
}

void SoundSlots::lastSoundOfPress()
{
    // Call this before starting the last sound; that start then releases the speech without
    // waiting for endPress.
    if (pressDepth_ > 0 && !released_) releaseOnNextStart_ = true;
}

void SoundSlots::endPress()
{
    // A call without a matching beginPress is ignored, and inner ends only count down. The
    // outermost end releases the speech if no start has done so, so a press without sounds does
    // not leave it held.
    if (pressDepth_ == 0 || --pressDepth_ > 0) return;
    if (!released_) engine_->release(AudioEngine::Speech, std::move(startedInPress_));
    startedInPress_.clear();
    releaseOnNextStart_ = released_ = false;
}

void SoundSlots::CloseAllSound()
{
    // Stops the four slots only; the speech voice is left alone.
    for (int i = 0; i < 4; ++i) close(AudioEngine::Voice(AudioEngine::Slot1 + i));
}
