// The settings file through the real start-up and exit: what an exit writes,
// what a start restores into the windows, and the files a start refuses.
#include "UiFixture.h"
#include "FakeSpeech.h"
#include "RecordFixture.h"
#include "preview/PluginDescription.h"
#include "TestSounds.h"
#include "operation/BacklightChoice.h"
#include "operation/TicketNumbering.h"
#include "settings/SettingsCodec.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QTextEdit>
#include <QRadioButton>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

// Exits through the panel, answering its question Yes.
void confirmedExit(UiFixture &ui)
{
    ui.ctl().confirmExit = [] { return true; };
    QVERIFY(ui.ctl().close());
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every setting away from its default (the codec's own table of them), with
// windows on the screen and a folder that exists.
Settings everyFieldChanged()
{
    Settings s = fixture::distinctSettings();
    s.folders.broadcastFolder = u"/tmp/放送"_s;
    s.console.leftTwips = 300 * 15;
    s.console.topTwips = 200 * 15;
    s.board = {10 * 15, 20 * 15};
    return s;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Answers every message box that opens while it lives, writing down its text.
struct BoxCatcher {
    QStringList texts;
    QTimer timer;
    BoxCatcher()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start();
    }
};

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    // A start without a settings file shows no message; its exit writes
    // exactly the record of the defaults, with the windows where they stand.
    void noFileThenExitWritesTheDefaults()
    {
        UiFixture ui;
        ui.ctx.settings().folders.fareFolder.clear(); // the fixture's own folder aside
        QVERIFY(ui.messages.isEmpty());
        confirmedExit(ui);
        Settings expected;
        expected.console.leftTwips = ui.ctl().x() * 15;
        expected.console.topTwips = ui.ctl().y() * 15;
        expected.board.leftTwips = ui.board().x() * 15;
        expected.board.topTwips = ui.board().y() * 15;
        const QByteArray written = fileBytes(ui.ctx.settingsFile());
        QCOMPARE(written.size(), 394 + 10); // every text empty but the fixed date
        QCOMPARE(written, settings::encodeSettings(expected));
        QVERIFY(ui.messages.isEmpty());
    }

    // Saved at one exit, everything is back at the next start: in the
    // settings and in the windows that show them.
    void exitThenStartRestoresEveryField()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        const Settings wanted = everyFieldChanged();
        {
            UiFixture ui(file);
            ui.ctx.settings() = wanted;
            ui.board().restoreFareDigits();
            ui.ctl().move(300, 200);
            ui.board().move(10, 20);
            confirmedExit(ui);
            QVERIFY(ui.messages.isEmpty());
        }
        UiFixture ui(file);
        QCOMPARE(ui.messages, QStringList());
        const Settings &got = ui.ctx.settings();
        QVERIFY(got.folders == wanted.folders);
        QVERIFY(got.panel == wanted.panel);
        QVERIFY(got.digitColors == wanted.digitColors);
        QVERIFY(got.infoDigits == wanted.infoDigits);
        QVERIFY(got.stopName == wanted.stopName);
        QVERIFY(got.sounds == wanted.sounds);
        QVERIFY(got.preview == wanted.preview);
        QVERIFY(got.console == wanted.console);
        QVERIFY(got.board == wanted.board);
        QVERIFY(got.customColors == wanted.customColors);
        QVERIFY(got.fareDigitRules == wanted.fareDigitRules);

        // The windows show them.
        QCOMPARE(ui.ctl().pos(), QPoint(300, 200));
        QCOMPARE(ui.board().pos(), QPoint(10, 20));
        QCOMPARE(ui.panelControl<QScrollBar>(u"HScroll1_0"_s)->value(), 2000);
        QCOMPARE(ui.stopNameColumn().Speed(), 2000);
        QCOMPARE(ui.stopNameColumn().ScrollStartWait(), 3000);
        QVERIFY(ui.panelControl<QCheckBox>(u"Check2"_s)->isChecked());
        QVERIFY(ui.panelButton(u"Check4"_s)->isChecked());
        QCOMPARE(ui.fareCell(1).BackColor(), 0x0A0B0Cu);
        QCOMPARE(ui.smallCell(1).DegitForeColor(), 0x191A1Bu);
        QCOMPARE(ui.fareCell(5).ZeroMode(), wanted.fareDigitRules[4].zeroMode);
        QCOMPARE(ui.stopNameColumn().FontMode(), 4);
        QVERIFY(ui.ticketLabel(1).isHidden());
        ui.opt().show();
        QCOMPARE(ui.opt().findChild<QLineEdit *>(u"Text2_1"_s)->text(), u"/tmp/放送"_s);
        QCOMPARE(ui.opt().findChild<QComboBox *>(u"Combo1"_s)->currentIndex(), 149);
        for (const QString &on1 : {u"Option3_2"_s, u"Option3_3"_s}) // none chosen for ON1
            QVERIFY(!ui.opt().findChild<QRadioButton *>(on1)->isChecked());
        ui.opt().hide();
    }

    // The plug-in the file names is loaded at the start: the panel offers its
    // companies and sizes its preview for it, and the options dialog, made
    // only when first opened, describes it.
    void startLoadsTheStoredPlugin()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings s;
        s.preview.enabled = true;
        s.preview.pluginFile = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(settings::encodeSettings(s));
        f.close();
        const std::optional<PluginDescription> plugin = describePlugin(s.preview.pluginFile);
        QVERIFY(plugin && !plugin->companies.isEmpty());
        UiFixture ui(file);
        QStringList offered;
        const QComboBox *companies = ui.panelControl<QComboBox>(u"Combo1"_s);
        for (int i = 0; i < companies->count(); ++i) offered << companies->itemText(i);
        QCOMPARE(offered, plugin->companies);
        QCOMPARE(ui.panelControl(u"picSeirikenPrev"_s)->size(), plugin->previewSize);
        ui.opt().show();
        QCOMPARE(ui.opt().findChild<QTextEdit *>(u"txtPlginComment"_s)->toPlainText(), plugin->notes);
        QCOMPARE(ui.opt().findChild<QListWidget *>(u"List1"_s)->count(), plugin->propertyLines.size());
        ui.opt().hide();
    }

    // Which entry frame is in front after a start follows the stored selector.
    void entryFrameFollowsTheFile_data()
    {
        QTest::addColumn<int>("selector");
        QTest::newRow("0: the lists in front") << 0;
        QTest::newRow("1: the keypad in front") << 1;
    }
    void entryFrameFollowsTheFile()
    {
        QFETCH(int, selector);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings s;
        s.console.entryFrame = std::int16_t(selector);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(settings::encodeSettings(s));
        f.close();
        UiFixture ui(file);
        // The frame double-clicked last goes behind: selector 1 puts the lists in front.
        const QWidget *front = ui.ctl().childAt(QPoint(5, 100));
        const QWidget *keypadFrame = ui.panelControl(u"Frame1_1"_s);
        QCOMPARE(front == keypadFrame || keypadFrame->isAncestorOf(front), selector == 0);
    }

    // Files a start cannot take whole: the message or silence, and what came
    // before the refused value stays applied.
    void refusedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fareFolder"); // after the start
        Settings s;
        s.folders.fareFolder = u"/data/運賃"_s;
        s.panel.ticketNumberingStyle = 12; // one past the numbering list
        QTest::newRow("missing file") << QByteArray() << QString() << QString();
        QTest::newRow("list index past its list")
            << settings::encodeSettings(s) << u"エラー Code:380\r\n内容:プロパティの値が不正です。"_s << u"/data/運賃"_s;
        QTest::newRow("two bytes: every slider reads 0")
            << QByteArray("\x02\x00", 2) << u"エラー Code:380\r\n内容:プロパティの値が不正です。"_s << QString();
    }
    void refusedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QString, fareFolder);
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        if (!bytes.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        UiFixture ui(file);
        QCOMPARE(ui.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(ui.ctx.settings().folders.fareFolder, fareFolder);
        QCOMPARE(ui.ctx.settings().panel.ticketNumberingStyle, 0); // refused: the default stays
        QVERIFY(ui.ctl().isVisible() && ui.board().isVisible());
    }

    // One refused value in an otherwise good file (scroll speed 0): one
    // message, the field takes its default, every other field comes back as
    // stored, and the exit writes back the file with that field alone changed.
    void refusedFieldCostsItselfOnly()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings stored = everyFieldChanged();
        stored.console.scrollSpeed = 0;
        const QByteArray bytes = settings::encodeSettings(stored);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        UiFixture ui(file);
        QCOMPARE(ui.messages, QStringList{u"エラー Code:380\r\n内容:プロパティの値が不正です。"_s});
        Settings expected = stored;
        expected.console.scrollSpeed = 1; // the slider's default
        const Settings &got = ui.ctx.settings();
        QVERIFY(got.console == expected.console); // late-night fare, preview, wait, positions
        QVERIFY(got.board == expected.board);     // restored after the refusal too
        QVERIFY(got == expected);
        QCOMPARE(ui.panelControl<QScrollBar>(u"HScroll1_0"_s)->value(), 1);
        QCOMPARE(ui.panelControl<QScrollBar>(u"HScroll1_1"_s)->value(), 3000);
        QVERIFY(ui.panelControl<QCheckBox>(u"Check2"_s)->isChecked());
        QCOMPARE(ui.board().pos(), QPoint(10, 20));

        confirmedExit(ui);
        QCOMPARE(ui.messages.size(), 1);
        const QByteArray written = fileBytes(file);
        QCOMPARE(written.size(), bytes.size());
        QCOMPARE(written, settings::encodeSettings(expected));
        // Only field 66 differs.
        int differing = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) differing += bytes[i] != written[i];
        QCOMPARE(differing, 1); // 0 -> 1 in the low byte of the speed
    }

    // A two-byte file costs one message, once: the exit writes a whole file.
    void shortFileCostsOneMessageOnce()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("\x02\x00", 2));
        }
        {
            UiFixture ui(file);
            QCOMPARE(ui.messages.size(), 1);
            confirmedExit(ui);
            QCOMPARE(ui.messages.size(), 1);
        }
        UiFixture again(file);
        QCOMPARE(again.messages, QStringList());
    }

    // A check box stored as 2 (grayed) is written back as 2.
    void grayedCheckBoxWrittenBack()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings stored = everyFieldChanged();
        stored.grayed.lateNightFare = true;
        stored.console.lateNightFare = false; // what 2 counts as
        const QByteArray bytes = settings::encodeSettings(stored);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        UiFixture ui(file);
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(!ui.panelControl<QCheckBox>(u"Check2"_s)->isChecked());
        confirmedExit(ui);
        QCOMPARE(fileBytes(file), bytes);
    }

    // The options of the file reach the board at start-up: the ticket
    // labels' numbering, the clock's colours, the bold stop name and the
    // user panel picture of the backlight mode.
    void startUpAppliesTheOptions()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        const QString picture = dir.filePath(u"panel.bmp"_s);
        QImage image(518, 240, QImage::Format_RGB32);
        image.fill(qRgb(0x12, 0x34, 0x56));
        QVERIFY(image.save(picture, "BMP"));
        Settings s = everyFieldChanged();
        s.panel.ticketLabelsShown = true;
        s.panel.ticketNumberingStyle = 2; // label k shows k - 1, label 1 reads "な し"
        s.panel.ticketNumberLeadingZero = true;
        s.panel.panelPictureRule = 1;
        s.panel.modePicture = {settings::Panel::kPictureUser, settings::Panel::kPictureBuiltIn,
                               settings::Panel::kPictureBuiltIn};
        s.panel.userPanelPicture[0] = picture;
        s.stopName.bold = true;
        writeBytes(file, settings::encodeSettings(s));

        UiFixture ui(file);
        QCOMPARE(ui.messages, QStringList());
        Form1 &board = ui.board();
        const TicketLabelNumbering numbering = ticketLabelNumbering(2, 1);
        int numbered = 0;
        for (int i = 1; i <= 24; ++i) {
            if (!numbering.captions[size_t(i)]) continue;
            QCOMPARE(ui.ticketLabel(i).text(), *numbering.captions[size_t(i)]);
            ++numbered;
        }
        QVERIFY(numbered > 0);
        QCOMPARE(ui.ticketLabel(1).text(), *numbering.labelOne.caption);
        QVERIFY(ui.ticketLabel(1).isVisible());
        QCOMPARE(ui.ticketLabel(5).text(), fullWidthTicketNumber(4, true)); // "０４"
        for (M_Degit *clock : {&ui.clockDigit(0), &ui.clockDigit(1)}) {
            QCOMPARE(clock->BackColor(), s.digitColors.fareBack);
            QCOMPARE(clock->BaseForeColor(), s.digitColors.fareUnlit);
            QCOMPARE(clock->DegitForeColor(), s.digitColors.fareLit);
        }
        QVERIFY(ui.stopNameColumn().FontBold());
        QCOMPARE(board.picture().pixel(100, 100), qRgb(0x12, 0x34, 0x56));
    }

    // The plug-in of the file is loaded at start-up: its description in the
    // dialog, the preview's size and the company list on the panel.
    void startUpLoadsThePlugin()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings s;
        s.preview.enabled = true;
        s.preview.pluginFile = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        writeBytes(file, settings::encodeSettings(s));
        UiFixture ui(file);
        QCOMPARE(ui.messages, QStringList());
        QCOMPARE(ui.panelControl<QComboBox>(u"Combo1"_s)->count(), 3);
        QCOMPARE(ui.ctl().ticket().size(), QSize(216, 114));
        QCOMPARE(ui.opt().findChild<QListWidget *>(u"List1"_s)->count(), 10);
        QVERIFY(!ui.opt().findChild<QTextEdit *>(u"txtPlginComment"_s)->toPlainText().isEmpty());
    }

    // A user panel picture that cannot be read is reported by both re-applies
    // of the backlight at start-up: the settings' own and the options'.
    void brokenPanelPictureReportedTwiceAtStartUp()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        const QString picture = dir.filePath(u"panel.bmp"_s);
        writeBytes(picture, "BM not a picture");
        Settings s;
        s.panel.panelPictureRule = 1;
        s.panel.modePicture[0] = settings::Panel::kPictureUser;
        s.panel.userPanelPicture[0] = picture;
        writeBytes(file, settings::encodeSettings(s));
        BoxCatcher boxes;
        UiFixture ui(file);
        const QString text = backlightErrorText(481).replace(u"\r\n"_s, u"\n"_s); // as the box shows it
        QCOMPARE(boxes.texts, QStringList(2, text));
    }

    // The exit closes every sound slot and lets the speech engine go
    // before it saves.
    void exitClosesTheSoundsAndTheVoice()
    {
        qputenv("SDL_AUDIODRIVER", "dummy");
        UiFixture ui(QString(), [](AppContext &ctx) {
            static QStringList log;
            ctx.broadcast().createSpeech = [] { return std::make_unique<FakeSpeech>(log); };
        });
        QVERIFY(ui.ctx.broadcast().speech());
        const QString wav = ui.dir.filePath(u"long.wav"_s);
        ui.writeFile(u"long.wav"_s, testsounds::wavBytes(testsounds::Samples(44100 * 5, 1000), 1, 44100));
        for (const char *slot : {"S1", "S2", "S3", "S4"}) ui.ctx.sound().PlaySoundFile(wav, QString::fromLatin1(slot), 0, 0);
        sound::AudioEngine &engine = ui.ctx.sound().engine();
        for (int v = sound::AudioEngine::Slot1; v <= sound::AudioEngine::Slot4; ++v)
            QVERIFY(engine.track(sound::AudioEngine::Voice(v)));
        confirmedExit(ui);
        for (int v = sound::AudioEngine::Slot1; v <= sound::AudioEngine::Slot4; ++v)
            QVERIFY(!engine.track(sound::AudioEngine::Voice(v)));
        QVERIFY(!ui.ctx.broadcast().speech());
    }

    // Positions far off every screen bring the windows back onto one.
    void windowsComeBackOntoTheScreen()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"FB2400.in4"_s);
        Settings s;
        s.console.leftTwips = 2000000000;
        s.console.topTwips = -2000000000;
        s.board = {-150000, 9000000};
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(settings::encodeSettings(s));
        f.close();
        UiFixture ui(file);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(ui.ctl().frameGeometry().topLeft()));
        QVERIFY(area.contains(ui.board().frameGeometry().topLeft()));
    }
};

QTEST_MAIN(TestSettingsFile)
#include "tst_startexit.moc"
