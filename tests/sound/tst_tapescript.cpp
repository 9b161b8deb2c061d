// Reading broadcast scripts: bytes in, announcement lines out.
#include "platform/ShiftJis.h"
#include "sound/AudioEngine.h"
#include "settings/Settings.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"
#include "sound/TapeScript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using tape::TapeLine;
using Lines = std::vector<TapeLine>;
// Makes the vector storable in a QVariant, which addColumn<Lines>() and QFETCH need in order to
// carry it from the table to the test.
Q_DECLARE_METATYPE(Lines)

class TstTapeScript : public QObject {
    Q_OBJECT
private slots:
    void readsLines_data();
    void readsLines();
    void refusesUnreadableScripts_data();
    void refusesUnreadableScripts();
    void readsFlags_data();
    void readsFlags();
    void longLineStaysLinear();
    void scriptsOverAMegabyteAreNotLoaded();
    void findsTheNameInAnyCase_data();
    void findsTheNameInAnyCase();
};

// Each row pairs the raw bytes of a script with the lines expected from it. Rows given directly as
// QByteArray are plain ASCII or deliberately malformed; the others are encoded to Shift-JIS first.
void TstTapeScript::readsLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("lines");
    auto sj = [](const char *utf8) { return sjis::encode(QString::fromUtf8(utf8)); };
    auto line = [](const char *utf8, int step, int snd) {
        return TapeLine{QString::fromUtf8(utf8), std::int16_t(step), std::int16_t(snd)};
    };
    QTest::newRow("the example line") << sj("次は市役所前です,1,2\r\n") << Lines{line("次は市役所前です", 1, 2)};
    QTest::newRow("three lines, no newline at the end")
        << sj("一,0,1\r\n二,1,0\r\n三,0,3") << Lines{line("一", 0, 1), line("二", 1, 0), line("三", 0, 3)};
    QTest::newRow("LF and CR line ends") << sj("一,0,1\n二,1,0\r三,0,0\n")
                                         << Lines{line("一", 0, 1), line("二", 1, 0), line("三", 0, 0)};
    // Between quotes a comma does not split and blanks survive, whereas plain fields are trimmed,
    // as a later row shows.
    QTest::newRow("quotes keep commas and spaces")
        << sj("\"次は、 中央公園 です。\",1,1\r\n") << Lines{line("次は、 中央公園 です。", 1, 1)};
    // The text field is "say ""hi""" in the file: of the three quotes at its end, two stand for
    // one quote character and the last closes the field.
    QTest::newRow("a doubled quote is one quote") << QByteArray("\"say \"\"hi\"\"\",0,0") << Lines{line("say \"hi\"", 0, 0)};
    QTest::newRow("text after the closing quote is ignored") << QByteArray("\"a\" b,1,1") << Lines{line("a", 1, 1)};
    QTest::newRow("spaces around plain fields dropped")
        << sj("  発車します \t,  1 , 3  \r\n") << Lines{line("発車します", 1, 3)};
    QTest::newRow("empty text") << QByteArray(",1,0\r\n") << Lines{line("", 1, 0)};
    // A line holding only spaces counts as blank too, so it is skipped and not refused for having
    // too few fields.
    QTest::newRow("blank lines skipped") << sj("\r\n一,0,0\r\n  \r\n\r\n二,0,0\r\n\r\n")
                                         << Lines{line("一", 0, 0), line("二", 0, 0)};
    // A flag that is no number costs only its own value; a wrong number of fields costs the whole
    // script.
    QTest::newRow("non-numeric flags read as 0") << sj("一,x,二\r\n") << Lines{line("一", 0, 0)};
    QTest::newRow("Microsoft table characters") << sj("若葉台第①街区～,0,1") << Lines{line("若葉台第①街区～", 0, 1)};
    // 0xFF cannot follow the lead byte 0x81, so each of the two decodes to U+FFFD (EF BF BD in
    // UTF-8). The literals are split before the A because it is a hex digit and would otherwise be
    // taken into the escape.
    QTest::newRow("invalid Shift-JIS still splits") << QByteArray("\x81\xFF" "A,1,1") << Lines{line("\xEF\xBF\xBD\xEF\xBF\xBD" "A", 1, 1)};
    // 0x82 asks for a second byte, but the comma is not a valid one. It must stay a separator, or
    // the line would have two fields and be refused.
    QTest::newRow("a lone lead byte before the comma") << QByteArray("A\x82,0,2") << Lines{line("A\xEF\xBF\xBD", 0, 2)};
}

void TstTapeScript::readsLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, lines);
    const auto read = tape::parseTapeScript(bytes);
    QVERIFY(read);
    // QCOMPARE leaves the function on a mismatch, so the loop below never indexes past the end of
    // a shorter result.
    QCOMPARE(read->size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        QCOMPARE((*read)[i].text, lines[i].text);
        QCOMPARE((*read)[i].stepFlag, lines[i].stepFlag);
        QCOMPARE((*read)[i].soundFlag, lines[i].soundFlag);
    }
}

// One bad line refuses the whole script, as the last row shows: the two good lines before it are
// not returned. A script without a single line to announce is refused as well.
void TstTapeScript::refusesUnreadableScripts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n\n");
    QTest::newRow("quote left open") << QByteArray("\"no end,1,1\r\n");
    // A line end does not continue a quoted field, so the first line already counts as unclosed.
    QTest::newRow("quote open across lines") << QByteArray("\"first\r\nsecond\",1,1\r\n");
    QTest::newRow("two fields") << QByteArray("a,1\r\n");
    QTest::newRow("four fields") << QByteArray("a,1,1,extra\r\n");
    QTest::newRow("a trailing comma is a fourth field") << QByteArray("a,1,1,\r\n");
    QTest::newRow("good lines, then a bad one") << QByteArray("a,1,1\r\nb,1,1\r\nc\r\n");
}

void TstTapeScript::refusesUnreadableScripts()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!tape::parseTapeScript(bytes));
}

// A flag must fit 16 signed bits, -32768 to 32767. Anything outside reads as 0 and neither wraps
// nor clamps: 32768 gives 0, not -32768 or 32767.
void TstTapeScript::readsFlags_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("flag");
    QTest::newRow("1") << QByteArray("1") << 1;
    QTest::newRow("spaces") << QByteArray(" 3 ") << 3;
    QTest::newRow("sign") << QByteArray("+2") << 2;
    QTest::newRow("negative") << QByteArray("-1") << -1;
    QTest::newRow("leading zeros") << QByteArray("0001") << 1;
    QTest::newRow("lowest") << QByteArray("-32768") << -32768;
    QTest::newRow("highest") << QByteArray("32767") << 32767;
    QTest::newRow("too high") << QByteArray("32768") << 0;
    QTest::newRow("far too high") << QByteArray("99999999999999999999") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("word") << QByteArray("one") << 0;
    // The whole field has to be a number; leading digits are not picked out of it.
    QTest::newRow("digits then word") << QByteArray("1x") << 0;
    QTest::newRow("decimal") << QByteArray("1.0") << 0;
    QTest::newRow("sign only") << QByteArray("-") << 0;
    // A full-width digit is two bytes in Shift-JIS and neither is an ASCII digit, so it reads as
    // 0.
    QTest::newRow("full-width digit") << sjis::encode(QStringLiteral("１")) << 0;
}

void TstTapeScript::readsFlags()
{
    QFETCH(QByteArray, field);
    QFETCH(int, flag);
    // The cast gives both sides the same type, which QCOMPARE requires.
    QCOMPARE(int(tape::readFlag(field)), flag);
}

// A 10 MB line, quoted and not: read whole, quickly (the fuzzer covers the
// slow paths; this pins the size).
void TstTapeScript::longLineStaysLinear()
{
    const QByteArray words(10 * 1024 * 1024, 'a');
    // The parser itself takes lines this long; the size limit tested further down applies when the
    // broadcast loads a file.
    for (const QByteArray &bytes : {words + ",1,2", "\"" + words + "\",1,2"}) {
        const auto read = tape::parseTapeScript(bytes);
        QVERIFY(read);
        // The text is ASCII only, so its length in characters equals the length in bytes.
        QCOMPARE(read->front().text.size(), words.size());
        QCOMPARE(read->front().soundFlag, std::int16_t(2));
    }
}

// The broadcast loads a script of 1 MB and takes one byte more as a script
// it cannot read (silently).
void TstTapeScript::scriptsOverAMegabyteAreNotLoaded()
{
    QTemporaryDir dir;
    sound::AudioEngine engine;
    SoundSlots soundSlots{engine, QStringLiteral("Test")};
    settings::Sounds sounds;
    Broadcast broadcast{soundSlots, sounds};
    // A fixed answer, so the result does not depend on the system the test runs on.
    broadcast.osInfo = [] { return QStringLiteral("Debian GNU/Linux 12 (bookworm)"); };
    const QByteArray line("a,0,0\n");
    // One real line padded with spaces to exactly kMaxScriptBytes. The padding forms a blank line,
    // which the parser skips, so the script still yields one announcement and only the size
    // differs between the passes.
    QByteArray script(tape::kMaxScriptBytes, ' ');
    script.replace(0, line.size(), line);
    // The good load comes first and leaves one line, so the count of 0 after the second pass shows
    // that a failed load also drops what was loaded before.
    for (const bool oneMore : {false, true}) {
        QFile f(dir.filePath(QStringLiteral("7tp.csv")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(oneMore ? script + ' ' : script);
        // Closing writes out buffered bytes, so the load sees the full size.
        f.close();
        // The folder is passed with its trailing separator and the route as text; "7" leads to
        // 7tp.csv.
        const auto result = broadcast.LoadTapeData(dir.path() + QDir::separator(), QStringLiteral("7"));
        QCOMPARE(result, oneMore ? Broadcast::LoadResult::Failed : Broadcast::LoadResult::Loaded);
        QCOMPARE(broadcast.count(), oneMore ? 0 : 1);
    }
}

void TstTapeScript::findsTheNameInAnyCase_data()
{
    QTest::addColumn<QString>("onDisk");
    QTest::newRow("tp.csv") << QStringLiteral("12tp.csv");
    QTest::newRow("Tp.csv") << QStringLiteral("12Tp.csv");
    QTest::newRow("TP.CSV") << QStringLiteral("12TP.CSV");
}

void TstTapeScript::findsTheNameInAnyCase()
{
    QFETCH(QString, onDisk);
    QTemporaryDir dir;
    QFile f(dir.filePath(onDisk));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // An empty file will do, since the search goes by name and does not read the contents.
    f.close();
    const QString folder = dir.path() + QDir::separator();
    QCOMPARE(QFileInfo(tape::findTapeScript(folder, QStringLiteral("12"))).fileName(), onDisk);
    // Another route's file is not taken for it.
    QCOMPARE(QFileInfo(tape::findTapeScript(folder, QStringLiteral("2"))).fileName(), QStringLiteral("2tp.csv"));
}

// These tests open no window, so a main() with a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstTapeScript)
#include "tst_tapescript.moc"
