#pragma once
// What the three windows share: each other, the fare table and the route
// variables. A window is created, and runs its load, the first time it is
// touched, as the start-up order relies on.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "route/FareTable.h"

class Form1;
class frmCtl;
class frmOption;
class SoundSlots;

struct RouteState {
    QString RouteNo;               // as entered, leading zeros kept
    std::int16_t StartSection = 0; // first fare cell updated by DispData
    std::int16_t CurIndex = 0;     // zero-based current section
    std::int16_t RecordCount = 0;  // record count of the loaded route file
    int loadedRows = 0;            // rows the last successful load filled
    bool setting = false;          // a route set is under way
};

class AppContext {
public:
    AppContext();
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    Form1 &form1();
    frmCtl &ctl();
    frmOption &option();
    SoundSlots &sound();

    // The board's model name: the executable's base name.
    QString modelName() const { return modelName_; }
    void setModelName(const QString &name) { modelName_ = name; }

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
    QString modelName_;
    std::unique_ptr<SoundSlots> sound_;
    std::unique_ptr<frmOption> option_;
    std::unique_ptr<frmCtl> ctl_;
    std::unique_ptr<Form1> form1_;
};
