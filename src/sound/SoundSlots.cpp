#include "sound/SoundSlots.h"

void SoundSlots::PlaySoundFile(const QString &path, const QString &slot, int waitToEnd, int /*pauseAfter*/)
{
    emit playRequested(path, slot, waitToEnd);
}

void SoundSlots::CloseAllSound() {}
