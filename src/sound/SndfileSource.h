#pragma once
#include "sound/SoundSource.h"

namespace sound {

// WAV (kind Wave: RIFF WAVE only), MP3 (kind Mpeg: whatever libsndfile reads)
// or FLAC (kind Flac: FLAC only).
std::unique_ptr<SoundSource> openSndfileSound(const QString &path, SoundKind kind);

} // namespace sound
