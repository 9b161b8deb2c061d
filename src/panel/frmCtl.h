#pragma once
// The control panel "集中操作盤": route entry, data steps, display clear,
// broadcast, sliders, settings and version buttons, ticket preview strip.
// Its controls are described in frmCtl.ui; nothing outside the panel names
// them: the rest of the program calls the operations below and listens to
// the signals.
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Broadcast;
class PanelButton;
class PanelKeyMap;
class SoundSlots;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class TapeFrame;
namespace settings {
struct Settings;
}
using settings::Settings;

namespace Ui {
class frmCtl;
class RouteDigitLists;
}

class frmCtl : public QWidget {
    Q_OBJECT
public:
    // The panel shows the console settings and reports the user's changes by
    // its signals (it never writes the model); its keys play their sounds on
    // the sound slots, its broadcast frame works the broadcast.
    frmCtl(const Settings &settings, SoundSlots &sound, Broadcast &broadcast);
    ~frmCtl() override;

    // The panel's own part of its load: the rounded keypad keys.
    void Load();
    // What showing the console would do first, done now: its controls
    // polished and its digit lists laid out, nothing drawn. The start-up
    // calls it while the board's picture is still being drawn elsewhere.
    void prepareToShow();
    // The board's model name, shown by the version dialog.
    void setModelName(const QString &name);

    // What the route entry holds: the route text and the section text of the
    // keypad frame (index 1) or of the list frame (index 0).
    struct RouteEntry {
        QString route;
        QString section;
    };
    RouteEntry routeEntry(int index) const;
    // The keypad's entry as the route key and then these digits leave it:
    // digits only, at most five; nothing is heard.
    void enterRoute(const QString &digits);
    // "リセット" of the keypad frame: sets the route keyed there.
    void setRoute();
    // "データ送り" and "データ戻し".
    void stepForward();
    void stepBack();

    // The console's keys as another program presses them (frmCtlRemote.cpp):
    // a key is pressed only where the user could press it now (enabled, the
    // panel not behind a dialog); false when it could not be.
    enum class ConsoleKey { RouteSet, StepForward, StepBack, DisplayClear, TapeNext, TapeBack, TapeStop };
    bool pressConsoleKey(ConsoleKey key);
    bool displayCleared() const;
    // The late-night fare box set as the user sets it; false where it is off.
    bool setLateNightFare(bool on);
    bool lateNightFare() const;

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
    // まもなく: the broadcast's before-arrival line after the current one, as
    // key M plays it; the fares stay. False when there is none or the
    // broadcast cannot be used now.
    bool announceApproach();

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
    // A white ticket of the preview's size, for the plug-in to draw on.
    QImage blankTicket() const;
    // The ticket the strip shows (and its context menu copies).
    void showTicket(const QImage &ticket);
    void clearTicket();
    const QImage &ticket() const { return ticket_; }

    // The settings file's restore of the console, step by step: a slider
    // (0 speed, 1 start wait) with its change handler, the preview strip,
    // the late-night fare, the entry frame that was double-clicked last.
    void restoreScrollSlider(int index);
    void restorePreviewOpen();
    void restoreLateNightFare();
    void restoreEntryFrame();

    // The console's keyboard (PanelKeys.cpp): digits 0-9 (main row and
    // keypad) on the keypad keys, Enter and keypad Enter on "リセット" of the
    // entry frame in front, Backspace on the route key that clears the
    // entry, → / Page Down on "データ送り", ← / Page Up on "データ戻し",
    // Delete on "表示消去", N, B and S on the broadcast's buttons.
    void bindConsoleKeys(PanelKeyMap &keys);
    // Keeps the panel on its screen when the preview strip widens it.
    void keepOnScreenWhenWidened();

    // The stop request (frmCtlService.cpp): its button, under the console's
    // other controls, shown with the option 「降車ボタン表示」; the console
    // grows by its row.
    void setStopRequestShown(bool shown);
    // A press of "降車ボタン", as its key Space does.
    void pressStopRequest();
    // "表示消去" released when it is pressed: the board shown again.
    void showDisplayAgain();
    // The broadcast's "送り" while a script line lies ahead (see
    // TapeFrame::pressNextIfAhead).
    bool announceNextLine();
    // The console's context menu: 「降車ボタン表示」 checked as shown, and
    // 「自動運行」 or, while one runs, 「自動運行を終了」.
    void setExhibitRunning(bool running);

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
    // A scroll slider (0 speed, 1 start wait) stands at value; then both
    // sliders' values for the stop-name column.
    void scrollSliderChanged(int index, std::int32_t value);
    void scrollChanged(std::int16_t speed, std::int32_t startWait);
    // A backlight mode was chosen on the switch (0 OFF, 1 ON1, 2 ON2).
    void backlightChosen(int mode);
    // The late-night fare was switched (by the user or by the restore).
    void lateNightFareChanged(bool on);
    // The preview strip was opened or closed.
    void previewOpenChanged(bool open);
    // The entry frame double-clicked (it goes behind the other).
    void entryFrameChosen(int index);
    // The user chose a company for the ticket preview.
    void companyChosen(const QString &name);
    // The stop request was pressed; the option 「降車ボタン表示」 was switched.
    void stopRequestPressed();
    void stopRequestShownToggled(bool shown);
    // 「自動運行」 was chosen on the context menu (or its end).
    void exhibitRunRequested(bool start);
    // The user confirmed the exit; the application cleans up before it ends.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The controls by what they are; their objectNames are the layout's own
    // names, which the form and the tests use.
    QFrame *entryFrame(int index) const;       // Frame1_0 lists, Frame1_1 keypad
    QLabel *routeDigitsLabel() const;          // Label2_0
    QLabel *sectionDigitsLabel() const;        // Label2_2
    QPushButton *routeSetKey(int index) const; // Command1_0, Command1_1
    QPushButton *displayClearKey() const;      // Check1
    QPushButton *stepKey(int index) const;     // Command2_0 back, Command2_1 forward
    TapeFrame *broadcastFrame() const;         // grpM_Tape
    QFrame *sliderFrame() const;               // Frame6
    QScrollBar *scrollSlider(int index) const; // HScroll1_0 speed, HScroll1_1 start wait
    QLabel *scrollValue(int index) const;      // Label1_0, Label1_1
    QCheckBox *lateNightBox() const;           // Check2
    QPushButton *previewToggle() const;        // Check4
    QLabel *ticketView() const;                // picSeirikenPrev
    QComboBox *companyList() const;            // Combo1

    // Wiring of each concern, after setupUi (one file each).
    void setUpColours();
    void setUpRouteEntry();
    void setUpSteps();
    void setUpConsole();
    void setUpPreview();
    void setUpService();
    void onConsoleMenu(const QPoint &pos);

    // Route entry (frmCtlRouteEntry.cpp).
    void onKeypadKey(int index);
    void onRouteListClicked();
    void onSectionListClicked();
    void onEntryFrameDoubleClicked(int index);
    void lowerEntryFrame(int index);
    void showRouteEntry();
    // The keypad keys 0-9, "系統" (10) and "区間" (11).
    std::array<PanelButton *, 12> keypadKeys() const;
    // The digit lists of the list frame, made when first asked for (RouteDigitLists.ui).
    QListWidget *routeList(int k) const;   // List2_0 .. List2_4
    QListWidget *sectionList(int k) const; // List3_0 .. List3_2
    void makeDigitLists() const;

    // Sliders, backlight, late-night fare, settings and version (frmCtlConsole.cpp).
    void onScrollSlider(int index);
    void onVersion();

    // The preview strip (frmCtlPreview.cpp).
    void onPreviewToggled(bool wide);
    void onTicketMenu(const QPoint &pos);
    void showPreview();

    std::unique_ptr<Ui::frmCtl> ui;
    // The list frame's eight digit lists are the console's costliest
    // controls; hidden behind the keypad, they are made when the frame comes
    // to the front or an entry reads them.
    mutable std::unique_ptr<Ui::RouteDigitLists> digitLists_;
    const Settings &settings_;
    SoundSlots &sound_;
    Broadcast &broadcast_;
    QString modelName_;

    // The keypad frame's entry: the route, and the section (entered when
    // routeDigitsActive_ is false; the section key is off in this layout).
    QString routeDigits_;
    QString sectionDigits_;
    bool routeDigitsActive_ = true;

    bool exhibitRunning_ = false;
    PanelKeyMap *consoleKeys_ = nullptr; // the keys bound by bindConsoleKeys
    QImage ticket_;
    QString rememberedCompany_;
};
