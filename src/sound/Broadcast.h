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
    // the route's reading list beside it (none when it is missing), its
    // before-arrival marks and the folder of its recordings (RecordedLines.h).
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
    // Line index, from its recording when there is one (on the speech
    // voice, under the same chime rules), else spoken.
    void SpeakTapeLine(std::int32_t index);
    // Stops the line at once, spoken or recorded.
    void TapeStop();
    // まもなく: the line after the current one when it is a before-arrival
    // line, with its chime as on "送り", the index and the fares left where
    // they are. False when there is none.
    bool announceApproach();
    // The line the next "送り" / "戻し" moves to (marked lines left out);
    // 0 when there is none.
    std::int32_t nextLine() const;
    std::int32_t previousLine() const;
    // Whether line k is a before-arrival line.
    bool isApproachLine(std::int32_t k) const
    {
        return inScript(k) && size_t(k - 1) < approach_.size() && approach_[size_t(k - 1)];
    }
    // Why the route's before-arrival marks were refused; empty when read or absent.
    QString approachProblem() const { return approachProblem_; }
    // The recording playing (or played last) on the speech voice; null when the line was spoken.
    std::shared_ptr<sound::PcmTrack> recordingTrack() const { return recording_; }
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
    std::optional<Hold> playChime(std::int32_t line, bool forward);
    void step(bool forward);
    // The chime of line, then the line: the speech starts where the chime ends.
    void announce(std::int32_t line, bool forward, bool lastSound);
    bool playRecording(std::int32_t index);
    // The before-arrival marks and the recordings' folder of a loaded script.
    void loadExtras(const QString &folder, const QString &route);
    void stopRecording();
    void press(bool forward, const std::function<void(int index)> &dataStep);

    SoundSlots &slots_;
    const settings::Sounds &sounds_;
    tape::TapeLines lines_; // line k at k - 1
    sound::ReadingList readings_; // put into each line before it is read
    std::int32_t current_ = 0;
    std::vector<bool> approach_; // line k at k - 1: a before-arrival line
    QString approachProblem_;
    QString recordingFolder_;
    std::shared_ptr<sound::PcmTrack> recording_;
    bool dataStepFollows_ = false; // within press(): a data step may chime after the step
    bool speechAvailable_ = false;
    std::unique_ptr<sound::SpeechVoice> speech_;
};
