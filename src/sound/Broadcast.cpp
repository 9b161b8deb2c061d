#include "sound/Broadcast.h"

void InitSpeech(AppContext &) {}
void ReleaseSpeech(AppContext &) {}
void LoadTapeData(AppContext &, const QString &, const QString &) {}
