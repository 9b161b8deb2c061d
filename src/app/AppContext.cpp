#include "app/AppContext.h"

#include "app/ExhibitRun.h"
#include "app/FramePosition.h"
#include "app/RouteOperations.h"
#include "app/SetProp.h"
#include "board/DisplayPrefs.h"
#include "board/Form1.h"
#include "gui/Twips.h"
#include "lumika/BuildInfo.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "settings/SampleSettings.h"
#include "preview/PluginCache.h"
#include "preview/PluginDescription.h"
#include "settings/SettingsFile.h"
#include "settings/Settings.h"
#include "settings/SettingsLocation.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QThread>
#include <QWindow>

AppContext::AppContext() : AppContext(QString::fromUtf8(lumika::kModelName)) {}

AppContext::AppContext(QString modelName)
    : modelName_(std::move(modelName)), settings_(std::make_unique<Settings>()),
      routes_(std::make_unique<RouteOperations>(*this)), sound_(std::make_unique<SoundSlots>(modelName_)),
      broadcast_(std::make_unique<Broadcast>(*sound_, settings_->sounds))
{
    freeze_ = [](int ms) { QThread::msleep(ulong(std::max(0, ms))); };
    messageBox_ = [](const QString &text, bool critical) {
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon, QStringLiteral("ルミカ"), text,
                        QMessageBox::Ok, owner);
        box.exec();
    };
}

AppContext::~AppContext() = default;

const FareTable &AppContext::table() const { return routes_->table(); }
const RouteState &AppContext::route() const { return routes_->route(); }

void AppContext::updateSettings(const std::function<void(Settings &)> &change) { change(*settings_); }

Form1 &AppContext::form1() { return *form1_; }
frmCtl &AppContext::ctl() { return *ctl_; }
frmOption &AppContext::option()
{
    if (!option_) createOption();
    return *option_;
}

void AppContext::createOption()
{
    // Every setting lives in the model: nothing at start-up waits for the
    // dialog, which is made hidden the first time it is needed.
    option_ = std::make_unique<frmOption>(*settings_);
    frmCtl *panel = ctl_.get();
    // The one place the dialog's edits reach the model; the board follows.
    QObject::connect(option_.get(), &frmOption::settingsAccepted, option_.get(), [this](const Settings &edited) {
        updateSettings([&edited](Settings &s) { s = edited; });
        SetProp(*this);
    });
    QObject::connect(option_.get(), &frmOption::companiesCleared, panel, &frmCtl::clearCompanies);
    QObject::connect(option_.get(), &frmOption::companiesOffered, panel, &frmCtl::addCompanies);
    QObject::connect(option_.get(), &frmOption::previewSizeChosen, panel, &frmCtl::setPreviewSize);
    // The plug-in the settings chose, described as its loading showed it.
    if (const std::optional<PluginDescription> plugin = describePlugin(settings_->preview.pluginFile))
        option_->showPluginDescription(*plugin);
}

void AppContext::restorePlugin(const QString &path)
{
    if (option_) {
        option_->SetPlgin(path);
        return;
    }
    // What SetPlgin tells the panel; the dialog describes it once made.
    const std::optional<PluginDescription> plugin = describePlugin(path);
    if (!plugin) return;
    ctl_->setPreviewSize(plugin->previewSize);
    if (plugin->info.companySwitching > 0) ctl_->addCompanies(plugin->companies);
}
SoundSlots &AppContext::sound() { return *sound_; }
Broadcast &AppContext::broadcast() { return *broadcast_; }

void AppContext::start()
{
    if (settingsFile_.isEmpty()) {
        const settings::ExecutablePlace exe = settings::runningExecutable(modelName_);
        settingsFile_ = settings::settingsFilePath(exe, settings::configFolder(), modelName_);
        // An installed program's first start begins on its samples, as the
        // run command's does in the build tree; an existing file stays.
        if (exe.installed) settings::writeSampleSettings(settings::installedSamplesDir(exe), settingsFile_);
    }
    // The settings' ticket plug-in is read beside the making of the windows
    // (its checks load the barcode module); the settings' load finds it read.
    ticket::readPluginAhead([file = settingsFile_] { return settings::pluginFileNamed(file); });
    ctl_ = std::make_unique<frmCtl>(*settings_, *sound_, *broadcast_);
    ctl_->setModelName(modelName_);
    // The board may wait for its built-in picture, still being read on the
    // start-up's worker: the console gets ready to be shown meanwhile.
    ctl_->prepareToShow();
    form1_ = std::make_unique<Form1>(*settings_);
    connectWindows();

    // The board's display set-up.
    form1_->InitDegits();
    form1_->InitDisplayDefaults();
    // The panel's load: the board's caption, the keypad keys, the speech engine.
    form1_->setModelName(modelName_);
    ctl_->Load();
    ctl_->startSpeech();
    // Before the settings load offers the plug-in's companies.
    ctl_->setRememberedCompany(displayprefs::loadCompany(displayPrefsFile_));
    SetProp(*this);

    // The panel belongs to the board for the window manager, which then keeps
    // it in front of the board, also of the full-screen board.
    form1_->winId();
    ctl_->winId();
    ctl_->windowHandle()->setTransientParent(form1_->windowHandle());
    // The console's size with or without its stop-request row, before it is placed.
    startService();
    placeWindows();
    form1_->setMask(roundRectRegion(0, 0, form1_->width(), form1_->height(), 2, 2));
    form1_->update();
    LoadIniFile();
    startDisplay();
    // Shown once both are in place: a window manager frames a window shown
    // at its place, where one moved while it frames it may land a frame's
    // width off. The board comes first, so that the window manager knows
    // it when it takes the panel, which belongs to it, on top.
    form1_->show();
    ctl_->show();
    ctl_->raise();
}

void AppContext::placeWindows()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    moveFrameTo(*form1_, area.topLeft());
    // The panel's corner is its frame's, whose size the window manager tells
    // only once it has framed the panel.
    placeFrame(*ctl_, [area](QSize frame) {
        return area.bottomRight() + QPoint(1, 1) - QPoint(frame.width(), frame.height());
    });
}

void AppContext::connectWindows()
{
    QObject::connect(form1_.get(), &Form1::closeRequested, ctl_.get(), [this] { ctl_->close(); });
    QObject::connect(form1_.get(), &Form1::digitDialogShown, ctl_.get(), [this](bool shown) { ctl_->setEnabled(!shown); });
    QObject::connect(form1_.get(), &Form1::fareDigitRulesChanged, form1_.get(),
                     [this](const Form1::FareDigitRules &rules) {
                         updateSettings([&rules](Settings &s) { s.fareDigitRules = rules; });
                     });

    frmCtl *panel = ctl_.get();
    QObject::connect(panel, &frmCtl::routeSetRequested, panel, [this](int index) { routes_->RouteSet(index); });
    QObject::connect(panel, &frmCtl::dataStepRequested, panel, [this](int index) { routes_->DataStep(index); });
    QObject::connect(panel, &frmCtl::displayClearToggled, panel, [this](bool cleared) {
        if (cleared) routes_->DisplayClear();
        else routes_->DisplayRestore();
    });
    QObject::connect(panel, &frmCtl::settingsRequested, panel, [this] { showOptions(); });
    QObject::connect(panel, &frmCtl::boardLockRequested, panel, [this](bool locked) { form1_->setEnabled(!locked); });
    // The console settings the user changes on the panel.
    QObject::connect(panel, &frmCtl::scrollSliderChanged, panel, [this](int index, std::int32_t value) {
        updateSettings([index, value](Settings &s) {
            if (index == 0) s.console.scrollSpeed = value;
            else s.console.scrollStartWait = value;
        });
    });
    QObject::connect(panel, &frmCtl::scrollChanged, panel,
                     [this](std::int16_t speed, std::int32_t wait) { form1_->setScroll(speed, wait); });
    QObject::connect(panel, &frmCtl::backlightChosen, panel, [this](int mode) {
        updateSettings([mode](Settings &s) { s.console.backlight = std::int16_t(mode); });
        Option4_Click(*this, mode);
    });
    QObject::connect(panel, &frmCtl::lateNightFareChanged, panel, [this](bool on) {
        updateSettings([on](Settings &s) {
            s.console.lateNightFare = on;
            s.grayed.lateNightFare = false;
        });
    });
    QObject::connect(panel, &frmCtl::previewOpenChanged, panel, [this](bool open) {
        updateSettings([open](Settings &s) {
            if (open != s.console.previewOpen) s.grayed.previewOpen = false;
            s.console.previewOpen = open;
        });
    });
    QObject::connect(panel, &frmCtl::entryFrameChosen, panel, [this](int index) {
        updateSettings([index](Settings &s) { s.console.entryFrame = std::int16_t(index); });
    });
    QObject::connect(panel, &frmCtl::exitConfirmed, panel, [this] { shutDown(); });
    QObject::connect(panel, &frmCtl::companyChosen, panel,
                     [this](const QString &name) { displayprefs::saveCompany(displayPrefsFile_, name); });
}

void AppContext::showOptions()
{
    form1_->setEnabled(false);
    ctl_->setEnabled(false);
    option().setEnabled(true);
    option().exec();
    form1_->setEnabled(true);
    ctl_->setEnabled(true);
    form1_->setStopName(QString());
    form1_->setStopName(table().row(route().CurIndex + 1).name);
}

void AppContext::shutDown()
{
    if (exhibitRun_) exhibitRun_->stop();
    form1_->setStopName(QString());
    sound_->CloseAllSound();
    broadcast_->ReleaseSpeech();
    leaveFullScreen();
    SaveIniFile();
    form1_->hide();
    ctl_->hide();
}
