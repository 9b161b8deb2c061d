#include "sound/Broadcast.h"

#include "platform/OsInfo.h"
#include "sound/JapaneseSpeech.h"
#include "platform/RegularFile.h"
#include "settings/Settings.h"
#include "sound/SoundSlots.h"

#include <exception>

namespace {

const QString kNoSpeechOs = QStringLiteral("Windows Vista");

} // namespace

std::optional<QString> broadcastChime(const settings::Sounds &sounds, std::int16_t soundFlag, bool forward)
{
    const settings::ChimeChoice &c = sounds.broadcast;
    if (forward && c.rule == settings::ChimeChoice::kAlways) return c.always;
    if (soundFlag >= 1 && soundFlag <= 3) return c.byValue[size_t(soundFlag - 1)];
    return std::nullopt;
}

Broadcast::Broadcast(SoundSlots &soundSlots, const settings::Sounds &sounds) : slots_(soundSlots), sounds_(sounds)
{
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
    const std::optional<QByteArray> bytes =
        platform::readWholeRegularFile(tape::findTapeScript(folder, route), tape::kMaxScriptBytes);
    if (!bytes) return LoadResult::Failed;
    std::optional<tape::TapeLines> lines = tape::parseTapeScript(*bytes);
    if (!lines) return LoadResult::Failed;
    lines_ = std::move(*lines);
    if (const std::optional<QByteArray> list =
            platform::readWholeRegularFile(sound::readingListFile(folder, route), sound::kMaxReadingListBytes))
        readings_ = sound::ReadingList(sound::parseReadingList(*list));
    return LoadResult::Loaded;
}

QString Broadcast::lineText(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].text : QString(); }

std::int16_t Broadcast::stepFlag(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].stepFlag : 0; }

std::int16_t Broadcast::soundFlag(std::int32_t k) const { return inScript(k) ? lines_[size_t(k - 1)].soundFlag : 0; }

std::optional<Broadcast::Hold> Broadcast::playChime(bool forward)
{
    const std::optional<QString> chime = broadcastChime(sounds_, soundFlag(current_), forward);
    if (!chime) return std::nullopt;
    const int wait = sounds_.broadcast.playing == settings::ChimeChoice::kPlayToEnd ? -1 : 0;
    const QString slot = forward ? QStringLiteral("S3") : QStringLiteral("S2");
    std::shared_ptr<sound::PcmTrack> track = slots_.startSoundFile(*chime, slot, wait);
    if (wait == 0 || !track) return std::nullopt;
    return Hold{slot, std::move(track)};
}

namespace {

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
        if (forward ? ++current_ > count() : --current_ < 1) {
            current_ = forward ? count() : 1;
        } else {
            if (!dataStepFollows_ || stepFlag(current_) != 1) slots_.lastSoundOfPress();
            const std::optional<Hold> hold = playChime(forward);
            SpeakTapeLine(current_);
            if (hold) slots_.holdUntilEnded(hold->slot, hold->track, 0);
        }
    } catch (const std::exception &) {
        // A failing chime or voice ends the step; the caller still steps the fares.
    }
}

void Broadcast::TapeNext() { step(true); }

void Broadcast::TapeBack() { step(false); }

void Broadcast::press(bool forward, const std::function<void(int index)> &dataStep)
{
    const Press press(slots_);
    dataStepFollows_ = bool(dataStep);
    step(forward);
    dataStepFollows_ = false;
    if (stepFlag(current_) == 1 && dataStep) {
        slots_.lastSoundOfPress(); // the data step's chime
        dataStep(forward ? 1 : 0);
    }
}

void Broadcast::pressNext(const std::function<void(int index)> &dataStep) { press(true, dataStep); }

void Broadcast::pressBack(const std::function<void(int index)> &dataStep) { press(false, dataStep); }

void Broadcast::SpeakTapeLine(std::int32_t index)
{
    if (!speech_) return;
    speech_->stop();
    if (!inScript(index)) return;
    speech_->speak(readings_.apply(lines_[size_t(index - 1)].text));
    if (speech_->state() == sound::SpeechVoice::kStateFailed) speech_->stop();
}

void Broadcast::TapeStop()
{
    if (speech_) speech_->stop();
}

void Broadcast::ReleaseSpeech() { speech_.reset(); }
