#pragma once
// The panel's broadcast frame grpM_Tape: "送り", "戻し", "■" and "調整" over
// the broadcast. Its caption says whether speech is available; the buttons
// work only once a script has loaded and speech is available.
#include <QGroupBox>

#include <functional>

class Broadcast;
class QLabel;
class QPushButton;

class TapeFrame : public QGroupBox {
    Q_OBJECT
public:
    // Placed where the panel keeps it; broadcast must outlive the frame.
    TapeFrame(Broadcast &broadcast, QWidget *panel);

    // The panel's data step: 1 "データ送り", 0 "データ戻し", as its Command2
    // click does, chime and display update included.
    std::function<void(int index)> dataStep;

    // Once, at the panel's load.
    void InitSpeech();
    // At every route set, before the fare file is read.
    void LoadTapeData(const QString &folder, const QString &route);
    // The voice-adjustment dialog "音声の調節", owned by the panel.
    void TapeAdjust();

    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click() { TapeAdjust(); }

    QPushButton *cmdTapeNext = nullptr;
    QPushButton *cmdTapeBack = nullptr;
    QPushButton *cmdTapeStop = nullptr;
    QPushButton *cmdTapeSet = nullptr;
    // Under the caption: the line "送り" speaks next, cut to the frame's width.
    QLabel *lblTapeNextLine = nullptr;

    // Tooltips give a line up to this many characters, then "…".
    static constexpr int kHintChars = 60;

private:
    void setButtonsEnabled(bool enabled);
    // The next line on the label and on "送り"'s tooltip, the previous one on "戻し"'s.
    void showLineHints();

    Broadcast &broadcast_;
    QString nextTip_, backTip_; // the lines the tooltips show
};
