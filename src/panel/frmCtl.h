#pragma once
// The control panel "集中操作盤": route entry, data steps, display clear,
// broadcast, sliders, settings and version buttons, ticket preview strip.
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

#include "settings/Settings.h"

class Broadcast;
class SoundSlots;
class TapeFrame;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmCtl : public QWidget {
    Q_OBJECT
public:
    // The panel is the view of the console settings; its keys play their
    // sounds on the sound slots, its broadcast frame works the broadcast.
    frmCtl(Settings &settings, SoundSlots &sound, Broadcast &broadcast);

    // The panel's own part of its load: the rounded keypad keys.
    void Load();

    // What the route entry holds: the route text and the section text of the
    // keypad frame (index 1) or of the list frame (index 0).
    struct RouteEntry {
        QString route;
        QString section;
    };
    RouteEntry routeEntry(int index) const;
    // The data steps and display clear, locked until the first route set.
    void setStepsEnabled(bool enabled);
    // Display clear locks route entry, the steps and the sliders frame.
    void setEntryLocked(bool locked);
    // The broadcast frame's enabled state.
    void setBroadcastEnabled(bool enabled);
    // The broadcast frame's part of the panel's load: whether speech can be
    // used (the frame's caption says so).
    bool startSpeech();
    // The broadcast script of a route set (folder ends in a separator or is empty).
    void loadBroadcastScript(const QString &folder, const QString &route);
    // The company chosen for the ticket preview (-1: none), and the list a
    // ticket plug-in offers, which starts with the remembered company chosen
    // when the list has it, else with none.
    int companyIndex() const;
    void clearCompanies();
    void addCompanies(const QStringList &companies);
    // The company the user chose last (kept by the application across runs).
    void setRememberedCompany(const QString &name);
    // The preview picture's size, as the plug-in draws it; the picture is
    // cleared to that size. A ticket larger than the strip's room is shown
    // scaled down to it, whole; the picture itself keeps the ticket's size.
    void setPreviewSize(const QSize &size);
    // Where the strip shows the ticket at most, in panel coordinates.
    static QRect previewRoom();
    // The settings file's restore of the console, step by step: a slider
    // (0 speed, 1 start wait) with its change handler, the preview strip,
    // the late-night fare. The entry frame is restored by Frame1_DblClick.
    void restoreScrollSlider(int index);
    void restorePreviewOpen();
    void restoreLateNightFare();

    // Handlers, public so that other parts (and the broadcast) can run them.
    void CommandButton1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Check1_Click();
    void Command4_Click();
    void Command8_Click();
    void HScroll1_Change(int index);
    void Frame1_DblClick(int index);
    void Check4_Click();

    // Keypad frame (1) and list frame (0)
    std::array<QFrame *, 2> Frame1{};
    std::array<QLabel *, 3> Label2{};
    QLabel *Label9 = nullptr;
    std::array<QPushButton *, 12> CommandButton1{};
    std::array<QPushButton *, 2> Command1{};
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QListWidget *, 5> List2{};
    QFrame *Picture1 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QListWidget *, 3> List3{};

    QPushButton *Check1 = nullptr;           // "表示消去", checkable
    std::array<QPushButton *, 2> Command2{}; // "データ戻し", "データ送り"
    TapeFrame *grpM_Tape = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QRadioButton *, 3> Option4{};
    QFrame *Frame6 = nullptr;
    std::array<QLabel *, 2> Label3{};
    std::array<QLabel *, 2> Label1{};
    std::array<QScrollBar *, 2> HScroll1{};
    QCheckBox *Check2 = nullptr; // "深夜料金"
    QPushButton *Command4 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Check4 = nullptr; // preview toggle, checkable
    QLabel *Label4 = nullptr;
    QLabel *picSeirikenPrev = nullptr;
    QLabel *lblCompany = nullptr; // "社名", the company list's caption
    QComboBox *Combo1 = nullptr;

    // Panel variables (the entry-panel selector is the console setting)
    bool routeEntryFlag = true;
    // The board's model name, shown by the version dialog.
    QString modelName = QStringLiteral(LUMIKA_MODEL_NAME);

    // The preview's persistent image, shown in picSeirikenPrev.
    QImage previewImage;
    void clearPreview();
    void showPreview();

    // Ends the application after the exit confirmation; tests replace it.
    std::function<void()> endApplication;
    // Asks the exit question, through the message box of exitQuestion().
    // Returns true for Yes. Tests replace it.
    std::function<bool()> confirmExit;
    // The exit question as the panel asks it.
    struct Question {
        QString title, text;
    };
    static Question exitQuestion();

signals:
    // Requests the panel's keys make of the rest of the application.
    void routeSetRequested(int index);
    void dataStepRequested(int index);
    void displayClearToggled(bool cleared);
    void settingsRequested();
    // The board should not take input while the panel's own dialog is open.
    void boardLockRequested(bool locked);
    // The stop-name scroll sliders moved.
    void scrollChanged(std::int16_t speed, std::int32_t startWait);
    // A backlight mode was chosen on the switch (0 OFF, 1 ON1, 2 ON2).
    void backlightChosen(int mode);
    // The user chose a company for the ticket preview.
    void companyChosen(const QString &name);
    // The user confirmed the exit; the application cleans up before it ends.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();

    QString rememberedCompany_;
    Settings &settings_;
    SoundSlots &sound_;
    Broadcast &broadcast_;
};
