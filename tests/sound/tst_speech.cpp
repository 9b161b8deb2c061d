// Speech: the katakana MeCab gives the voice, and what the voice puts out;
// the modules the engines live in.
#include "DiskCapture.h"
#include "sound/JapaneseSpeech.h"
#include "sound/KanaSpelling.h"
#include "sound/KatakanaReader.h"
#include "sound/MidiRenderer.h"
#include "sound/ModuleLoader.h"
#include "sound/PcmTrack.h"

#include <QStandardPaths>
#include <QTest>

#include <thread>

using sound::AudioEngine;
using sound::JapaneseSpeech;
using sound::SpeechSetup;

// Tests speech at three depths: digits to kana alone, whole sentences through the MeCab
// dictionary, and spoken text followed into the samples the audio engine mixes. Each slot ending
// in _data fills a table, and Qt Test then runs the slot of the same name once per row. The spoken
// tests ask for a track after speak(), wait on its state, and examine the captured samples only
// after finish(). Several tests need the installed dictionary and voice and fail without them.
class TstSpeech : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void numbers_data();
    void numbers();
    void readings_data();
    void readings();
    void speaksIntoTheSpeechVoice();
    void stopSilencesWithinOneBuffer();
    void missingDictionaryOrVoiceIsUnavailable();
    void modulesAreFoundAndCheckedBeforeUse();
    void brokenDictionaryFailsTheState();
};

// Runs once before the other slots, so standard paths looked up later point at Qt's test locations
// instead of the user's own.
void TstSpeech::initTestCase() { QStandardPaths::setTestModeEnabled(true); }

// The rows pin the irregular joins (300, 600, 800, 3000, 8000) and the leading one, which is
// silent in 10, 100 and 1000 but spoken in 10000. In 20000300 the groups are 2000 and 0300, giving
// ニセンマン and then サンビャク with nothing for the zeros. A leading zero turns the reading digit by
// digit, so "05" is ゼロゴ.
void TstSpeech::numbers_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("kana");
    const std::pair<const char *, const char *> rows[] = {
        {"0", "ゼロ"},         {"7", "ナナ"},          {"10", "ジュウ"},       {"11", "ジュウイチ"},
        {"24", "ニジュウヨン"}, {"100", "ヒャク"},      {"300", "サンビャク"},   {"600", "ロッピャク"},
        {"800", "ハッピャク"},  {"1000", "セン"},       {"3000", "サンゼン"},    {"8000", "ハッセン"},
        {"10000", "イチマン"},  {"12345", "イチマンニセンサンビャクヨンジュウゴ"}, {"100000000", "イチオク"},
        {"1000000000000", "イッチョウ"}, {"05", "ゼロゴ"}, {"20000300", "ニセンマンサンビャク"}};
    for (const auto &[d, k] : rows) QTest::newRow(d) << QString::fromUtf8(d) << QString::fromUtf8(k);
}

void TstSpeech::numbers()
{
    QFETCH(QString, digits);
    QFETCH(QString, kana);
    QCOMPARE(kana::numberReading(digits), kana);
}

// Expected kana follow pronunciation, not spelling: the particle は becomes ワ and a long vowel
// becomes ー. The wave dash turns into a pause, ① is read as a number, full-width letters are
// spelled out, and the comma in 1,230 does not split the number.
void TstSpeech::readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kana");
    const std::pair<const char *, const char *> rows[] = {
        {"緑ヶ丘駅前", "ミドリガオカエキマエ"},
        {"北浜営業所", "キタハマエイギョーショ"},
        {"本町二丁目", "ホンマチニチョーメ"},
        {"ひばり台ショッピングセンター前", "ヒバリダイショッピングセンターマエ"},
        {"市民の森～ふれあい広場", "シミンノモリ、フレアイヒロバ"},
        {"若葉台第①", "ワカバダイダイイチ"},
        {"3番線", "サンバンセン"},
        {"ＪＲの駅", "ジェーアールノエキ"},
        {"運賃は1,230円です", "ウンチンワセンニヒャクサンジュウエンデス"},
        {"次は、緑ヶ丘駅前です。お忘れ物のないようご注意ください。",
         "ツギワ、ミドリガオカエキマエデス。オワスレモノノナイヨーゴチューイクダサイ。"},
    };
    for (const auto &[t, k] : rows) QTest::newRow(t) << QString::fromUtf8(t) << QString::fromUtf8(k);
}

void TstSpeech::readings()
{
    QFETCH(QString, text);
    QFETCH(QString, kana);
    // Static, so the dictionary is opened on the first row and shared by the rest. A failed open
    // is kept as well, and then each row stops at the check below.
    static auto reader = sound::KatakanaReader::open(SpeechSetup::installed().dictionaryFolder);
    QVERIFY(reader);
    QCOMPARE(reader->reading(text), kana);
}

void TstSpeech::speaksIntoTheSpeechVoice()
{
    DiskCapture cap;
    SpeechSetup setup = SpeechSetup::installed();
    // A settings file in the capture's own folder, given to both engines below, so the second can
    // read back what the first stored.
    setup.settingsFile = cap.dir.filePath(QStringLiteral("speech.ini"));
    auto speech = JapaneseSpeech::create(*cap.engine, setup);
    QVERIFY(speech);
    // Loading may still be going on when create() returns, so the state is compared only after
    // this wait.
    speech->waitUntilLoaded();
    QCOMPARE(speech->state(), 0);

    double seconds[2] = {};
    const int rates[2] = {160, 400};
    for (int i = 0; i < 2; ++i) {
        speech->setVoiceSettings({rates[i], 50, 100});
        speech->speak(QStringLiteral("次は、緑ヶ丘駅前です。"));
        const auto track = speech->currentTrack();
        QTRY_VERIFY_WITH_TIMEOUT(track->playedOut, 10000);
        // framesReady() stands for the length of the whole sentence only once the track is
        // complete.
        QVERIFY(track->isComplete());
        seconds[i] = double(track->framesReady()) / sound::kMixRate;
    }
    // About eighteen morae: a second or two at the usual rate, less when faster.
    QVERIFY2(seconds[0] > 1.0 && seconds[0] < 4.0, qPrintable(QString::number(seconds[0])));
    // A ratio instead of a fixed length: if the first run took 2.0 seconds, the second must stay
    // under 1.5.
    QVERIFY2(seconds[1] < seconds[0] * 0.75, qPrintable(QString::number(seconds[1])));
    // Both values belong to the last track, spoken at rate 400, and are read while the speech
    // object that hands it out still exists.
    const std::int64_t at = speech->currentTrack()->firstMixedFrame;
    const std::int64_t frames = speech->currentTrack()->framesReady();

    // The values are kept for the next speech engine.
    speech.reset();
    auto again = JapaneseSpeech::create(*cap.engine, setup);
    // 400 is the rate set by the last pass of the loop.
    QCOMPARE(again->voiceSettings().rate, 400);
    again.reset();

    const testsounds::Samples out = cap.finish();
    int loud = 0;
    // Samples are interleaved in pairs, so frame f sits at 2f and 2f + 1. For 20000 frames this
    // looks at 40000 samples, and more than 2000 of them must exceed 1000 in size.
    for (std::int64_t i = at * 2; i < (at + frames) * 2; ++i) loud += std::abs(out[size_t(i)]) > 1000;
    QVERIFY(loud > frames / 10);
}

void TstSpeech::stopSilencesWithinOneBuffer()
{
    DiskCapture cap;
    auto speech = JapaneseSpeech::create(*cap.engine, SpeechSetup{SpeechSetup::installed().dictionaryFolder,
                                                                  SpeechSetup::installed().voiceDataParent, {}});
    QVERIFY(speech);
    speech->speak(QStringLiteral("本日はみどり交通をご利用いただきまして、まことにありがとうございます。"
                                 "このバスは北浜営業所行きです。"));
    const auto track = speech->currentTrack();
    // firstMixedFrame stays negative until the mixer has taken the track's first frame, so the
    // pause below counts from audible output and not from the request.
    QTRY_VERIFY_WITH_TIMEOUT(track->firstMixedFrame >= 0, 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    speech->stop();
    // Read after stop() returns, so frames mixed while it ran fall before the mark, and everything
    // from the mark on must be silent.
    const std::int64_t stoppedBy = cap.engine->framesMixed();
    // The sentences must still be unfinished here, otherwise the silence could come from their
    // natural end.
    QVERIFY(!track->playedOut);
    // Lets the engine mix on for a while, so that there is output after the mark to examine.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    speech.reset();
    const testsounds::Samples out = cap.finish();
    QVERIFY(!testsounds::silent(out, stoppedBy - 4096, stoppedBy)); // it was speaking
    // The size counts samples, two to a frame, hence the halving.
    QVERIFY(testsounds::silent(out, stoppedBy, std::int64_t(out.size() / 2)));
}

// Each case spoils one part of a working setup and leaves the others good, so a null result can be
// put down to that part.
void TstSpeech::missingDictionaryOrVoiceIsUnavailable()
{
    AudioEngine engine;
    const SpeechSetup good = SpeechSetup::installed();
    QVERIFY(!JapaneseSpeech::create(engine, {QStringLiteral("/nonexistent"), good.voiceDataParent, {}}));
    QVERIFY(!JapaneseSpeech::create(engine, {good.dictionaryFolder, QStringLiteral("/nonexistent"), {}}));
    // Nor is there speech without the engines' module.
    SpeechSetup noModule = good;
    noModule.module = QStringLiteral("lumika_nonexistent");
    QVERIFY(!JapaneseSpeech::create(engine, noModule));
}

// The modules (speech, MIDI) are found from the build's tests too and have
// their entries; a file that is no library yields none.
void TstSpeech::modulesAreFoundAndCheckedBeforeUse()
{
    const QString speech = sound::modules::locate(QString::fromLatin1(sound::kSpeechModule));
    QVERIFY(!speech.isEmpty());
    QVERIFY(sound::modules::resolve(speech, sound::kSpeechEngineEntry));
    const QString midi = sound::modules::locate(QString::fromLatin1(sound::kMidiModule));
    QVERIFY(!midi.isEmpty());
    QVERIFY(sound::modules::resolve(midi, sound::kMidiRendererEntry));
    QVERIFY(sound::modules::locate(QStringLiteral("lumika_nonexistent")).isEmpty());
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("liblumika_broken.so")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    QVERIFY(!sound::modules::resolve(broken.fileName(), sound::kSpeechEngineEntry));
    // locate() answers an unknown name with an empty string, and resolve() must take that as "no
    // entry", so the two can be chained.
    QVERIFY(!sound::modules::resolve(QString(), sound::kSpeechEngineEntry));
}

// Files that look like a dictionary but do not load: the engine exists, its
// state says it failed, and nothing is spoken.
void TstSpeech::brokenDictionaryFailsTheState()
{
    QTemporaryDir dir;
    // With these five names present create() succeeds, unlike with a missing folder. The bad
    // contents come to light only during loading.
    for (const char *name : {"sys.dic", "unk.dic", "char.bin", "matrix.bin", "dicrc"}) {
        QFile f(dir.filePath(QLatin1StringView(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("broken");
    }
    AudioEngine engine;
    auto speech = JapaneseSpeech::create(engine, {dir.path(), SpeechSetup::installed().voiceDataParent, {}});
    QVERIFY(speech);
    speech->waitUntilLoaded();
    QCOMPARE(speech->state(), sound::SpeechVoice::kStateFailed);
    speech->speak(QStringLiteral("次は"));
    // speak() still hands out a track after a failed load. The failure may be marked on it a
    // little later, so the check is repeated until it holds.
    QTRY_VERIFY(speech->currentTrack()->hasFailed());
}

// Supplies main() with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstSpeech)
#include "tst_speech.moc"
