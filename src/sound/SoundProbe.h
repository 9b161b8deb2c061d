#pragma once
// Whether the sound slots could play a file, asked when the user chooses
// one, so that a file that would stay silent (an OGG, an MP3 named .wav, a
// text named .mid) is pointed out at once rather than at the first chime.
#include <QString>

namespace sound {

// True when the slots would play path: its ending names a kind they play
// (WAV, MP3, MID) and its content opens as that kind. Only the header is
// read; never blocks on a non-regular file.
bool canPlaySoundFile(const QString &path);

} // namespace sound
