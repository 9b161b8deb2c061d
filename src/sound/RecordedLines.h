#pragma once
// Recorded announcements and "before arrival" lines of a route's broadcast
// script, both optional and beside the script in the broadcast folder:
//
// - "<route>tp/" holds a recording per line: "<k>.wav", "<k>.mp3" or
//   "<k>.flac" (the ending also in capitals) for script line k. The broadcast
//   plays it on the speech voice instead of speaking the line.
// - "<route>tp-approach.txt" names the lines announced before arrival
//   (まもなく): line numbers separated by commas, spaces or line breaks, a
//   range as "4-6", anything after "#" on a line a comment. Such lines are
//   left out of "送り" / "戻し" and played on their own without a data step.
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "sound/SoundSource.h"

namespace tape {

// The folder of route's recordings (folder ends in a separator or is empty).
QString recordingFolder(const QString &folder, const QString &route);

struct Recording {
    QString path;
    sound::SoundKind kind;
};
// The recording of line k in recordingFolder, the first regular file of the
// endings in the order above; none when there is none.
std::optional<Recording> findRecording(const QString &recordingFolder, std::int32_t k);

// The file marking route's before-arrival lines.
QString approachFile(const QString &folder, const QString &route);
// A marks file larger than this is refused.
inline constexpr qint64 kMaxApproachBytes = 64 * 1024;

struct ApproachMarks {
    std::vector<bool> marked; // line k at k - 1, as many as the script has lines
    QString problem;          // why the file was refused (then nothing is marked); empty when read
};
// The marks of a script of lineCount lines. A word that is no line number
// or range, or a line the script does not have, refuses the whole file.
ApproachMarks parseApproachMarks(QByteArrayView bytes, std::int32_t lineCount);

} // namespace tape
