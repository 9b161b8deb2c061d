// The broadcast frame on its own: caption, enabling, and what its buttons do.
#include "../sound/FakeSpeech.h"
#include "panel/PanelKeyMap.h"
#include "panel/TapeFrame.h"
#include "panel/VoiceAdjustDialog.h"
#include "platform/ShiftJis.h"
#include "gui/Twips.h"
#include "sound/AudioEngine.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Builds a real Broadcast and TapeFrame around a fake voice that writes what it is told into a
// string log, then checks the frame through its caption, its enabled state, its buttons and its
// keys. A test usually calls InitSpeech, then LoadTapeData on a script in the temporary folder,
// then clicks, and compares the log with the fare steps that dataStep collected. Speech decides
// whether the frame itself is enabled, and a loaded script decides whether its buttons are, so the
// tests look at the two apart.
struct Fixture {
    QTemporaryDir dir;
    // Members are built in the order they stand: soundSlots takes engine, and broadcast takes
    // soundSlots and sounds. Moving one of them below its user would hand over an object that does
    // not exist yet.
    sound::AudioEngine engine;
    SoundSlots soundSlots{engine, QStringLiteral("Test")};
    settings::Sounds sounds;
    Broadcast broadcast{soundSlots, sounds};
    QWidget panel;
    TapeFrame *frame = nullptr;
    QStringList log;
    QList<int> dataSteps;
    // Read by the createSpeech lambda when it runs, not when it is set up, so a test can still
    // change it after the fixture is built, as long as InitSpeech has not been called.
    bool speechInstalled = true;

    Fixture()
    {
        broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
        // A null voice stands for a machine without speech. Otherwise the voice writes into log,
        // which is how the tests see what was spoken and stopped, and in what order.
        broadcast.createSpeech = [this]() -> std::unique_ptr<sound::SpeechVoice> {
            if (!speechInstalled) return nullptr;
            return std::make_unique<FakeSpeech>(log);
        };
        frame = new TapeFrame(broadcast, &panel);
        // Keeps the argument of each fare step: the tests below expect 1 for a step forward and 0
        // for a step back.
        frame->dataStep = [this](int index) { dataSteps << index; };
        panel.resize(400, 200);
        panel.show();
        // Line 1 steps the fares, line 2 does not.
        QFile f(dir.filePath(QStringLiteral("5tp.csv")));
        f.open(QIODevice::WriteOnly);
        // f closes when the constructor returns, which puts the script on disk before a test can
        // load it.
        f.write(sjis::encode(QStringLiteral("次は市役所前です,1,0\r\n発車します,0,0\r\n")));
    }
    // The trailing separator belongs to the folder text given to LoadTapeData, which gets the
    // script's number apart from it: "5" stands for 5tp.csv.
    QString folder() const { return dir.path() + QDir::separator(); }
    QPushButton *button(const char *name) const
    {
        QPushButton *b = frame->findChild<QPushButton *>(QString::fromLatin1(name));
        // qFatal ends the whole test program, so callers can use the result without a null check.
        if (!b) qFatal("the frame has no %s", name);
        return b;
    }
    // The order counts: startsLockedWhereThePanelKeepsIt matches these four by index against its
    // list of captions.
    QList<QPushButton *> buttons() const
    {
        return {button("cmdTapeNext"), button("cmdTapeBack"), button("cmdTapeStop"), button("cmdTapeSet")};
    }
    // Qt reports a child of a disabled widget as disabled, whatever its own flag says. False here
    // can therefore mean a locked frame as well as buttons that are off themselves; only with the
    // frame enabled does it tell about the buttons.
    bool anyButtonEnabled() const
    {
        for (QPushButton *b : buttons())
            if (b->isEnabled()) return true;
        return false;
    }
};

} // namespace

// Qt Test runs the slots in the order they are declared. Each test builds its own Fixture, so none
// depends on what an earlier one loaded or spoke.
class TstTapeFrame : public QObject {
    Q_OBJECT
private slots:
    void startsLockedWhereThePanelKeepsIt();
    void captionTellsWhetherSpeechIsAvailable_data();
    void captionTellsWhetherSpeechIsAvailable();
    void loadingEnablesTheButtons();
    void failedLoadKeepsTheButtonsOffThroughADisplayClear();
    void buttonsStepSpeakAndStepTheFares();
    void nextAndPreviousLinesAreShown();
    void keyMAnnouncesTheStopAhead();
    void adjustOpensTheVoiceDialog();
};

// InitSpeech is deliberately not called here: this is the state the constructor alone leaves, with
// the caption already saying that speech cannot be used.
void TstTapeFrame::startsLockedWhereThePanelKeepsIt()
{
    Fixture fx;
    QCOMPARE(fx.frame->objectName(), QStringLiteral("grpM_Tape"));
    // The panel's form places it; its size is its own.
    QCOMPARE(fx.frame->size(), twRect(2085, 1260, 1290, 1275).size());
    QCOMPARE(fx.frame->title(), QStringLiteral("音合使用不可"));
    QVERIFY(!fx.frame->isEnabled());
    const QStringList captions{QStringLiteral("送り"), QStringLiteral("戻し"), QStringLiteral("■"), QStringLiteral("調整")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(fx.buttons()[i]->text(), captions[i]);
        QVERIFY(fx.frame->rect().contains(fx.buttons()[i]->geometry()));
    }
    QVERIFY(!fx.anyButtonEnabled());
    // Grey with a yellow caption.
    const QImage shot = fx.frame->grab().toImage();
    QCOMPARE(shot.pixelColor(43, 0), QColor(0x96, 0x96, 0x96));
    // One clearly yellow pixel in the top 16 rows is enough, so the font and its smoothing do not
    // matter. The grey ground cannot pass by mistake: 0x96 is 150, below the 200 asked of red and
    // green and above the 100 allowed for blue.
    bool yellowTitle = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            yellowTitle |= c.red() > 200 && c.green() > 200 && c.blue() < 100;
        }
    QVERIFY(yellowTitle);
}

void TstTapeFrame::captionTellsWhetherSpeechIsAvailable_data()
{
    QTest::addColumn<QString>("os");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("available");
    QTest::newRow("speech installed") << QStringLiteral("Debian GNU/Linux 12 (bookworm)") << true << true;
    QTest::newRow("no dictionary or voice") << QStringLiteral("Debian GNU/Linux 12 (bookworm)") << false << false;
    // The voice could be created in this row, so the system's name alone makes speech unavailable.
    QTest::newRow("Windows Vista") << QStringLiteral("Windows Vista") << true << false;
}

void TstTapeFrame::captionTellsWhetherSpeechIsAvailable()
{
    QFETCH(QString, os);
    QFETCH(bool, installed);
    QFETCH(bool, available);
    Fixture fx;
    // Both settings have to be in place before InitSpeech, whose outcome depends on them.
    fx.broadcast.osInfo = [os] { return os; };
    fx.speechInstalled = installed;
    fx.frame->InitSpeech();
    QCOMPARE(fx.frame->title(), available ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
    QCOMPARE(fx.frame->isEnabled(), available);
    QCOMPARE(fx.broadcast.speechAvailable(), available);
    QVERIFY(!fx.anyButtonEnabled()); // no script yet
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    // A script that loads well does not unlock the frame where speech is missing.
    QCOMPARE(fx.frame->isEnabled(), available);
    QCOMPARE(fx.button("cmdTapeNext")->isEnabled(), available);
}

void TstTapeFrame::loadingEnablesTheButtons()
{
    Fixture fx;
    fx.frame->InitSpeech();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    for (QPushButton *b : fx.buttons()) QVERIFY(b->isEnabled());
    // The display clear locks the frame, and its release gives it back.
    fx.frame->setEnabled(false);
    QVERIFY(!fx.anyButtonEnabled());
    fx.frame->setEnabled(true);
    for (QPushButton *b : fx.buttons()) QVERIFY(b->isEnabled());
}

void TstTapeFrame::failedLoadKeepsTheButtonsOffThroughADisplayClear()
{
    Fixture fx;
    fx.frame->InitSpeech();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    // This load has to undo what the one before it switched on. Locking the frame alone would not
    // do: the display clear later enables the frame again, and buttons still on by their own flag
    // would come back with no script behind them.
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("6")); // no such script
    QVERIFY(!fx.frame->isEnabled());
    fx.frame->setEnabled(true); // the display clear released
    QVERIFY(!fx.anyButtonEnabled());
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    QVERIFY(fx.frame->isEnabled() && fx.button("cmdTapeNext")->isEnabled());
}

void TstTapeFrame::buttonsStepSpeakAndStepTheFares()
{
    Fixture fx;
    fx.frame->InitSpeech();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    QTest::mouseClick(fx.button("cmdTapeBack"), Qt::LeftButton); // before line 1: silent, fares back
    QCOMPARE(fx.dataSteps, QList<int>{0});
    QVERIFY(fx.log.isEmpty());
    QTest::mouseClick(fx.button("cmdTapeNext"), Qt::LeftButton);
    QTest::mouseClick(fx.button("cmdTapeNext"), Qt::LeftButton); // past the last line: silent
    QTest::mouseClick(fx.button("cmdTapeStop"), Qt::LeftButton);
    // "stop" comes ahead of the spoken line because a new line first halts the one playing. The
    // second click on "送り" adds nothing, not even a stop, and the last entry is the stop button's
    // own.
    QCOMPARE(fx.log, (QStringList{QStringLiteral("stop"), QStringLiteral("say 発車します"), QStringLiteral("stop")}));
    QCOMPARE(fx.dataSteps, QList<int>{0}); // line 2 does not step
    QTest::mouseClick(fx.button("cmdTapeBack"), Qt::LeftButton);
    QCOMPARE(fx.dataSteps, (QList<int>{0, 0}));
    QCOMPARE(fx.log.last(), QStringLiteral("say 次は市役所前です"));
}

void TstTapeFrame::nextAndPreviousLinesAreShown()
{
    Fixture fx;
    // 21 characters and 80 more make 101, too long for the label and for the tool tip, so both
    // have to cut it.
    const QString longLine = QStringLiteral("次は、ひばり台ショッピングセンター前です。") + QString(80, QChar(0x3042));
    QFile f(fx.dir.filePath(QStringLiteral("8tp.csv")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(sjis::encode(QStringLiteral("発車します,0,0\r\n") + longLine + QStringLiteral(",0,0\r\n終点です,0,0\r\n")));
    // Closed by hand because f lives until the end of the test, and the load below would otherwise
    // find a script still held in the buffer.
    f.close();
    fx.frame->InitSpeech();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("8"));
    QLabel *label = fx.frame->findChild<QLabel *>(QStringLiteral("lblTapeNextLine"));
    QVERIFY(label);
    QVERIFY(fx.frame->rect().contains(label->geometry()));
    // Before line 1: 送り speaks line 1, 戻し nothing.
    QCOMPARE(label->text(), QStringLiteral("発車します"));
    QCOMPARE(fx.button("cmdTapeNext")->toolTip(), QStringLiteral("発車します"));
    QCOMPARE(fx.button("cmdTapeBack")->toolTip(), QString());
    QTest::mouseClick(fx.button("cmdTapeNext"), Qt::LeftButton);
    // The long line, cut with an ellipsis on one line of the label.
    QVERIFY(label->text().endsWith(QStringLiteral("…")));
    // Without its last character, the ellipsis, the label must be the start of the line: the cut
    // is at the end, not in the middle.
    QVERIFY(longLine.startsWith(label->text().chopped(1)));
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());
    // The tool tip is cut by a count of characters, not by width as the label is, so the two can
    // end at different places.
    QCOMPARE(fx.button("cmdTapeNext")->toolTip(), longLine.left(TapeFrame::kHintChars) + QStringLiteral("…"));
    QTest::mouseClick(fx.button("cmdTapeNext"), Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("終点です"));
    QCOMPARE(fx.button("cmdTapeBack")->toolTip(), QStringLiteral("発車します"));
    QTest::mouseClick(fx.button("cmdTapeNext"), Qt::LeftButton); // on the last line: nothing next
    QCOMPARE(label->text(), QString());
    QCOMPARE(fx.button("cmdTapeNext")->toolTip(), QString());
    QVERIFY(fx.button("cmdTapeBack")->toolTip().startsWith(QStringLiteral("次は、ひばり台")));
    // A failed load leaves nothing to show.
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("9"));
    QCOMPARE(label->text(), QString());
}

void TstTapeFrame::adjustOpensTheVoiceDialog()
{
    Fixture fx;
    fx.frame->InitSpeech();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("5"));
    QString title;
    QWidget *owner = nullptr;
    // Call this before the dialog is opened. The click that opens it does not return until the
    // dialog closes, so the zero timer does its work from inside the dialog's own event loop.
    // accept is captured by value because drive has returned by then; title and owner live on in
    // the test.
    auto drive = [&](bool accept) {
        QTimer::singleShot(0, [&, accept] {
            auto *dialog = qobject_cast<VoiceAdjustDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            owner = dialog->parentWidget();
            dialog->findChild<QSlider *>(QStringLiteral("rate"))->setValue(300);
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("tryButton")), Qt::LeftButton);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    drive(false);
    QTest::mouseClick(fx.button("cmdTapeSet"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("音声の調節"));
    QCOMPARE(owner, &fx.panel);
    // Heard with the new rate, then the old values put back.
    QCOMPARE(fx.log, (QStringList{QStringLiteral("voice 300 50 100"), QStringLiteral("say ") + VoiceAdjustDialog::sampleLine(),
                                  QStringLiteral("voice 160 50 100")}));
    fx.log.clear();
    drive(true);
    fx.frame->TapeAdjust();
    // The accepted dialog keeps the new rate, where the rejected one went back to 160.
    QCOMPARE(fx.broadcast.speech()->voiceSettings().rate, 300);
}

void TstTapeFrame::keyMAnnouncesTheStopAhead()
{
    Fixture fx;
    PanelKeyMap keys(&fx.panel);
    fx.frame->bindKeys(keys);
    fx.frame->InitSpeech();
    {
        // The block closes both files at its end, so script and marks are on disk before
        // LoadTapeData reads them.
        QFile f(fx.dir.filePath(QStringLiteral("6tp.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sjis::encode(QStringLiteral("次は市役所前です,1,0\r\nまもなく市役所前です,0,0\r\n次は本町です,1,0\r\n")));
        QFile marks(fx.dir.filePath(QStringLiteral("6tp-approach.txt")));
        QVERIFY(marks.open(QIODevice::WriteOnly));
        marks.write("2\n");
    }
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("6"));
    auto *label = fx.frame->findChild<QLabel *>(QStringLiteral("lblTapeNextLine"));
    QVERIFY(label && label->toolTip().isEmpty());
    keys.press(QKeySequence(Qt::Key_N));
    QCOMPARE(fx.dataSteps, QList<int>{1});
    QCOMPARE(label->text(), QStringLiteral("次は本町です")); // the marked line is no step
    fx.log.clear();
    QVERIFY(!keys.press(QKeySequence(Qt::Key_M))); // no button: the operation runs
    QCOMPARE(fx.log, (QStringList{QStringLiteral("stop"), QStringLiteral("say まもなく市役所前です")}));
    QCOMPARE(fx.dataSteps, QList<int>{1});
    QCOMPARE(fx.broadcast.currentIndex(), 1);
    // Where "送り" cannot be pressed, neither is まもなく played.
    fx.log.clear();
    fx.frame->setEnabled(false);
    keys.press(QKeySequence(Qt::Key_M));
    QVERIFY(!fx.frame->announceApproach());
    QVERIFY(fx.log.isEmpty());

    // A refused file is named on the frame's line.
    QFile marks(fx.dir.filePath(QStringLiteral("6tp-approach.txt")));
    QVERIFY(marks.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The line number is good but the word after it is not allowed, and the tool tip has to quote
    // that word.
    marks.write("2 zwei\n");
    marks.close();
    fx.frame->LoadTapeData(fx.folder(), QStringLiteral("6"));
    QVERIFY2(label->toolTip().contains(QStringLiteral("「zwei」")), qPrintable(label->toolTip()));
}

QTEST_MAIN(TstTapeFrame)
#include "tst_tapeframe.moc"
