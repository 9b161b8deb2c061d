// The broadcast's steps: which line is spoken, which chime on which slot,
// and whether the fares step along, over a small script.
#include "FakeSpeech.h"
#include "TestSounds.h"
#include "platform/ShiftJis.h"
#include "sound/AudioEngine.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

// Line 1 steps the fares and has chime 1, line 2 chime 2, line 3 steps with
// a flag (4) that plays nothing.
const char *const kScript = "一,1,1\r\n二,0,2\r\n三,1,4\r\n";

// A Broadcast whose chimes and speech both end up as text in log, in the order they were asked
// for. The order of the members matters: soundSlots is built on engine, and broadcast on
// soundSlots and sounds.
struct Fixture {
    QTemporaryDir dir;
    sound::AudioEngine engine;
    SoundSlots soundSlots{engine, QStringLiteral("Test")};
    settings::Sounds sounds;
    Broadcast broadcast{soundSlots, sounds};
    QStringList log;
    // Read when createSpeech runs, so a test has to set it before InitSpeech().
    std::int32_t speechState = 0;

    Fixture()
    {
        // No such files are written: the tests compare only the names that playRequested carries.
        sounds.broadcast.always = QStringLiteral("always.wav");
        sounds.broadcast.byValue = {QStringLiteral("one.wav"), QStringLiteral("two.wav"), QStringLiteral("three.wav")};
        broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
        broadcast.createSpeech = [this] { return std::make_unique<FakeSpeech>(log, speechState); };
        // Connected without a context object, so it runs inside the emit and the log keeps the
        // true order of chimes and speech. The entry puts the slot before the path, as in "chime
        // S3 one.wav -1".
        QObject::connect(&soundSlots, &SoundSlots::playRequested, [this](const QString &path, const QString &slot, int wait) {
            log << QStringLiteral("chime %1 %2 %3").arg(slot, path).arg(wait);
        });
    }

    // Ends in a separator, the form in which the tests hand the folder to LoadTapeData().
    QString folder() const { return dir.path() + QDir::separator(); }
    void writeScript(const QString &route, const char *utf8)
    {
        // Route "7" becomes 7tp.csv. The text is written in Shift_JIS, and f closes on return, so
        // the bytes are on file before the route is loaded.
        QFile f(dir.filePath(route + QStringLiteral("tp.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sjis::encode(QString::fromUtf8(utf8)));
    }

    // One click: the step, then the fares when the line says so.
    QString click(QChar op)
    {
        // Cleared first, so the result shows this click only. N is "送り", M is "まもなく" and anything
        // else "戻し".
        log.clear();
        if (op == u'N') broadcast.TapeNext();
        else if (op == u'M') broadcast.announceApproach();
        else broadcast.TapeBack();
        // The index is read after the click, so the number and the step flag belong to the line
        // arrived at.
        QString out = QStringLiteral("%1:").arg(broadcast.currentIndex());
        for (const QString &entry : std::as_const(log)) out += QStringLiteral(" [") + entry + u']';
        // まもなく never steps the fares.
        if (op != u'M' && broadcast.stepFlag(broadcast.currentIndex()) == 1) out += QStringLiteral(" step");
        return out;
    }
};

} // namespace

// The tests look at log entries, indexes and return values, not at samples.
class TstBroadcast : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void failedStateStopsTheSpeech();
    void secondRouteLoadsAFreshTable();
    void missingOrEmptyScriptFails();
    void vistaHasNoSpeechAndReadsNoScript();
    void chimeChoice_data();
    void chimeChoice();
    void approachLinesAndRecordings();
    void refusedApproachFileMarksNothing();
};

// Each letter of clicks is one click and has one entry in expected. A chime shows its slot, file
// and wait: S3 for "送り" and S2 for "戻し", -1 for kPlayToEnd and 0 for kPlayAlong.
void TstBroadcast::steps_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("playing");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QStringList>("expected");
    using C = settings::ChimeChoice;
    // The index goes 1, 2, 3, stays at 3 on the fourth "送り", and "戻し" then leads to 2, not 3.
    QTest::newRow("送り four times, then 戻し")
        << int(C::kByValue) << int(C::kPlayToEnd) << QStringLiteral("NNNNB")
        << QStringList{QStringLiteral("1: [chime S3 one.wav -1] [stop] [say 一] step"),
                       QStringLiteral("2: [chime S3 two.wav -1] [stop] [say 二]"),
                       QStringLiteral("3: [stop] [say 三] step"), // flag 4: no chime
                       QStringLiteral("3: step"),                 // past the end: silent, but the fares step
                       QStringLiteral("2: [chime S2 two.wav -1] [stop] [say 二]")};
    // The index goes from 0 to 1 without a sound, then to 2 and back to 1. Only the last "戻し"
    // really changes from one line to another, so only it has a chime and speech.
    QTest::newRow("戻し right after loading steps the fares back")
        << int(C::kByValue) << int(C::kPlayAlong) << QStringLiteral("BNB")
        << QStringList{QStringLiteral("1: step"), QStringLiteral("2: [chime S3 two.wav 0] [stop] [say 二]"),
                       QStringLiteral("1: [chime S2 one.wav 0] [stop] [say 一] step")};
    QTest::newRow("the always choice is for 送り only")
        << int(C::kAlways) << int(C::kPlayAlong) << QStringLiteral("NNNB")
        << QStringList{QStringLiteral("1: [chime S3 always.wav 0] [stop] [say 一] step"),
                       QStringLiteral("2: [chime S3 always.wav 0] [stop] [say 二]"),
                       QStringLiteral("3: [chime S3 always.wav 0] [stop] [say 三] step"),
                       QStringLiteral("2: [chime S2 two.wav 0] [stop] [say 二]")};
}

void TstBroadcast::steps()
{
    QFETCH(int, rule);
    QFETCH(int, playing);
    QFETCH(QString, clicks);
    QFETCH(QStringList, expected);
    Fixture fx;
    // The broadcast was built before this yet plays by it, so it looks at fx.sounds itself and not
    // at a copy from its construction.
    fx.sounds.broadcast.rule = std::int16_t(rule);
    fx.sounds.broadcast.playing = std::int16_t(playing);
    QVERIFY(fx.broadcast.InitSpeech());
    fx.writeScript(QStringLiteral("7"), kScript);
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("7")), Broadcast::LoadResult::Loaded);
    // 0 means before the first line; the lines count from 1.
    QCOMPARE(fx.broadcast.currentIndex(), 0);
    QStringList got;
    for (QChar op : clicks) got << fx.click(op);
    QCOMPARE(got, expected);
}

void TstBroadcast::failedStateStopsTheSpeech()
{
    Fixture fx;
    // Has to come before InitSpeech(), which creates the voice with this state.
    fx.speechState = sound::SpeechVoice::kStateFailed;
    QVERIFY(fx.broadcast.InitSpeech());
    fx.writeScript(QStringLiteral("7"), kScript);
    fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("7"));
    fx.sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    // The first stop comes before the speech as with any line, the second after it because the
    // voice reports failure. The fares step all the same. The wait is -1 because playing is left
    // at its default.
    QCOMPARE(fx.click(u'N'), QStringLiteral("1: [chime S3 one.wav -1] [stop] [say 一] [stop] step"));
    fx.log.clear();
    fx.broadcast.TapeStop();
    QCOMPARE(fx.log, QStringList{QStringLiteral("stop")});
}

void TstBroadcast::secondRouteLoadsAFreshTable()
{
    Fixture fx;
    fx.broadcast.InitSpeech();
    fx.writeScript(QStringLiteral("1"), kScript);
    fx.writeScript(QStringLiteral("2"), "甲,0,0\r\n乙,0,0\r\n");
    fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("1"));
    // Walks to the last line of route 1, so that an index kept over the next load would show.
    for (int i = 0; i < 3; ++i) fx.broadcast.TapeNext();
    QCOMPARE(fx.broadcast.currentIndex(), 3);
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("2")), Broadcast::LoadResult::Loaded);
    QCOMPARE(fx.broadcast.count(), 2);
    QCOMPARE(fx.broadcast.currentIndex(), 0);
    // Route 2 has two lines, so three presses give 1, 2 and 2. With the three lines of route 1
    // still in force it would be 3.
    for (int i = 0; i < 3; ++i) fx.broadcast.TapeNext();
    QCOMPARE(fx.broadcast.currentIndex(), 2);
}

void TstBroadcast::missingOrEmptyScriptFails()
{
    Fixture fx;
    fx.broadcast.InitSpeech();
    fx.writeScript(QStringLiteral("1"), kScript);
    fx.writeScript(QStringLiteral("3"), "");
    // Route 2 has no script file, route 3 an empty one; both must end the same way.
    for (const char *route : {"2", "3"}) {
        QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("1")), Broadcast::LoadResult::Loaded);
        // Moves off 0 before the load that fails, so the 0 after the next click shows that the
        // index was reset too.
        fx.broadcast.TapeNext();
        QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QString::fromLatin1(route)), Broadcast::LoadResult::Failed);
        // Nothing of the first script is left to step through.
        QCOMPARE(fx.broadcast.count(), 0);
        // With no lines "送り" stays at 0. "戻し" stops at 1 as its lowest index even here, but with
        // no chime, speech or step, as there is no line behind it.
        QCOMPARE(fx.click(u'N'), QStringLiteral("0:"));
        QCOMPARE(fx.click(u'B'), QStringLiteral("1:"));
    }
#ifndef _WIN32
    // A FIFO as the script fails at once instead of waiting for a writer.
    QVERIFY(mkfifo(QFile::encodeName(fx.dir.filePath(QStringLiteral("4tp.csv"))).constData(), 0600) == 0);
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("4")), Broadcast::LoadResult::Failed);
#endif
}

void TstBroadcast::vistaHasNoSpeechAndReadsNoScript()
{
    Fixture fx;
    fx.writeScript(QStringLiteral("1"), kScript);
    QVERIFY(fx.broadcast.InitSpeech());
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("1")), Broadcast::LoadResult::Loaded);
    // Swapped after a route is loaded: osInfo is asked again by the next load and the next
    // InitSpeech().
    fx.broadcast.osInfo = [] { return QStringLiteral("Windows Vista"); };
    fx.writeScript(QStringLiteral("2"), "甲,0,0\r\n");
    // NotRead is not Failed: a failed load empties the table, while this one leaves route 1 with
    // its three lines in place.
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("2")), Broadcast::LoadResult::NotRead);
    QCOMPARE(fx.broadcast.count(), 3); // nothing changed

    bool created = false;
    // Shows whether a voice was made at all; InitSpeech() must refuse before it gets to this.
    fx.broadcast.createSpeech = [&] {
        created = true;
        return std::make_unique<FakeSpeech>(fx.log);
    };
    QVERIFY(!fx.broadcast.InitSpeech());
    QVERIFY(!fx.broadcast.speechAvailable());
    QVERIFY(!created);
    // Only the exact name counts.
    fx.broadcast.osInfo = [] { return QStringLiteral("Windows Vista "); };
    // The name differs by one space at its end, and an earlier refusal does not keep speech off.
    QVERIFY(fx.broadcast.InitSpeech());
}

// Values 1 to 3 pick from byValue, so 3 gives its third entry. 0, 4 and -1 lie just outside or
// below that range and give no chime.
void TstBroadcast::chimeChoice_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("chime"); // "-": none
    using C = settings::ChimeChoice;
    QTest::newRow("by flag 1") << int(C::kByValue) << 1 << true << QStringLiteral("one");
    QTest::newRow("by flag 3 back") << int(C::kByValue) << 3 << false << QStringLiteral("three");
    QTest::newRow("flag 0") << int(C::kByValue) << 0 << true << QStringLiteral("-");
    QTest::newRow("flag 4") << int(C::kByValue) << 4 << false << QStringLiteral("-");
    QTest::newRow("flag -1") << int(C::kByValue) << -1 << true << QStringLiteral("-");
    // Going forward, the always rule does not look at the flag, so even 0 has a chime. Going back,
    // the flag decides, as the next two rows show.
    QTest::newRow("always, forward, flag 0") << int(C::kAlways) << 0 << true << QStringLiteral("always");
    QTest::newRow("always, back, flag 2") << int(C::kAlways) << 2 << false << QStringLiteral("two");
    QTest::newRow("always, back, flag 0") << int(C::kAlways) << 0 << false << QStringLiteral("-");
    // An unset rule behaves like kByValue, so flag 2 gives the second chime.
    QTest::newRow("no rule chosen: by flag") << int(settings::kNoChoice) << 2 << true << QStringLiteral("two");
}

void TstBroadcast::chimeChoice()
{
    QFETCH(int, rule);
    QFETCH(int, flag);
    QFETCH(bool, forward);
    QFETCH(QString, chime);
    settings::Sounds s;
    s.broadcast.rule = std::int16_t(rule);
    s.broadcast.always = QStringLiteral("always");
    s.broadcast.byValue = {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
    // broadcastChime() needs only settings, flag and direction, so no Fixture is built. It gives
    // an empty optional for no chime, which becomes "-" to compare with the table.
    const auto got = broadcastChime(s, std::int16_t(flag), forward);
    QCOMPARE(got.value_or(QStringLiteral("-")), chime);
}

void TstBroadcast::approachLinesAndRecordings()
{
    Fixture fx;
    fx.sounds.broadcast.rule = settings::ChimeChoice::kByValue;
    QVERIFY(fx.broadcast.InitSpeech());
    fx.writeScript(QStringLiteral("7"), "一,1,1\r\nまもなく二,0,2\r\n二,1,1\r\nまもなく終点,0,3\r\n");
    // The numbers are those of the script's lines, counted from 1.
    QVERIFY(testsounds::writeFile(fx.dir.filePath(QStringLiteral("7tp-approach.txt")), "2, 4\n"));
    // Line 3 has its recording; line 1's does not open and is spoken.
    QVERIFY(QDir(fx.dir.path()).mkdir(QStringLiteral("7tp")));
    QVERIFY(testsounds::writeFile(fx.dir.filePath(QStringLiteral("7tp/3.wav")),
                                  testsounds::wavBytes(testsounds::pattern(100, 1), 2, sound::kMixRate)));
    QVERIFY(testsounds::writeFile(fx.dir.filePath(QStringLiteral("7tp/1.wav")), "not a wave"));
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("7")), Broadcast::LoadResult::Loaded);
    QVERIFY(fx.broadcast.approachProblem().isEmpty());
    QCOMPARE(fx.click(u'M'), QStringLiteral("0:")); // line 1 is no approach line
    QStringList got;
    // The index goes 1, 1, 3, 3, 3, 1, 1: "送り" jumps from 1 to 3, the third "送り" finds no stop
    // line after 3, and "戻し" jumps back to 1.
    for (QChar op : QStringLiteral("NMNMNBM")) {
        const QString clicked = fx.click(op);
        got << clicked + QStringLiteral(" next %1").arg(fx.broadcast.nextLine());
    }
    QCOMPARE(got, (QStringList{QStringLiteral("1: [chime S3 one.wav -1] [stop] [say 一] step next 3"),
                               QStringLiteral("1: [chime S3 two.wav -1] [stop] [say まもなく二] next 3"),
                               QStringLiteral("3: [chime S3 one.wav -1] [stop] step next 0"), // recorded
                               QStringLiteral("3: [chime S3 three.wav -1] [stop] [say まもなく終点] next 0"),
                               QStringLiteral("3: step next 0"), // the last stop line: nothing sounds
                               QStringLiteral("1: [chime S2 one.wav -1] [stop] [say 一] step next 3"),
                               QStringLiteral("1: [chime S3 two.wav -1] [stop] [say まもなく二] next 3")}));
    QVERIFY(fx.broadcast.recordingTrack());
    // "戻し" at the first line stays there, as without marks.
    QCOMPARE(fx.click(u'B'), QStringLiteral("1: step"));
    // 0 means that there is no line before this one.
    QCOMPARE(fx.broadcast.previousLine(), 0);
}

void TstBroadcast::refusedApproachFileMarksNothing()
{
    Fixture fx;
    QVERIFY(fx.broadcast.InitSpeech());
    fx.writeScript(QStringLiteral("7"), kScript);
    // The script has three lines, so 9 names none of them, while 2 would be good on its own.
    QVERIFY(testsounds::writeFile(fx.dir.filePath(QStringLiteral("7tp-approach.txt")), "2\n9\n"));
    QCOMPARE(fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("7")), Broadcast::LoadResult::Loaded);
    // The message names the row of the approach file that was refused, here its second.
    QVERIFY(fx.broadcast.approachProblem().contains(QStringLiteral("2 行目")));
    // One bad row refuses the whole file, so the good entry marks nothing either, and the script
    // itself still loads.
    QVERIFY(!fx.broadcast.isApproachLine(2));
    QCOMPARE(fx.broadcast.nextLine(), 1);
    // A fresh route forgets the refusal.
    fx.writeScript(QStringLiteral("8"), kScript);
    // Route 8 has no approach file, so an earlier message must not stay behind.
    fx.broadcast.LoadTapeData(fx.folder(), QStringLiteral("8"));
    QVERIFY(fx.broadcast.approachProblem().isEmpty());
}

QTEST_GUILESS_MAIN(TstBroadcast)
#include "tst_broadcast.moc"
