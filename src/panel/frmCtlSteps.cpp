// The data steps, display clear and the broadcast frame beside them.
#include "panel/frmCtl.h"

#include "panel/TapeFrame.h"
#include "sound/Broadcast.h"

#include "ui_frmCtl.h"

void frmCtl::setUpSteps()
{
    connect(ui->Check1, &QPushButton::toggled, this, [this](bool cleared) { emit displayClearToggled(cleared); });
    connect(ui->Command2_0, &QPushButton::clicked, this, [this] { emit dataStepRequested(0); });
    connect(ui->Command2_1, &QPushButton::clicked, this, [this] { emit dataStepRequested(1); });
    // A broadcast line's step flag steps the fares as the data keys do.
    ui->grpM_Tape->setBroadcast(broadcast_);
    ui->grpM_Tape->dataStep = [this](int index) { emit dataStepRequested(index); };
}

void frmCtl::stepForward() { emit dataStepRequested(1); }

void frmCtl::stepBack() { emit dataStepRequested(0); }

void frmCtl::setStepsEnabled(bool enabled)
{
    ui->Command2_0->setEnabled(enabled);
    ui->Command2_1->setEnabled(enabled);
    ui->Check1->setEnabled(enabled);
}

void frmCtl::setEntryLocked(bool locked)
{
    ui->Frame1_0->setEnabled(!locked);
    ui->Frame1_1->setEnabled(!locked);
    ui->Command2_0->setEnabled(!locked);
    ui->Command2_1->setEnabled(!locked);
    ui->Frame6->setEnabled(!locked);
}

void frmCtl::setBroadcastEnabled(bool enabled) { ui->grpM_Tape->setEnabled(enabled); }

bool frmCtl::startSpeech()
{
    ui->grpM_Tape->InitSpeech();
    return broadcast_.speechAvailable();
}

void frmCtl::loadBroadcastScript(const QString &folder, const QString &route)
{
    ui->grpM_Tape->LoadTapeData(folder, route);
}
