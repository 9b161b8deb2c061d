// The data steps, display clear and the broadcast frame beside them.
#include "panel/frmCtl.h"

#include "panel/TapeFrame.h"
#include "sound/Broadcast.h"

#include "ui_frmCtl.h"

void frmCtl::setUpSteps()
{
    // toggled reports a change of the checked state, whether a click or code caused it, and the
    // receiver gets the new state rather than just a press.
    connect(displayClearKey(), &QPushButton::toggled, this, [this](bool cleared) { emit displayClearToggled(cleared); });
    connect(stepKey(0), &QPushButton::clicked, this, [this] { emit dataStepRequested(0); });
    connect(stepKey(1), &QPushButton::clicked, this, [this] { emit dataStepRequested(1); });
    // A broadcast line's step flag steps the fares as the data keys do.
    broadcastFrame()->setBroadcast(broadcast_);
    broadcastFrame()->dataStep = [this](int index) { emit dataStepRequested(index); };
}

// Emits directly, so it steps even while the step keys are disabled; pressConsoleKey goes through
// the key and is refused then.
void frmCtl::stepForward() { emit dataStepRequested(1); }

void frmCtl::stepBack() { emit dataStepRequested(0); }

void frmCtl::setStepsEnabled(bool enabled)
{
    stepKey(0)->setEnabled(enabled);
    stepKey(1)->setEnabled(enabled);
    displayClearKey()->setEnabled(enabled);
}

// Writes the same two step keys as setStepsEnabled, so the later call decides their state. Display
// clear is left as it is.
void frmCtl::setEntryLocked(bool locked)
{
    entryFrame(0)->setEnabled(!locked);
    entryFrame(1)->setEnabled(!locked);
    stepKey(0)->setEnabled(!locked);
    stepKey(1)->setEnabled(!locked);
    sliderFrame()->setEnabled(!locked);
}

void frmCtl::setBroadcastEnabled(bool enabled) { broadcastFrame()->setEnabled(enabled); }

// Availability is read after InitSpeech, so the result reflects that attempt.
bool frmCtl::startSpeech()
{
    broadcastFrame()->InitSpeech();
    return broadcast_.speechAvailable();
}

void frmCtl::loadBroadcastScript(const QString &folder, const QString &route)
{
    broadcastFrame()->LoadTapeData(folder, route);
}

bool frmCtl::announceApproach() { return broadcastFrame()->announceApproach(); }
