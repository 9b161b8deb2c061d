#include "panel/frmCtl.h"

#include "gui/Twips.h"
#include "panel/PanelButton.h"

#include "ui_frmCtl.h"

#include <QCloseEvent>
#include <QMessageBox>

frmCtl::frmCtl(const Settings &settings, SoundSlots &sound, Broadcast &broadcast)
    : ui(std::make_unique<Ui::frmCtl>()), settings_(settings), sound_(sound), broadcast_(broadcast)
{
    ui->setupUi(this);
    // A tool window with a close button only: flags are no property of a form.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setUpRouteEntry();
    setUpSteps();
    setUpConsole();
    setUpPreview();

    endApplication = [] { QCoreApplication::exit(0); };
    confirmExit = [this] {
        const Question q = exitQuestion();
        return QMessageBox::question(this, q.title, q.text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

frmCtl::~frmCtl() = default;

void frmCtl::Load()
{
    for (PanelButton *key : keypadKeys()) key->setMask(roundRectRegion(2, 2, 28, 25, 2, 2));
}

void frmCtl::setModelName(const QString &name) { modelName_ = name; }

frmCtl::Question frmCtl::exitQuestion()
{
    return {QStringLiteral("ルミカの終了確認"), QStringLiteral("ルミカを終了しますか？")};
}

void frmCtl::closeEvent(QCloseEvent *e)
{
    if (!confirmExit()) {
        e->ignore();
        return;
    }
    emit exitConfirmed();
    e->accept();
    endApplication();
}
