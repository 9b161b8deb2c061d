#include "app/AppContext.h"

#include "board/Form1.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "sound/SoundSlots.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

AppContext::AppContext() : modelName_(QStringLiteral(LUMIKA_MODEL_NAME)), sound_(std::make_unique<SoundSlots>())
{
    freeze = [](int ms) { QThread::msleep(ulong(std::max(0, ms))); };
    messageBox = [](const QString &text, bool critical) {
        QWidget *owner = QApplication::activeWindow();
        QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::NoIcon, QStringLiteral("ルミカ"), text,
                        QMessageBox::Ok, owner);
        box.exec();
    };
}

AppContext::~AppContext()
{
    // The board goes first: its stop-name scroll and digits reach into the others' settings.
    form1_.reset();
    ctl_.reset();
    option_.reset();
}

Form1 &AppContext::form1()
{
    if (!form1_) {
        form1_ = std::make_unique<Form1>(*this);
        form1_->Load();
    }
    return *form1_;
}

frmCtl &AppContext::ctl()
{
    if (!ctl_) {
        ctl_ = std::make_unique<frmCtl>(*this);
        ctl_->Load();
    }
    return *ctl_;
}

frmOption &AppContext::option()
{
    if (!option_) option_ = std::make_unique<frmOption>(*this);
    return *option_;
}

SoundSlots &AppContext::sound() { return *sound_; }
