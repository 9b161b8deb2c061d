#pragma once
#include "sound/SoundSource.h"

namespace sound {

// A Standard MIDI File, rendered with FluidSynth and soundfont.
std::unique_ptr<SoundSource> openMidiSound(const QString &path, const QString &soundfont);

} // namespace sound
