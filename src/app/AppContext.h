#pragma once
// What the application is made of: the settings, the route being worked,
// the sound slots, and the three windows. start() builds and loads them in
// the order the program relies on; the windows reach each other only
// through the procedures here.
//
// Only names are declared here, so that the many files that include this
// one are not rebuilt with the settings model, the fare table or a window.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ServicePrefs.h"
#include "settings/SettingsFwd.h"

class Broadcast;
class BoardPresenter;
class ExhibitRun;
class FareTable;
class Form1;
class frmCtl;
class frmOption;
class RouteOperations;
class SoundSlots;
struct RouteState;

class AppContext {
public:
    // The model name of this build (lumika/BuildInfo.h).
    AppContext();
    // modelName: the board's model name, the executable's base name; it
    // names the settings file and the sound slots, and the windows show it.
    explicit AppContext(QString modelName);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    // Creates the control panel and the board (the options dialog when first
    // needed), runs the start-up and shows the windows. Call once.
    void start();

    // The settings model. The windows read it; what a user changes there
    // comes back to this class, which writes it (see updateSettings).
    Settings &settings() { return *settings_; }
    const Settings &settings() const { return *settings_; }
    // The windows, from start() on; the options dialog is made (hidden) the
    // first time it is asked for.
    Form1 &form1();
    frmCtl &ctl();
    frmOption &option();
    SoundSlots &sound();
    Broadcast &broadcast();
    // The board shown larger, full screen or as a picture (from start() on).
    BoardPresenter &presenter();

    // The route set, the section display and the steps, which alone change
    // the fare table and the route variables; the two read-only views below
    // are theirs.
    RouteOperations &routes() { return *routes_; }
    const FareTable &table() const;
    const RouteState &route() const;

    // Where the board's zoom and the console's ticket company are remembered
    // (display.ini in the user's configuration folder for the program);
    // empty, the default, remembers nothing. Set before start().
    void setDisplayPrefsFile(const QString &path) { displayPrefsFile_ = path; }
    QString displayPrefsFile() const { return displayPrefsFile_; }

    QString modelName() const { return modelName_; }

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
    // service.ini in the user's configuration folder (empty keeps nothing),
    // read by start(). Set before start().
    void setServicePrefsFile(const QString &path) { servicePrefsFile_ = path; }
    const serviceprefs::Prefs &servicePrefs() const { return servicePrefs_; }
    // The stop request's chime (empty: the bundled one) for this run.
    void setStopRequestSound(const QString &path) { servicePrefs_.stopRequestSound = path; }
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

    // まもなく: the broadcast's before-arrival line for the stop ahead, as the
    // console's key M plays it, without a data step (Announcements.cpp).
    // False when the route has none there or the broadcast is off.
    bool announceApproach();

    // Holds the user interface still for ms milliseconds (the route set's
    // lamp test). A test or tool sets its own hold to look at the board
    // meanwhile, or to hold nothing.
    void freeze(int ms) const { freeze_(ms); }
    void setFreeze(std::function<void(int ms)> hold) { freeze_ = std::move(hold); }

    // Shows a plain message box with one OK button and the application's
    // title (critical: the error icon). A test or tool sets its own to read
    // the text.
    void messageBox(const QString &text, bool critical) const { messageBox_(text, critical); }
    void setMessageBox(std::function<void(const QString &text, bool critical)> show) { messageBox_ = std::move(show); }

    // Told of each section DispData has shown, with its stop name (the
    // control interface's events); none set tells no one.
    void setSectionShown(std::function<void(std::int16_t n, const QString &stopName)> tell) { sectionShown_ = std::move(tell); }
    void sectionShown(std::int16_t n, const QString &stopName) const
    {
        if (sectionShown_) sectionShown_(n, stopName);
    }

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
    // The settings file read into the model and the windows brought to it
    // step by step; the model and the windows' places written back at exit
    // (IniFile.cpp).
    void LoadIniFile();
    void SaveIniFile();

    // The one path by which the settings model changes once the windows
    // run: a window reports what the user changed (a signal, or the options
    // dialog's settings on OK), and the slot that start() connects to it
    // passes the change here. The file's load and save write through it too.
    void updateSettings(const std::function<void(Settings &)> &change);

    QString modelName_;
    QString settingsFile_;
    QString displayPrefsFile_;
    std::function<void(int ms)> freeze_;
    std::function<void(const QString &text, bool critical)> messageBox_;
    std::function<void(std::int16_t n, const QString &stopName)> sectionShown_;
    QString servicePrefsFile_;
    serviceprefs::Prefs servicePrefs_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<RouteOperations> routes_;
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
