// The sample broadcast script and chimes: the script fits the sample route
// and uses every chime flag; each chime decodes to sound.
#include "sound/PcmTrack.h"
#include "sound/SoundSlots.h"
#include "sound/SoundSource.h"
#include "sound/TapeScript.h"

#include <QFile>
#include <QTest>

#include <set>

// Parses the sample tape script and checks it against the sample route's fare table, then decodes
// the sample chimes one by one. The chimes take the same way as a played sound, from kindOfPath to
// openSound to decodeInto, but on the test's own thread and with no engine, so a track can be
// examined as soon as decodeInto returns.
class TstSampleSounds : public QObject {
    Q_OBJECT
private slots:
    void scriptFitsTheSampleRoute();
    void chimesDecode_data();
    void chimesDecode();
};

void TstSampleSounds::scriptFitsTheSampleRoute()
{
    QFile f(QStringLiteral(LUMIKA_SAMPLES "/1tp.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto lines = tape::parseTapeScript(f.readAll());
    QVERIFY(lines);
    QFile route(QStringLiteral(LUMIKA_SAMPLES "/route1-fares.csv"));
    QVERIFY(route.open(QIODevice::ReadOnly));
    // Trimming drops the final line end, so a header and three stops leave three newlines, which
    // is the number of stops.
    const int stops = int(route.readAll().trimmed().count('\n')); // the header, then a line a stop
    int steps = 0;
    std::set<int> chimes;
    for (const tape::TapeLine &l : *lines) {
        steps += l.stepFlag == 1;
        chimes.insert(l.soundFlag);
        // U+FFFD is the replacement character that decoders put in place of bytes they cannot
        // read.
        QVERIFY(!l.text.contains(QChar(0xFFFD)));
    }
    QCOMPARE(steps, stops - 1); // one step to each stop after the first
    // Comparing whole sets refuses a missing flag and an unexpected one alike.
    QCOMPARE(chimes, (std::set<int>{1, 2, 3}));
    QVERIFY(lines->front().text.startsWith(QStringLiteral("毎度ご乗車")));
}

void TstSampleSounds::chimesDecode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::newRow("pinpon.wav") << QStringLiteral("pinpon.wav") << 1.55;
    QTest::newRow("arrival.wav") << QStringLiteral("arrival.wav") << 1.6;
    QTest::newRow("stopreq.wav") << QStringLiteral("stopreq.wav") << 0.78;
    QTest::newRow("jingle.mid") << QStringLiteral("jingle.mid") << 1.75; // and the bells ring on
}

void TstSampleSounds::chimesDecode()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    const QString path = QStringLiteral(LUMIKA_BUILT_SAMPLES "/") + name;
    const auto kind = SoundSlots::kindOfPath(path);
    QVERIFY(kind);
    auto source = sound::openSound(path, *kind);
    QVERIFY(source);
    sound::PcmTrack track;
    source->decodeInto(track);
    QVERIFY(track.isComplete());
    const double got = double(track.framesReady()) / sound::kMixRate;
    // The length may fall a tenth short or run 2.1 s over: for the jingle's 1.75 s that is 1.575 s
    // to 3.85 s.
    QVERIFY2(got >= seconds * 0.9 && got <= seconds + 2.1, qPrintable(QString::number(got)));
}

QTEST_GUILESS_MAIN(TstSampleSounds)
#include "tst_samplesounds.moc"
