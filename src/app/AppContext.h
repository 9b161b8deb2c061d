#pragma once
// What the application is made of: the settings, the fare table and the
// route variables, the sound slots, and the three windows. start() builds
// and loads them in the order the program relies on; the windows reach each
// other only through the procedures here.
#include <QString>
#include <functional>
#include <memory>

#include "app/ServicePrefs.h"
#include "operation/RouteState.h"
#include "route/FareTable.h"
#include "settings/Settings.h"

class Broadcast;
class BoardPresenter;
class ExhibitRun;
class Form1;
class frmCtl;
class frmOption;
class SoundSlots;

class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Creates the control panel and the board (the options dialog when first
    // needed), runs the start-up and shows the windows. Call once.
    void start();

    Settings &settings() { return settings_; }
    // The windows, from start() on; the options dialog is made (hidden) the
    // first time it is asked for.
    Form1 &form1();
    frmCtl &ctl();
    frmOption &option();
    SoundSlots &sound();
    Broadcast &broadcast();
    // The board shown larger, full screen or as a picture (from start() on).
    BoardPresenter &presenter();
    // Where the board's zoom and the console's ticket company are remembered
    // (display.ini in the user's configuration folder for the program);
    // empty remembers nothing.
    QString displayPrefsFile;

    // The board's model name: the executable's base name.
    QString modelName() const { return modelName_; }
    void setModelName(const QString &name) { modelName_ = name; }

    // The settings file read at start-up and written at exit; start() finds
    // its place (beside the executable, or in the configuration folder)
    // unless one was set before, and an installed program's first start
    // writes the sample settings there.
    QString settingsFile() const { return settingsFile_; }
    void setSettingsFile(const QString &path) { settingsFile_ = path; }
    // Brings a window that lies on no screen (a position kept from another
    // set of screens) onto the nearest one (AppDisplay.cpp).
    void keepWindowsOnScreens();
    // Moves the panel where the board does not cover it, whole on a screen;
    // where there is no such place, over the board and in front of it.
    void keepConsoleClear();

    // A bus in service (StopRequest.cpp), with its preferences in
    // servicePrefsFile (service.ini in the user's configuration folder;
    // empty keeps nothing), read by start().
    QString servicePrefsFile;
    serviceprefs::Prefs servicePrefs;
    // The stop request pressed (降車ボタン, Space): while the option
    // 「降車ボタン表示」 is on, the board's 「次とまります」 lamp lights and its
    // chime sounds on slot "S4"; pressed again while lit it does nothing.
    // The next data step puts the lamp out.
    void stopRequest();
    // The option 「降車ボタン表示」: the console's button and the board's lamp.
    void setStopRequestShown(bool shown);
    // The exhibit run (自動運行) on route, with the preferences' timetable.
    bool startExhibitRun(const QString &route);
    ExhibitRun &exhibitRun();

    // The plug-in the settings file names loaded, as the options dialog's
    // SetPlgin does: its preview size and companies to the panel.
    void restorePlugin(const QString &path);

    // The settings button of the panel: the options dialog shown modally
    // over both windows, then the stop name shown anew.
    void showOptions();

    // Holds the user interface still for ms milliseconds (the route set's
    // lamp test). Tests replace it to look at the board meanwhile.
    std::function<void(int ms)> freeze;

    // Shows a plain message box with one OK button and the application's
    // title (critical: the error icon). Tests replace it to read the text.
    std::function<void(const QString &text, bool critical)> messageBox;

    FareTable table;
    RouteState route;
    // Whether the speech engine started (the broadcast frame may be used).
    bool speechAvailable = false;

private:
    void createOption();
    void connectWindows();
    void placeWindows();
    // The panel's exit, once the user has confirmed it.
    void shutDown();
    // Zoom and full screen of the board, the panel's keys on both windows,
    // the panel kept on the screen and both windows brought onto one
    // (AppDisplay.cpp).
    void startDisplay();
    // The board back in its window (its position is what the settings keep).
    void leaveFullScreen();

    QString modelName_;
    QString settingsFile_;
    Settings settings_;
    std::unique_ptr<SoundSlots> sound_;
    std::unique_ptr<Broadcast> broadcast_;
    // Created in this order; destroyed the other way round, board first.
    std::unique_ptr<frmOption> option_;
    std::unique_ptr<frmCtl> ctl_;
    std::unique_ptr<Form1> form1_;
    BoardPresenter *presenter_ = nullptr; // the board's child
    std::unique_ptr<ExhibitRun> exhibitRun_;
    void startService();
};
