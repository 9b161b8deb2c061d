#pragma once
// The speech engine's voice settings: speed, pitch and volume, a "試聴"
// button that speaks a sample line with them, OK to keep them. Its controls
// are described in VoiceAdjustDialog.ui.
#include <QDialog>

#include <memory>

#include "sound/SpeechVoice.h"

namespace Ui {
class VoiceAdjustDialog;
}

class VoiceAdjustDialog : public QDialog {
    Q_OBJECT
public:
    VoiceAdjustDialog(sound::SpeechVoice &speech, const QString &title, QWidget *owner);
    ~VoiceAdjustDialog() override;

    sound::VoiceSettings chosen() const;

    static QString sampleLine() { return QStringLiteral("次は、緑ヶ丘駅前です。"); }

    void done(int result) override;

private:
    std::unique_ptr<Ui::VoiceAdjustDialog> ui;
    sound::SpeechVoice &speech_;
    sound::VoiceSettings original_;
};
