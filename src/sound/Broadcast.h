#pragma once
// The broadcast (mdlM_Tape) without its window: the loaded script, the line
// spoken last, the chime before each line and the speech engine. The frame
// with its four buttons (panel/TapeFrame) calls these and shows the result.
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "settings/SettingsFwd.h"
#include "sound/ReadingList.h"
#include "sound/SpeechVoice.h"
#include "sound/TapeScript.h"

class SoundSlots;
namespace sound {
class PcmTrack;
}

// The chime before a step to a line with soundFlag: forward, the "always"
// sound when that rule is chosen; otherwise (and always backward) the sound
// for flag 1, 2 or 3. None for any other flag.
std::optional<QString> broadcastChime(const settings::Sounds &sounds, std::int16_t soundFlag, bool forward);

class Broadcast {
public:
    // sounds and soundSlots must outlive the broadcast.
    Broadcast(SoundSlots &soundSlots, const settings::Sounds &sounds);
    ~Broadcast();
    Broadcast(const Broadcast &) = delete;
    Broadcast &operator=(const Broadcast &) = delete;

    // Makes the speech engine; null when there is none. By default the
    // Japanese speech on the slots' audio engine, voice values in the
    // user's configuration folder.
    std::function<std::unique_ptr<sound::SpeechVoice>()> createSpeech;
    // The running system's name, as the resource library reports it.
    std::function<QString()> osInfo;

    // Decides once whether speech is available: not on "Windows Vista",
    // otherwise when the speech engine can be made.
    bool InitSpeech();
    bool speechAvailable() const { return speechAvailable_; }

    enum class LoadResult {
        NotRead, // on "Windows Vista": nothing read, nothing changed
        Loaded,  // a fresh table, current index 0
        Failed,  // missing, unreadable or empty script: no table
    };
    // Reads folder + route + "tp.csv" (folder ends in a separator or is empty),
    // and the route's reading list beside it (none when it is missing).
    LoadResult LoadTapeData(const QString &folder, const QString &route);

    // One line on ("送り") or back ("戻し"): the chime, then the line spoken.
    // At either end of the script the index stays and nothing sounds. Errors
    // on the way end the step silently; the index keeps its new value. The
    // caller then steps the fares when stepFlag(currentIndex()) is 1.
    // The speech starts where the chime ends; a chime played to its end
    // holds the caller until then, while the speech is being made.
    void TapeNext();
    void TapeBack();
    // A click of "送り" (forward) or "戻し": the step, then dataStep(1 or 0)
    // when the line's step flag is 1. The line's speech starts once every
    // chime of the click has ended, the data step's included.
    void pressNext(const std::function<void(int index)> &dataStep);
    void pressBack(const std::function<void(int index)> &dataStep);
    void SpeakTapeLine(std::int32_t index);
    void TapeStop();
    void ReleaseSpeech();

    std::int32_t count() const { return std::int32_t(lines_.size()); }
    std::int32_t currentIndex() const { return current_; }
    // The text of line k (1 … count); empty outside.
    QString lineText(std::int32_t k) const;
    // The flags of line k (1 … count); 0 outside.
    std::int16_t stepFlag(std::int32_t k) const;
    std::int16_t soundFlag(std::int32_t k) const;
    // The engine, for its voice-adjustment dialog; null when unavailable.
    sound::SpeechVoice *speech() const { return speech_.get(); }

private:
    bool inScript(std::int32_t k) const { return k >= 1 && k <= count(); }
    // Starts the chime of the current line; the track and slot when one
    // plays to its end.
    struct Hold {
        QString slot;
        std::shared_ptr<sound::PcmTrack> track;
    };
    std::optional<Hold> playChime(bool forward);
    void step(bool forward);
    void press(bool forward, const std::function<void(int index)> &dataStep);

    SoundSlots &slots_;
    const settings::Sounds &sounds_;
    tape::TapeLines lines_; // line k at k - 1
    sound::ReadingList readings_; // put into each line before it is read
    std::int32_t current_ = 0;
    bool dataStepFollows_ = false; // within press(): a data step may chime after the step
    bool speechAvailable_ = false;
    std::unique_ptr<sound::SpeechVoice> speech_;
};
