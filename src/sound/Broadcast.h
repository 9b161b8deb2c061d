#pragma once
// The broadcast script and the speech engine. The speech engine is not
// available yet: the broadcast frame stays "音合使用不可" and disabled.
#include <QString>

class AppContext;

void InitSpeech(AppContext &ctx);
void ReleaseSpeech(AppContext &ctx);
// Loads folder + route + "tp.csv" as the broadcast script of the route.
void LoadTapeData(AppContext &ctx, const QString &folder, const QString &route);
