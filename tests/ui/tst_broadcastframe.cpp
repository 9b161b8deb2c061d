// The broadcast frame on the real panel: the route set loads the route's
// script, "送り" and "戻し" speak its lines with their chimes, and a line's
// step flag steps the fares as the data keys do.
#include "UiFixture.h"
#include "platform/ShiftJis.h"
#include "sound/SpeechVoice.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// A speech engine that writes down what it is asked.
struct FakeVoice : sound::SpeechVoice {
    QStringList *spoken;
    explicit FakeVoice(QStringList *log) : spoken(log) {}
    void speak(const QString &text) override { *spoken << text; }
    void stop() override {}
    std::int32_t state() const override { return 0; }
    sound::VoiceSettings voiceSettings() const override { return {}; }
    void setVoiceSettings(const sound::VoiceSettings &) override {}
};

} // namespace

class TestBroadcast : public QObject {
    Q_OBJECT

private slots:
    void stepsThroughTheScriptWithTheFares()
    {
        QStringList spoken;
        // The speech engine is made when the panel loads: a fixture of its own.
        struct Fixture : UiFixture {
            explicit Fixture(QStringList *log) : UiFixture(QString(), [log](AppContext &c) {
                c.broadcast().createSpeech = [log] { return std::make_unique<FakeVoice>(log); };
            }) {}
        } ui(&spoken);
        frmCtl &ctl = ui.ctl();
        QCOMPARE(ui.panelControl<TapeFrame>(u"grpM_Tape"_s)->title(), u"音合使用可"_s);
        ui.ctx.settings().folders.broadcastFolder = ui.dir.path();
        settings::Sounds &snd = ui.ctx.settings().sounds;
        snd.broadcast.rule = settings::ChimeChoice::kByValue;
        snd.broadcast.byValue = {u"one.wav"_s, u"two.wav"_s, u"three.wav"_s};
        ui.writeRoute(1, UiFixture::route(5));
        ui.writeFile(u"1tp.csv"_s, sjis::encode(u"発車します,0,3\r\n次は停留所2です,1,1\r\n\"はい, 終点\",1,4\r\n"_s));
        ui.setRoute(u"1"_s);
        QVERIFY(ui.messages.isEmpty());
        QVERIFY(ui.panelButton(u"cmdTapeNext"_s)->isEnabled());

        ui.sounds.clear();
        QTest::keyClick(&ctl, Qt::Key_N); // the key of "送り"
        QCOMPARE(spoken.last(), u"発車します"_s);
        QCOMPARE(ui.ctx.route().CurIndex, 0); // step flag 0: the fares stay
        QCOMPARE(ui.sounds.first().path, u"three.wav"_s);
        QCOMPARE(ui.sounds.first().slot, u"S3"_s);

        // The next line over the key on 送り's tooltip, the previous on 戻し's.
        QVERIFY(ui.panelButton(u"cmdTapeNext"_s)->toolTip().startsWith(u"次は停留所2です\n"_s));
        QVERIFY(ui.panelButton(u"cmdTapeNext"_s)->toolTip().contains(u"N"_s));
        QTest::mouseClick(ui.panelButton(u"cmdTapeNext"_s), Qt::LeftButton);
        QCOMPARE(spoken.last(), u"次は停留所2です"_s);
        QVERIFY(ui.panelButton(u"cmdTapeBack"_s)->toolTip().startsWith(u"発車します\n"_s));
        QCOMPARE(ui.ctx.route().CurIndex, 1); // step flag 1: a data step with it
        QCOMPARE(ui.chimei(), u"停留所2"_s);

        QTest::mouseClick(ui.panelButton(u"cmdTapeNext"_s), Qt::LeftButton);
        QCOMPARE(spoken.last(), u"はい, 終点"_s);
        QCOMPARE(ui.ctx.route().CurIndex, 2);
        const int said = int(spoken.size());
        QTest::mouseClick(ui.panelButton(u"cmdTapeNext"_s), Qt::LeftButton); // past the end: nothing spoken
        QCOMPARE(int(spoken.size()), said);
        QCOMPARE(ui.ctx.route().CurIndex, 3); // but the last line's step flag steps again

        ui.sounds.clear();
        QTest::keyClick(&ui.board(), Qt::Key_B); // the key of "戻し", on the board too
        QCOMPARE(spoken.last(), u"次は停留所2です"_s);
        QCOMPARE(ui.ctx.route().CurIndex, 2);
        QCOMPARE(ui.sounds.first().path, u"one.wav"_s);
        QCOMPARE(ui.sounds.first().slot, u"S2"_s);
    }

    void approachPlaysTheStopAheadWithoutAStep()
    {
        QStringList spoken;
        struct Fixture : UiFixture {
            explicit Fixture(QStringList *log) : UiFixture(QString(), [log](AppContext &c) {
                c.broadcast().createSpeech = [log] { return std::make_unique<FakeVoice>(log); };
            }) {}
        } ui(&spoken);
        ui.ctx.settings().folders.broadcastFolder = ui.dir.path();
        ui.writeRoute(1, UiFixture::route(5));
        ui.writeFile(u"1tp.csv"_s, sjis::encode(u"次は停留所2です,1,0\r\nまもなく停留所2です,0,0\r\n次は停留所3です,1,0\r\n"_s));
        ui.writeFile(u"1tp-approach.txt"_s, "2\n");
        ui.setRoute(u"1"_s);
        QVERIFY(!ui.ctx.announceApproach()); // before the first line: none ahead
        QTest::keyClick(&ui.ctl(), Qt::Key_N);
        QCOMPARE(ui.ctx.route().CurIndex, 1);
        QVERIFY(ui.ctx.announceApproach()); // as the exhibit run calls it
        QCOMPARE(spoken.last(), u"まもなく停留所2です"_s);
        spoken.clear();
        QTest::keyClick(&ui.board(), Qt::Key_M); // the key, on the board too
        QCOMPARE(spoken, QStringList{u"まもなく停留所2です"_s});
        QCOMPARE(ui.ctx.route().CurIndex, 1); // the fares stay
        QTest::keyClick(&ui.ctl(), Qt::Key_N);
        QCOMPARE(spoken.last(), u"次は停留所3です"_s); // the marked line is not stepped onto
        QCOMPARE(ui.ctx.route().CurIndex, 2);
        QVERIFY(!ui.ctx.announceApproach());
    }

    void noScriptDisablesTheFrame()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(u"1"_s);
        QVERIFY(ui.messages.isEmpty()); // silently
        QVERIFY(!ui.panelControl<TapeFrame>(u"grpM_Tape"_s)->isEnabled());
        QTest::keyClick(&ui.ctl(), Qt::Key_N); // a disabled button's key does nothing
        QCOMPARE(ui.ctx.route().CurIndex, 0);
        QVERIFY(ui.panelButton(u"cmdTapeNext"_s)->toolTip().contains(u"N"_s));
        QCOMPARE(ui.panelControl<TapeFrame>(u"grpM_Tape"_s)->title(), u"音合使用不可"_s);
    }
};

QTEST_MAIN(TestBroadcast)
#include "tst_broadcastframe.moc"
