#pragma once
// The speech engine's voice settings: speed, pitch and volume, a "試聴"
// button that speaks a sample line with them, OK to keep them.
#include <QDialog>

#include <array>

#include "sound/SpeechVoice.h"

class QSlider;
class QPushButton;

class VoiceAdjustDialog : public QDialog {
    Q_OBJECT
public:
    VoiceAdjustDialog(sound::SpeechVoice &speech, const QString &title, QWidget *owner);

    sound::VoiceSettings chosen() const;
    QSlider *rate = nullptr;
    QSlider *pitch = nullptr;
    QSlider *volume = nullptr;
    QPushButton *tryButton = nullptr;

    static QString sampleLine() { return QStringLiteral("次は、緑ヶ丘駅前です。"); }

    void done(int result) override;

private:
    sound::SpeechVoice &speech_;
    sound::VoiceSettings original_;
};
