// A bus in service: the stop request and the exhibit run, worked from the
// console and its context menu.
#include "app/AppContext.h"

#include "app/ExhibitRun.h"
#include "board/Form1.h"
#include "operation/RouteState.h"
#include "panel/frmCtl.h"
#include "sound/SoundSlots.h"

void AppContext::startService()
{
    servicePrefs_ = serviceprefs::load(servicePrefsFile_);
    exhibitRun_ = std::make_unique<ExhibitRun>(*this);
    // Halfway through a dwell: the before-arrival line, where the script has one.
    exhibitRun_->beforeArrival = [this] { announceApproach(); };
    setStopRequestShown(servicePrefs_.stopRequestShown);
    frmCtl *panel = ctl_.get();
    QObject::connect(panel, &frmCtl::stopRequestPressed, panel, [this] { stopRequest(); });
    QObject::connect(panel, &frmCtl::stopRequestShownToggled, panel, [this](bool shown) {
        setStopRequestShown(shown);
        serviceprefs::saveStopRequestShown(servicePrefsFile_, shown);
        // The console grown by its row stays whole on its screen.
        keepConsoleClear();
    });
    QObject::connect(panel, &frmCtl::exhibitRunRequested, panel, [this](bool start) {
        if (!start) exhibitRun_->stop();
        // The route keyed last, else the one on the board.
        else startExhibitRun(route().RouteNo.isEmpty() ? ctl_->routeEntry(1).route : route().RouteNo);
    });
    QObject::connect(exhibitRun_.get(), &ExhibitRun::runningChanged, panel,
                     [panel](bool running) { panel->setExhibitRunning(running); });
}

void AppContext::setStopRequestShown(bool shown)
{
    servicePrefs_.stopRequestShown = shown;
    ctl_->setStopRequestShown(shown);
    form1_->setStopRequestLampShown(shown);
    if (!shown) form1_->setStopRequestLit(false);
}

void AppContext::stopRequest()
{
    if (!servicePrefs_.stopRequestShown || form1_->stopRequestLit()) return;
    form1_->setStopRequestLit(true);
    const QString chime = servicePrefs_.stopRequestSound.isEmpty() ? serviceprefs::bundledStopRequestSound()
                                                                   : servicePrefs_.stopRequestSound;
    sound_->PlaySoundFile(chime, QStringLiteral("S4"), 0, 0);
}

bool AppContext::startExhibitRun(const QString &routeNumber)
{
    return exhibitRun_->start(routeNumber, servicePrefs_.exhibit);
}

ExhibitRun &AppContext::exhibitRun() { return *exhibitRun_; }
