#pragma once
// The panel's broadcast frame grpM_Tape: "送り", "戻し", "■" and "調整" over
// the broadcast. Its caption says whether speech is available; the buttons
// work only once a script has loaded and speech is available. Its controls
// are described in TapeFrame.ui.
#include "panel/TitledFrame.h"

#include <functional>
#include <memory>

class Broadcast;
class PanelKeyMap;

namespace Ui {
class TapeFrame;
}

class TapeFrame : public TitledFrame {
    Q_OBJECT
public:
    // As the panel's form makes it; the frame works once setBroadcast() has
    // been called.
    explicit TapeFrame(QWidget *parent = nullptr);
    // broadcast must outlive the frame.
    TapeFrame(Broadcast &broadcast, QWidget *parent);
    ~TapeFrame() override;
    void setBroadcast(Broadcast &broadcast);

    // The panel's data step: 1 "データ送り", 0 "データ戻し", as its data
    // keys do, chime and display update included.
    std::function<void(int index)> dataStep;

    // Once, at the panel's load.
    void InitSpeech();
    // At every route set, before the fare file is read.
    void LoadTapeData(const QString &folder, const QString &route);
    // The voice-adjustment dialog "音声の調節", owned by the panel.
    void TapeAdjust();
    // まもなく: the before-arrival line after the current one, when the
    // broadcast works; false when there is none (Broadcast::announceApproach).
    bool announceApproach();
    // Clicks "送り" (1), "戻し" (0) or "■" (2) where it is enabled; false
    // where it is not.
    bool pressButton(int which);
    // "送り" pressed as its key does, when it can be: a line lies ahead and
    // the frame works. Returns whether it was pressed.
    bool pressNextIfAhead();
    // N on "送り", B on "戻し", S on "■", M on まもなく.
    void bindKeys(PanelKeyMap &keys);

    // Tooltips give a line up to this many characters, then "…".
    static constexpr int kHintChars = 60;

private:
    void onNext();
    void onBack();
    void onStop();
    void setButtonsEnabled(bool enabled);
    // The next line on the label and on "送り"'s tooltip, the previous one on "戻し"'s.
    void showLineHints();

    std::unique_ptr<Ui::TapeFrame> ui;
    Broadcast *broadcast_ = nullptr;
    QString nextTip_, backTip_; // the lines the tooltips show
};
