#include "sound/SoundSlots.h"

#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>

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

SoundSlots::SoundSlots()
    : ownEngine_(std::make_unique<AudioEngine>()), engine_(ownEngine_.get()),
      ownerName_(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName())
{
}

SoundSlots::SoundSlots(AudioEngine &engine, QString ownerName) : engine_(&engine), ownerName_(std::move(ownerName)) {}

SoundSlots::~SoundSlots() = default;

std::optional<sound::SoundKind> SoundSlots::kindOfPath(const QString &path)
{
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
    return std::nullopt;
}

void SoundSlots::close(AudioEngine::Voice voice) { engine_->stop(voice); }

void SoundSlots::PlaySoundFile(const QString &path, const QString &slot, int waitToEnd, int pauseAfter)
{
    emit playRequested(path, slot, waitToEnd);
    const std::optional<AudioEngine::Voice> voice = voiceOf(slot);
    if (!voice) return;
    if (path.isEmpty() || !platform::isRegularFile(path)) return;
    close(*voice);
    const std::optional<sound::SoundKind> kind = kindOfPath(path);
    if (!kind) return;
    std::shared_ptr<sound::SoundSource> source = sound::openSound(path, *kind);
    if (!source) return;
    if (!engine_->start()) return;

    auto track = std::make_shared<sound::PcmTrack>();
    engine_->runInBackground([source, track] { source->decodeInto(*track); });
    engine_->play(*voice, track);
    if (waitToEnd != 0) {
        engine_->waitUntilPlayedOut(*voice, track);
        // A negative pause would be an endless sleep: it is no pause.
        if (pauseAfter > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseAfter));
    }
}

void SoundSlots::CloseAllSound()
{
    for (int i = 0; i < 4; ++i) close(AudioEngine::Voice(AudioEngine::Slot1 + i));
}
