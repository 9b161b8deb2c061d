/*
 * Steps through a route's announcement script and sounds the line arrived at: a chime, then a
 * recording or, failing that, synthetic speech. LoadTapeData() fills the script, the reading list
 * and the before-arrival marks; current_ then says which line the steps start from. A button press
 * runs through press(), step() and announce(), and may end with the caller's data step. Chimes go
 * through the sound slots, while recordings play on the engine's speech voice. Only one
 * announcement is meant to sound at a time, so each new one first stops the last.
 */
#include "sound/Broadcast.h"

#include "platform/OsInfo.h"
#include "sound/JapaneseSpeech.h"
#include "platform/RegularFile.h"
#include "settings/Settings.h"
#include "sound/PcmTrack.h"
#include "sound/RecordedLines.h"
#include "sound/SoundSlots.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

const QString kNoSpeechOs = QStringLiteral("Windows Vista");

} // namespace

// The "always" chime wins over the line's flag, but only going forward. Otherwise flags 1 to 3
// choose byValue[0] to byValue[2]: stepping back onto a line with flag 2 gives byValue[1], and
// flag 0 or 4 gives no chime.
std::optional<QString> broadcastChime(const settings::Sounds &sounds, std::int16_t soundFlag, bool forward)
{
    const settings::ChimeChoice &c = sounds.broadcast;
    if (forward && c.rule == settings::ChimeChoice::kAlways) return c.always;
    if (soundFlag >= 1 && soundFlag <= 3) return c.byValue[size_t(soundFlag - 1)];
    return std::nullopt;
}

Broadcast::Broadcast(SoundSlots &soundSlots, const settings::Sounds &sounds) : slots_(soundSlots), sounds_(sounds)
{
    // The lambda captures this, so it must not be called after this object is gone.
    createSpeech = [this]() -> std::unique_ptr<sound::SpeechVoice> {
        return sound::JapaneseSpeech::create(slots_.engine(), sound::SpeechSetup::installed());
    };
    osInfo = [] { return GetOsInfo(); };
}

Broadcast::~Broadcast() = default;

bool Broadcast::InitSpeech()
{
    speechAvailable_ = false;
    if (osInfo() == kNoSpeechOs) return false;
    speech_ = createSpeech ? createSpeech() : nullptr;
    speechAvailable_ = speech_ != nullptr;
    return speechAvailable_;
}

Broadcast::LoadResult Broadcast::LoadTapeData(const QString &folder, const QString &route)
{
    if (osInfo() == kNoSpeechOs) return LoadResult::NotRead;
    // A failed load leaves no table behind, so that nothing of an earlier
    // route's script can be stepped through once the frame is enabled again.
    lines_.clear();
    readings_ = {};
    current_ = 0;
    approach_.clear();
    approachProblem_.clear();
    recordingFolder_.clear();
    const std::optional<QByteArray> bytes =
        platform::readWholeRegularFile(tape::findTapeScript(folder, route), tape::kMaxScriptBytes);
    if (!bytes) return LoadResult::Failed;
    std::optional<tape::TapeLines> lines = tape::parseTapeScript(*bytes);
    if (!lines) return LoadResult::Failed;
    lines_ = std::move(*lines);
    // The reading list is optional: without one readings_ stays empty and the load still succeeds.
    if (const std::optional<QByteArray> list =
            platform::readWholeRegularFile(sound::readingListFile(folder, route), sound::kMaxReadingListBytes))
        readings_ = sound::ReadingList(sound::parseReadingList(*list));
    // Comes after lines_ is filled, as the marks are parsed against count().
    loadExtras(folder, route);
    return LoadResult::Loaded;
}

QString Broadcast::lineText(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].text : QString(); }

std::int16_t Broadcast::stepFlag(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].stepFlag : 0; }

std::int16_t Broadcast::soundFlag(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].soundFlag : 0; }

void Broadcast::loadExtras(const QString &folder, const QString &route)
{
    recordingFolder_ = tape::recordingFolder(folder, route);
    const QString marksFile = tape::approachFile(folder, route);
    // No marks file is no problem: approach_ stays empty. Only a file that exists but cannot be
    // read or parsed cleanly is reported.
    if (!platform::isRegularFile(marksFile)) return;
    const std::optional<QByteArray> bytes = platform::readWholeRegularFile(marksFile, tape::kMaxApproachBytes);
    if (!bytes) {
        approachProblem_ = QStringLiteral("まもなくの行の指定が読めません（64 KB まで）");
    } else {
        tape::ApproachMarks marks = tape::parseApproachMarks(*bytes, count());
        approach_ = std::move(marks.marked);
        approachProblem_ = std::move(marks.problem);
    }
    if (!approachProblem_.isEmpty()) qWarning().noquote() << marksFile << approachProblem_;
}

std::int32_t Broadcast::nextLine() const
{
    for (std::int32_t k = current_ + 1; k <= count(); ++k)
        if (!isApproachLine(k)) return k;
    return 0;
}

std::int32_t Broadcast::previousLine() const
{
    // The min() brings an index beyond the script back to its end: with 5 lines and current_ at 9,
    // the search starts at min(9, 6) - 1 = 5.
    for (std::int32_t k = std::min(current_, count() + 1) - 1; k >= 1; --k)
        if (!isApproachLine(k)) return k;
    return 0;
}

// Returns a Hold only when the chime is to play to its end and really started; otherwise the
// speech has nothing to wait for. Forward and back use different slots.
std::optional<Broadcast::Hold> Broadcast::playChime(std::int32_t line, bool forward)
{
    const std::optional<QString> chime = broadcastChime(sounds_, soundFlag(line), forward);
    if (!chime) return std::nullopt;
    const int wait = sounds_.broadcast.playing == settings::ChimeChoice::kPlayToEnd ? -1 : 0;
    const QString slot = forward ? QStringLiteral("S3") : QStringLiteral("S2");
    std::shared_ptr<sound::PcmTrack> track = slots_.startSoundFile(*chime, slot, wait);
    if (wait == 0 || !track) return std::nullopt;
    return Hold{slot, std::move(track)};
}

namespace {

// Pairs beginPress() with endPress() on every way out, exceptions included. press() holds one
// while step() opens its own, so the pairs nest.
class Press {
public:
    explicit Press(SoundSlots &soundSlots) : slots_(soundSlots) { slots_.beginPress(); }
    ~Press() { slots_.endPress(); }
    Press(const Press &) = delete;
    Press &operator=(const Press &) = delete;

private:
    SoundSlots &slots_;
};

} // namespace

void Broadcast::step(bool forward)
{
    // The speech waits for the chime: made while the chime plays, it
    // starts where the chime ends.
    const Press press(slots_);
    try {
        // Before-arrival lines are not stepped onto. Past the end the index
        // stays; before the start it goes to the first line stepped onto.
        const std::int32_t to = forward ? nextLine() : previousLine();
        if (to == 0) {
            if (!forward) {
                current_ = 1;
                while (isApproachLine(current_) && current_ < count()) ++current_;
            }
        } else {
            current_ = to;
            // The announcement is the press's last sound unless a data step will follow, which
            // takes both a dataStep callback and a step flag of 1 on this line.
            announce(current_, forward, !dataStepFollows_ || stepFlag(current_) != 1);
        }
    } catch (const std::exception &) {
        // A failing chime or voice ends the step; the caller still steps the fares.
    }
}

void Broadcast::announce(std::int32_t line, bool forward, bool lastSound)
{
    if (lastSound) slots_.lastSoundOfPress();
    const std::optional<Hold> hold = playChime(line, forward);
    SpeakTapeLine(line);
    // Set only after the speech has been asked for, so that preparing it overlaps the chime
    // instead of adding a pause.
    if (hold) slots_.holdUntilEnded(hold->slot, hold->track, 0);
}

// Announces the marked line right after current_ without moving onto it, so the next forward step
// still passes over it. True means such a line was there, even if its sound failed.
bool Broadcast::announceApproach()
{
    const std::int32_t line = current_ + 1;
    if (!isApproachLine(line)) return false;
    const Press press(slots_);
    try {
        announce(line, true, true);
    } catch (const std::exception &) {
        // As a step: a failing chime or voice ends the announcement.
    }
    return true;
}

void Broadcast::TapeNext() { step(true); }

void Broadcast::TapeBack() { step(false); }

void Broadcast::press(bool forward, const std::function<void(int index)> &dataStep)
{
    const Press press(slots_);
    // Must be set before step(), which reads it to decide whether the announcement is the last
    // sound.
    dataStepFollows_ = bool(dataStep);
    step(forward);
    dataStepFollows_ = false;
    // Read after step(), so the flag is that of the line arrived at, not the one left.
    if (stepFlag(current_) == 1 && dataStep) {
        slots_.lastSoundOfPress(); // the data step's chime
        dataStep(forward ? 1 : 0);
    }
}

void Broadcast::pressNext(const std::function<void(int index)> &dataStep) { press(true, dataStep); }

void Broadcast::pressBack(const std::function<void(int index)> &dataStep) { press(false, dataStep); }

// Silences the earlier announcement before looking at index, so a number outside the script only
// stops the sound. A recording is tried before the check for speech_, and so plays without a
// speech voice too.
void Broadcast::SpeakTapeLine(std::int32_t index)
{
    stopRecording();
    if (speech_) speech_->stop();
    if (!inScript(index)) return;
    if (playRecording(index)) return;
    if (!speech_) return;
    speech_->speak(readings_.apply(lines_[size_t(index - 1)].text));
    if (speech_->state() == sound::SpeechVoice::kStateFailed) speech_->stop();
}

// False sends the caller on to synthetic speech: no recording for the line, a file that does not
// open, or no audio output.
bool Broadcast::playRecording(std::int32_t index)
{
    if (recordingFolder_.isEmpty()) return false;
    const std::optional<tape::Recording> recording = tape::findRecording(recordingFolder_, index);
    if (!recording) return false;
    // A file that does not open as its ending says is spoken instead.
    std::shared_ptr<sound::SoundSource> source = sound::openSound(recording->path, recording->kind);
    sound::AudioEngine &engine = slots_.engine();
    if (!source || !engine.start()) return false;
    auto track = std::make_shared<sound::PcmTrack>(sound::PcmTrack::Keep::Streamed);
    engine.decode(std::move(source), track);
    engine.play(sound::AudioEngine::Speech, track);
    // Kept so that stopRecording() can cancel it later.
    recording_ = std::move(track);
    return true;
}

void Broadcast::stopRecording()
{
    // Without this check, the engine's speech voice would be stopped even when no recording had
    // ever played on it.
    if (!recording_) return;
    recording_->cancel();
    slots_.engine().stop(sound::AudioEngine::Speech);
}

// Silences recording and speech but leaves current_ alone, so stepping goes on from the same line.
void Broadcast::TapeStop()
{
    stopRecording();
    if (speech_) speech_->stop();
}

// Later lines can still play recordings; synthetic speech is skipped until InitSpeech() makes a
// new voice.
void Broadcast::ReleaseSpeech() { speech_.reset(); }
