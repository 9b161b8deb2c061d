/*
 * Connects the broadcast frame's keys to a Broadcast and shows its neighbouring lines as hints.
 * Mouse clicks, keyboard shortcuts and pressButton() all end in the same clicked handlers, which
 * call the broadcast and, after a step, refresh the hints. setBroadcast() has to come before
 * InitSpeech(), LoadTapeData() or any button press, since these use the pointer unchecked. The
 * frame and its buttons are enabled separately, and a button works only when both are on.
 */
#include "panel/TapeFrame.h"

#include "panel/PanelButton.h"
#include "panel/PanelColours.h"
#include "panel/VoiceAdjustDialog.h"
#include "platform/Faces.h"
#include "panel/PanelKeyMap.h"
#include "sound/Broadcast.h"

#include "ui_TapeFrame.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kSpeechOn = QStringLiteral("音合使用可");
const QString kSpeechOff = QStringLiteral("音合使用不可");

QString cutText(const QString &text, int chars)
{
    // The mark comes on top of the limit: with 60, a text of 61 characters becomes 60 and "…".
    return text.size() > chars ? text.left(chars) + QStringLiteral("…") : text;
}

// Puts line on top of b's tooltip in place of the line shown before, keeping
// what others wrote there (the key that presses the button).
void setLineTip(QPushButton *b, QString &shown, const QString &line)
{
    QString rest = b->toolTip();
    // With "A" shown and a tooltip of "A", newline, "キー: N", a new line "B" leaves "キー: N" as the
    // rest and gives "B", newline, "キー: N". A tooltip that no longer starts with the shown line is
    // kept whole.
    if (!shown.isEmpty() && rest.startsWith(shown)) rest = rest.mid(shown.size());
    if (rest.startsWith(u'\n')) rest.remove(0, 1);
    shown = line;
    b->setToolTip(line.isEmpty() ? rest : rest.isEmpty() ? line : line + u'\n' + rest);
}

} // namespace

TapeFrame::TapeFrame(QWidget *parent) : TitledFrame(parent), ui(std::make_unique<Ui::TapeFrame>())
{
    ui->setupUi(this);
    // A yellow caption on grey, the next line in black.
    panelcolours::setCaption(*this, QColor(0xFF, 0xFF, 0x00), QColor(0x96, 0x96, 0x96));
    panelcolours::setCaption(*ui->lblTapeNextLine, Qt::black);
    // The faces the layout names are resolved to what the machine has.
    QFont face(resolveFace(kFacePGothic));
    face.setPointSizeF(9);
    QFont small(face);
    small.setPointSizeF(7);
    ui->lblTapeNextLine->setFont(small);
    // Flat grey keys in a white edge.
    for (PanelButton *b : {ui->cmdTapeBack, ui->cmdTapeNext, ui->cmdTapeStop, ui->cmdTapeSet}) {
        b->setFont(face);
        b->setFace(QColor(0xE0, 0xE0, 0xE0));
        b->setEdge(Qt::white);
    }
    connect(ui->cmdTapeBack, &QPushButton::clicked, this, &TapeFrame::onBack);
    connect(ui->cmdTapeNext, &QPushButton::clicked, this, &TapeFrame::onNext);
    connect(ui->cmdTapeStop, &QPushButton::clicked, this, &TapeFrame::onStop);
    connect(ui->cmdTapeSet, &QPushButton::clicked, this, &TapeFrame::TapeAdjust);
}

TapeFrame::TapeFrame(Broadcast &broadcast, QWidget *parent) : TapeFrame(parent) { setBroadcast(broadcast); }

// Defined here, where Ui::TapeFrame is complete, as the unique_ptr needs to delete it.
TapeFrame::~TapeFrame() = default;

void TapeFrame::setBroadcast(Broadcast &broadcast) { broadcast_ = &broadcast; }

void TapeFrame::bindKeys(PanelKeyMap &keys)
{
    keys.bind(ui->cmdTapeNext, {QKeySequence(Qt::Key_N)}, QStringLiteral("N"));
    keys.bind(ui->cmdTapeBack, {QKeySequence(Qt::Key_B)}, QStringLiteral("B"));
    keys.bind(ui->cmdTapeStop, {QKeySequence(Qt::Key_S)}, QStringLiteral("S"));
    // まもなく has no button: the key works where "送り" could be pressed.
    keys.bindOperation(QKeySequence(Qt::Key_M), [this] {
        // PanelKeyMap runs an operation without checking any button, so the test for a hidden or
        // covered frame is made here.
        if (PanelKeyMap::reachable(ui->cmdTapeNext)) announceApproach();
    });
}

bool TapeFrame::announceApproach()
{
    if (!broadcast_ || !broadcast_->speechAvailable() || !ui->cmdTapeNext->isEnabled()) return false;
    return broadcast_->announceApproach();
}

bool TapeFrame::pressButton(int which)
{
    // A value other than 0 or 1 means "■".
    QPushButton *b = which == 1 ? ui->cmdTapeNext : which == 0 ? ui->cmdTapeBack : ui->cmdTapeStop;
    // Also false when the whole frame is disabled, since Qt disables the children with it.
    if (!b->isEnabled()) return false;
    b->click();
    return true;
}

void TapeFrame::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {ui->cmdTapeNext, ui->cmdTapeBack, ui->cmdTapeStop, ui->cmdTapeSet}) b->setEnabled(enabled);
}

void TapeFrame::showLineHints()
{
    const QString next = broadcast_->lineText(broadcast_->nextLine());
    const QString previous = broadcast_->lineText(broadcast_->previousLine());
    setLineTip(ui->cmdTapeNext, nextTip_, cutText(next, kHintChars));
    setLineTip(ui->cmdTapeBack, backTip_, cutText(previous, kHintChars));
    // Elided for the label's present font and width, so the text fits as of this call; the tooltip
    // has more of the line.
    const QFontMetrics metrics(ui->lblTapeNextLine->font());
    ui->lblTapeNextLine->setText(metrics.elidedText(next, Qt::ElideRight, ui->lblTapeNextLine->width()));
}

void TapeFrame::InitSpeech()
{
    const bool available = broadcast_->InitSpeech();
    setTitle(available ? kSpeechOn : kSpeechOff);
    // Disables the buttons too, through their parent, without changing their own setting.
    setEnabled(available);
}

void TapeFrame::LoadTapeData(const QString &folder, const QString &route)
{
    const Broadcast::LoadResult result = broadcast_->LoadTapeData(folder, route);
    showLineHints();
    // A refused before-arrival file is named where the frame's lines are.
    ui->lblTapeNextLine->setToolTip(broadcast_->approachProblem());
    switch (result) {
    case Broadcast::LoadResult::NotRead:
        // Nothing was read, so the frame and buttons stay enabled or disabled as they were.
        return;
    case Broadcast::LoadResult::Loaded:
        if (broadcast_->speechAvailable()) {
            // Both calls are needed: after an earlier failure the buttons are off in their own
            // right, and enabling the frame alone would not bring them back.
            setEnabled(true);
            setButtonsEnabled(true);
        }
        return;
    case Broadcast::LoadResult::Failed:
        // No script: the buttons stay off also when the frame is enabled
        // again (after a display clear).
        setEnabled(false);
        setButtonsEnabled(false);
        return;
    }
}

bool TapeFrame::pressNextIfAhead()
{
    // With 5 lines, an index of 5 means that none lies ahead.
    if (!broadcast_ || broadcast_->currentIndex() >= broadcast_->count()) return false;
    if (!isEnabled() || !ui->cmdTapeNext->isEnabled()) return false;
    // Through the button rather than onNext(), so this press takes the same path as the user's.
    ui->cmdTapeNext->click();
    return true;
}

void TapeFrame::onNext()
{
    // The data step is handed to the broadcast, and the hints are read afterwards because the
    // press may have moved the current line.
    broadcast_->pressNext(dataStep);
    showLineHints();
}

void TapeFrame::onBack()
{
    broadcast_->pressBack(dataStep);
    showLineHints();
}

void TapeFrame::onStop() { broadcast_->TapeStop(); }

void TapeFrame::TapeAdjust()
{
    sound::SpeechVoice *speech = broadcast_->speech();
    // Without a voice there is nothing to adjust, and the dialog needs a reference to one.
    if (!speech) return;
    VoiceAdjustDialog dialog(*speech, QStringLiteral("音声の調節"), window());
    dialog.exec();
}
