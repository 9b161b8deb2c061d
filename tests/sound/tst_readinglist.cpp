// A route's reading list: what it reads from yomi.csv, how it rewrites a
// line, and that the broadcast's speech hands the voice the rewritten line.
#include "FakeSpeech.h"
#include "platform/ShiftJis.h"
#include "sound/AudioEngine.h"
#include "sound/Broadcast.h"
#include "sound/JapaneseSpeech.h"
#include "sound/KatakanaReader.h"
#include "settings/Settings.h"
#include "sound/ReadingList.h"
#include "sound/SoundSlots.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using sound::Reading;

namespace {

const std::vector<Reading> kList = {{QStringLiteral("本町"), QStringLiteral("ほんまち")},
                                    {QStringLiteral("行き"), QStringLiteral("ゆき")},
                                    {QStringLiteral("本町二丁目"), QStringLiteral("もとまちにちょうめ")}};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestReadingList : public QObject {
    Q_OBJECT

private slots:
    void applyPutsReadingsIntoTheLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("both") << QStringLiteral("次は本町、本町行きです") << QStringLiteral("次はほんまち、ほんまちゆきです");
        QTest::newRow("longest first") << QStringLiteral("本町二丁目行き") << QStringLiteral("もとまちにちょうめゆき");
        QTest::newRow("none") << QStringLiteral("発車します") << QStringLiteral("発車します");
        QTest::newRow("empty") << QString() << QString();
    }
    void applyPutsReadingsIntoTheLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QCOMPARE(sound::applyReadings(text, kList), spoken);
    }

    void aReadingIsNotReadAgain()
    {
        // 町 in the reading of 本町 is not taken for the entry 町.
        const std::vector<Reading> list = {{QStringLiteral("本町"), QStringLiteral("本まち")}, {QStringLiteral("本"), QStringLiteral("ほん")}};
        QCOMPARE(sound::applyReadings(QStringLiteral("本町"), list), QStringLiteral("本まち"));
    }

    void aListIsBoundedWhateverTheFileHolds()
    {
        // Past the cap entries are left out, as are written forms too long
        // to be a name: a line costs its length times a few lengths.
        std::vector<Reading> many;
        for (int i = 0; i < sound::kMaxReadings; ++i) many.push_back({QStringLiteral("語%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("x")});
        many.push_back({QStringLiteral("本町"), QStringLiteral("ほんまち")});
        many.push_back({QString(sound::kMaxWrittenChars + 1, QChar(u'行')), QStringLiteral("y")});
        const sound::ReadingList list(many);
        QCOMPARE(list.apply(QStringLiteral("語00001本町")), QStringLiteral("x本町"));
        const QString longLine(sound::kMaxWrittenChars + 1, QChar(u'行'));
        QCOMPARE(list.apply(longLine), longLine);
    }

    void fileReadsBackWhatWasWritten()
    {
        const std::vector<Reading> odd = {{QStringLiteral("A,B"), QStringLiteral("えーびー")}, {QStringLiteral("#1"), QStringLiteral("\"いち\"")}};
        std::vector<Reading> all = kList;
        all.insert(all.end(), odd.begin(), odd.end());
        // A first entry that starts with a byte-order mark is not taken for the file's.
        all.insert(all.begin(), Reading{QChar(0xFEFF) + QStringLiteral("駅"), QStringLiteral("えき")});
        QCOMPARE(sound::parseReadingList(sound::formatReadingList(all)), all);
        // A byte-order mark, CR LF, comments, blank lines and lines without a comma.
        QCOMPARE(sound::parseReadingList("\xEF\xBB\xBF# 表記,読み\r\n\r\n本町 , ほんまち \r\nただの行\r\n行き,ゆき"),
                 (std::vector<Reading>{kList[0], kList[1]}));
    }

    void theBroadcastSpeaksTheRoutesReadings()
    {
        QTemporaryDir dir;
        sound::AudioEngine engine;
        SoundSlots soundSlots{engine, QStringLiteral("Test")};
        settings::Sounds sounds;
        Broadcast broadcast{soundSlots, sounds};
        QStringList log;
        broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
        broadcast.createSpeech = [&log] { return std::make_unique<FakeSpeech>(log); };
        QVERIFY(broadcast.InitSpeech());
        const QString folder = dir.path() + QDir::separator();
        writeFile(dir.filePath(QStringLiteral("5tp.csv")), sjis::encode(QStringLiteral("本町行きです,0,0\r\n")));
        writeFile(dir.filePath(QStringLiteral("6tp.csv")), sjis::encode(QStringLiteral("本町行きです,0,0\r\n")));
        writeFile(dir.filePath(QStringLiteral("5yomi.csv")), sound::formatReadingList(kList));

        QCOMPARE(broadcast.LoadTapeData(folder, QStringLiteral("5")), Broadcast::LoadResult::Loaded);
        broadcast.TapeNext();
        QVERIFY(log.contains(QStringLiteral("say ほんまちゆきです")));
        // Another route's script, without a list of its own, is spoken as written.
        log.clear();
        QCOMPARE(broadcast.LoadTapeData(folder, QStringLiteral("6")), Broadcast::LoadResult::Loaded);
        broadcast.TapeNext();
        QVERIFY(log.contains(QStringLiteral("say 本町行きです")));
        QCOMPARE(broadcast.lineText(1), QStringLiteral("本町行きです")); // the script itself is untouched
    }

    void theVoiceIsHandedTheReadingsKatakana()
    {
        const std::unique_ptr<sound::KatakanaReader> reader = sound::KatakanaReader::open(sound::SpeechSetup::installed().dictionaryFolder);
        if (!reader) QSKIP("the MeCab dictionary is not installed");
        const QString line = QStringLiteral("本町行き");
        const QString plain = reader->reading(line);
        const QString read = reader->reading(sound::applyReadings(line, kList));
        QCOMPARE(read, QStringLiteral("ホンマチユキ"));
        QVERIFY(plain != read);
    }
};

QTEST_GUILESS_MAIN(TestReadingList)
#include "tst_readinglist.moc"
