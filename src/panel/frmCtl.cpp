/*
 * Builds the console panel from its form, then lets each concern wire its own controls. The
 * accessors translate a control's role into the form's widget, and the other parts of the class
 * reach widgets through them. Closing the panel asks first, then announces the exit and ends the
 * application through two replaceable callbacks.
 */
#include "panel/frmCtl.h"

#include "gui/Twips.h"
#include "panel/PanelButton.h"

#include "ui_RouteDigitLists.h"
#include "ui_frmCtl.h"

#include <QCloseEvent>
#include <QMessageBox>

// Settings, sound slots and broadcast are held by reference, so they must outlive the panel.
frmCtl::frmCtl(const Settings &settings, SoundSlots &sound, Broadcast &broadcast)
    : ui(std::make_unique<Ui::frmCtl>()), settings_(settings), sound_(sound), broadcast_(broadcast)
{
    // A tool window with a close button only: flags are no property of a form.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Has to come before the set-up calls, since the widgets they colour and connect exist only
    // from here on.
    ui->setupUi(this);
    setUpColours();
    setUpRouteEntry();
    setUpSteps();
    setUpConsole();
    setUpPreview();
    setUpService();

    // Both callbacks are called by closeEvent without a test for empty, so a replacement must be
    // callable.
    endApplication = [] { QCoreApplication::exit(0); };
    confirmExit = [this] {
        const Question q = exitQuestion();
        return QMessageBox::question(this, q.title, q.text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

// Defined here because the unique_ptr members need the complete form classes to delete them, and
// the header only declares those.
frmCtl::~frmCtl() = default;

void frmCtl::Load()
{
    for (PanelButton *key : keypadKeys()) key->setMask(roundRectRegion(2, 2, 28, 25, 2, 2));
}

void frmCtl::prepareToShow()
{
    // Polishing comes first because the style can change fonts and sizes, which the list layout
    // below depends on.
    ensurePolished();
    // The lists in front are laid out here, where the start-up waits anyway,
    // and not at the first show before the mapping; those of the frame
    // behind when it comes to the front.
    for (QListWidget *list : findChildren<QListWidget *>())
        if (list->isVisibleTo(this)) list->doItemsLayout();
}

// In the indexed accessors 0 picks the first control and every other value the second; nothing
// checks the range.
QFrame *frmCtl::entryFrame(int index) const { return index == 0 ? ui->Frame1_0 : ui->Frame1_1; }
QLabel *frmCtl::routeDigitsLabel() const { return ui->Label2_0; }
QLabel *frmCtl::sectionDigitsLabel() const { return ui->Label2_2; }
QPushButton *frmCtl::routeSetKey(int index) const { return index == 0 ? ui->Command1_0 : ui->Command1_1; }
QPushButton *frmCtl::displayClearKey() const { return ui->Check1; }
QPushButton *frmCtl::stepKey(int index) const { return index == 0 ? ui->Command2_0 : ui->Command2_1; }
TapeFrame *frmCtl::broadcastFrame() const { return ui->grpM_Tape; }
QFrame *frmCtl::sliderFrame() const { return ui->Frame6; }
QScrollBar *frmCtl::scrollSlider(int index) const { return index == 0 ? ui->HScroll1_0 : ui->HScroll1_1; }
QLabel *frmCtl::scrollValue(int index) const { return index == 0 ? ui->Label1_0 : ui->Label1_1; }
QCheckBox *frmCtl::lateNightBox() const { return ui->Check2; }
QPushButton *frmCtl::previewToggle() const { return ui->Check4; }
QLabel *frmCtl::ticketView() const { return ui->picSeirikenPrev; }
QComboBox *frmCtl::companyList() const { return ui->Combo1; }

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
    // Sent before the application is told to end, so that directly connected receivers have
    // finished their cleanup by then.
    emit exitConfirmed();
    e->accept();
    endApplication();
}
