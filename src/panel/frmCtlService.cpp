// A bus in service: the stop request's button and the console's context
// menu, which switches it and starts or ends the exhibit run.
#include "panel/frmCtl.h"

#include "panel/PanelKeyMap.h"
#include "panel/TapeFrame.h"

#include "ui_frmCtl.h"

#include <QMenu>

namespace {

constexpr int kDesignedHeight = 173;
constexpr int kStopRequestRow = 26;

} // namespace

void frmCtl::setUpService()
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &frmCtl::onConsoleMenu);
    connect(ui->cmdStopRequest, &QPushButton::clicked, this, [this] { emit stopRequestPressed(); });
}

void frmCtl::setStopRequestShown(bool shown)
{
    setFixedHeight(kDesignedHeight + (shown ? kStopRequestRow : 0));
    ui->cmdStopRequest->setVisible(shown);
    if (consoleKeys_) consoleKeys_->setKeyEnabled(QKeySequence(Qt::Key_Space), shown);
}

void frmCtl::pressStopRequest()
{
    if (ui->cmdStopRequest->isVisible() && ui->cmdStopRequest->isEnabled()) ui->cmdStopRequest->click();
}

void frmCtl::setExhibitRunning(bool running) { exhibitRunning_ = running; }

void frmCtl::onConsoleMenu(const QPoint &pos)
{
    QMenu menu(this);
    QAction *shown = menu.addAction(QStringLiteral("降車ボタン表示"));
    shown->setObjectName(QStringLiteral("MnuStopRequestShown"));
    shown->setCheckable(true);
    shown->setChecked(ui->cmdStopRequest->isVisible());
    QAction *run = menu.addAction(exhibitRunning_ ? QStringLiteral("自動運行を終了") : QStringLiteral("自動運行"));
    run->setObjectName(QStringLiteral("MnuExhibitRun"));
    // Entries other parts of the program gave the console (addAction), such
    // as editing the route; they run as their own triggered() says.
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    const QAction *chosen = menu.exec(mapToGlobal(pos));
    if (chosen == shown) emit stopRequestShownToggled(shown->isChecked());
    else if (chosen == run) emit exhibitRunRequested(!exhibitRunning_);
}

void frmCtl::showDisplayAgain()
{
    if (displayClearKey()->isChecked()) displayClearKey()->click();
}

bool frmCtl::announceNextLine() { return broadcastFrame()->pressNextIfAhead(); }
