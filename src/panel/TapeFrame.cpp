#include "panel/TapeFrame.h"

#include "panel/VoiceAdjustDialog.h"
#include "gui/Colors.h"
#include "platform/Faces.h"
#include "gui/Twips.h"
#include "sound/Broadcast.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kSpeechOn = QStringLiteral("音合使用可");
const QString kSpeechOff = QStringLiteral("音合使用不可");

QString cutText(const QString &text, int chars)
{
    return text.size() > chars ? text.left(chars) + QStringLiteral("…") : text;
}

// Puts line on top of b's tooltip in place of the line shown before, keeping
// what others wrote there (the key that presses the button).
void setLineTip(QPushButton *b, QString &shown, const QString &line)
{
    QString rest = b->toolTip();
    if (!shown.isEmpty() && rest.startsWith(shown)) rest = rest.mid(shown.size());
    if (rest.startsWith(u'\n')) rest.remove(0, 1);
    shown = line;
    b->setToolTip(line.isEmpty() ? rest : rest.isEmpty() ? line : line + u'\n' + rest);
}

} // namespace

TapeFrame::TapeFrame(Broadcast &broadcast, QWidget *panel) : QGroupBox(kSpeechOff, panel), broadcast_(broadcast)
{
    setObjectName(QStringLiteral("grpM_Tape"));
    setGeometry(twRect(2085, 1260, 1290, 1275));
    setStyleSheet(QStringLiteral("QGroupBox#grpM_Tape { background: %1; color: %2; }"
                                 "QGroupBox#grpM_Tape::title { color: %2; }"
                                 "QPushButton { background: %3; color: black; border: 1px outset #ffffff; }"
                                 "QPushButton:pressed { border-style: inset; }"
                                 "QPushButton:disabled { background: %4; color: #707070; }")
                      .arg(fromBgr(0x969696).name(), fromBgr(0x00FFFF).name(), fromBgr(0xE0E0E0).name(),
                           fromBgr(0xE0E0E0).darker(130).name()));
    QFont face(resolveFace(kFacePGothic));
    face.setPointSizeF(9);

    // Stepping on top, stop and adjust below; left "back", right "on", as
    // the data buttons above them.
    auto makeButton = [&](const QString &name, const QString &caption, QRect geometry, void (TapeFrame::*click)()) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(geometry);
        b->setFont(face);
        b->setFocusPolicy(Qt::TabFocus);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    // The next line's text under the caption, the buttons below it.
    lblTapeNextLine = new QLabel(this);
    lblTapeNextLine->setObjectName(QStringLiteral("lblTapeNextLine"));
    lblTapeNextLine->setGeometry(4, 15, 78, 12);
    QFont small(face);
    small.setPointSizeF(7);
    lblTapeNextLine->setFont(small);
    lblTapeNextLine->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    cmdTapeBack = makeButton(QStringLiteral("cmdTapeBack"), QStringLiteral("戻し"), QRect(4, 28, 38, 28), &TapeFrame::cmdTapeBack_Click);
    cmdTapeNext = makeButton(QStringLiteral("cmdTapeNext"), QStringLiteral("送り"), QRect(44, 28, 38, 28), &TapeFrame::cmdTapeNext_Click);
    cmdTapeStop = makeButton(QStringLiteral("cmdTapeStop"), QStringLiteral("■"), QRect(4, 58, 38, 24), &TapeFrame::cmdTapeStop_Click);
    cmdTapeSet = makeButton(QStringLiteral("cmdTapeSet"), QStringLiteral("調整"), QRect(44, 58, 38, 24), &TapeFrame::cmdTapeSet_Click);
    setEnabled(false);
}

void TapeFrame::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {cmdTapeNext, cmdTapeBack, cmdTapeStop, cmdTapeSet}) b->setEnabled(enabled);
}

void TapeFrame::showLineHints()
{
    const QString next = broadcast_.lineText(broadcast_.currentIndex() + 1);
    const QString previous = broadcast_.lineText(broadcast_.currentIndex() - 1);
    setLineTip(cmdTapeNext, nextTip_, cutText(next, kHintChars));
    setLineTip(cmdTapeBack, backTip_, cutText(previous, kHintChars));
    const QFontMetrics metrics(lblTapeNextLine->font());
    lblTapeNextLine->setText(metrics.elidedText(next, Qt::ElideRight, lblTapeNextLine->width()));
}

void TapeFrame::InitSpeech()
{
    const bool available = broadcast_.InitSpeech();
    setTitle(available ? kSpeechOn : kSpeechOff);
    setEnabled(available);
}

void TapeFrame::LoadTapeData(const QString &folder, const QString &route)
{
    const Broadcast::LoadResult result = broadcast_.LoadTapeData(folder, route);
    showLineHints();
    switch (result) {
    case Broadcast::LoadResult::NotRead:
        return;
    case Broadcast::LoadResult::Loaded:
        if (broadcast_.speechAvailable()) {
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

void TapeFrame::cmdTapeNext_Click()
{
    broadcast_.pressNext(dataStep);
    showLineHints();
}

void TapeFrame::cmdTapeBack_Click()
{
    broadcast_.pressBack(dataStep);
    showLineHints();
}

void TapeFrame::cmdTapeStop_Click() { broadcast_.TapeStop(); }

void TapeFrame::TapeAdjust()
{
    sound::SpeechVoice *speech = broadcast_.speech();
    if (!speech) return;
    VoiceAdjustDialog dialog(*speech, QStringLiteral("音声の調節"), window());
    dialog.exec();
}
