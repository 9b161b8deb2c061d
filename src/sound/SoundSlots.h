#pragma once
// Named sound slots "S1" to "S4": a file played on a slot cuts off what that
// slot was playing. The audio engine behind them comes with sound playback;
// until then requests are accepted and announced, and nothing is heard.
#include <QObject>
#include <QString>

class SoundSlots : public QObject {
    Q_OBJECT
public:
    // Plays path on slot; with waitToEnd non-zero returns when it has ended.
    // An empty or missing path plays nothing.
    void PlaySoundFile(const QString &path, const QString &slot, int waitToEnd, int pauseAfter);
    void CloseAllSound();

signals:
    // Every request, also those that play nothing.
    void playRequested(const QString &path, const QString &slot, int waitToEnd);
};
