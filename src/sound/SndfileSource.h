#pragma once
#include "sound/SoundSource.h"

namespace sound {

// WAV (kind Wave: RIFF WAVE only) or MP3 (kind Mpeg: whatever libsndfile reads).
std::unique_ptr<SoundSource> openSndfileSound(const QString &path, SoundKind kind);

} // namespace sound
