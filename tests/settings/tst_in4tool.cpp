// The in4 tool: its JSON form of the settings and its two commands.
#include "ToolRun.h"
#include "RecordFixture.h"
#include "SettingsJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QFileInfo>

#include "settings/SettingsFile.h"
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = ToolRun<QByteArray>;

// Runs the built tool as a process of its own and returns its exit code and both output streams as
// raw bytes, so a dump can be saved and compared unchanged. The messages are translated, hence the
// locale parameter: the default keeps them in English, which the tests that search the error text
// rely on.
Run in4(const QStringList &args, const QString &lang = QStringLiteral("C.UTF-8"))
{
    return runTool<QByteArray>(QStringLiteral(IN4_TOOL), args, 30000, toolEnvironment(lang));
}

} // namespace

// All tests but jsonRoundTrip go through the command line and so hold the exit codes too: 0 when
// the command did its work, 1 when a file or its content is refused, 2 for an unknown command.
class TstIn4Tool : public QObject {
    Q_OBJECT
private slots:
    void jsonRoundTrip();
    void dumpThenWrite();
    void dumpNamesARefusedValue();
    void writeRefusesWrongTypes();
    void sampleSettingsPointAtTheSamples();
    void messagesFollowTheLocale_data();
    void messagesFollowTheLocale();
};

// Japanese under a Japanese locale, English otherwise.
void TstIn4Tool::messagesFollowTheLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("help");
    // The refusal is compared whole, line end included; the help text is only the beginning of
    // what the tool prints.
    QTest::newRow("C") << QStringLiteral("C.UTF-8") << QStringLiteral("/nowhere.json: cannot open for reading\n")
                       << QStringLiteral("usage: in4 dump FILE.in4");
    QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("/nowhere.json: 読み込み用に開けません\n")
                              << QStringLiteral("使い方: in4 dump FILE.in4");
}

void TstIn4Tool::messagesFollowTheLocale()
{
    QFETCH(QString, lang);
    QFETCH(QString, refusal);
    QFETCH(QString, help);
    QTemporaryDir dir;
    // The input must not exist, so the run ends at reading it, before the output path matters.
    const Run r = in4({QStringLiteral("write"), QStringLiteral("/nowhere.json"), dir.filePath(QStringLiteral("x.in4"))}, lang);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(QString::fromUtf8(r.err), refusal);
    const Run bad = in4({QStringLiteral("frob")}, lang);
    QCOMPARE(bad.exitCode, 2);
    QVERIFY2(QString::fromUtf8(bad.err).startsWith(help), bad.err.constData());
}

// The run command's first settings: every file they name is one the build
// made, the simulator takes them whole, and an existing file is left alone.
void TstIn4Tool::sampleSettingsPointAtTheSamples()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("FB2400.in4"));
    const QString samples = QStringLiteral(LUMIKA_BUILT_SAMPLES);
    QCOMPARE(in4({QStringLiteral("sample"), samples, out}).exitCode, 0);
    // Default settings are passed as the current ones, and a refused value would fall back to them
    // unnoticed. That is why plan.error is checked as well.
    const settings::Load load = settings::loadSettings(out, Settings{});
    QVERIFY(!load.fileMissing);
    QVERIFY(!load.plan.error);
    const Settings &s = load.plan.settings;
    QVERIFY(s.preview.enabled);
    // Two settings name folders, so one known file inside each stands for them; the others name
    // files directly.
    const QStringList files = {s.folders.fareFolder + QStringLiteral("/1.hy3"), s.folders.broadcastFolder + QStringLiteral("/1tp.csv"),
                               s.sounds.routeSet, s.sounds.key, s.sounds.step.always, s.sounds.broadcast.byValue[0],
                               s.sounds.broadcast.byValue[1], s.sounds.broadcast.byValue[2], s.preview.pluginFile};
    for (const QString &f : files) QVERIFY2(QFileInfo(f).isFile(), qPrintable(f));

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The same arguments again, now with the output in place. The message alone would not show
    // that the file was spared, so its bytes are compared too.
    const Run again = in4({QStringLiteral("sample"), samples, out});
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.err.contains("never overwritten"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TstIn4Tool::jsonRoundTrip()
{
    const QJsonObject json = settings::toJson(fixture::distinctSettings());
    // Fixes the written form of a colour, 0x101112 padded to eight hex digits. The round trip
    // alone would pass with any form that both directions share.
    QCOMPARE(json.value(u"digitColors").toObject().value(u"fareLit").toString(), QStringLiteral("0x00101112"));
    QString error;
    const std::optional<Settings> back = settings::fromJson(json, error);
    QVERIFY2(back, qPrintable(error));
    // Works because the fixture's values differ from the defaults: a field lost in either
    // direction would come back as its default and fail here.
    QVERIFY(*back == fixture::distinctSettings());
}

void TstIn4Tool::dumpThenWrite()
{
    QTemporaryDir dir;
    const QString in4Path = dir.filePath(QStringLiteral("FB2400.in4"));
    const QString jsonPath = dir.filePath(QStringLiteral("s.json"));
    const QString outPath = dir.filePath(QStringLiteral("out.in4"));
    QFile f(in4Path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // These bytes come from the fixture, not from the codec, so an error shared by reading and
    // writing cannot cancel itself out.
    f.write(fixture::distinct().bytes());
    f.close();

    const Run dump = in4({QStringLiteral("dump"), in4Path});
    QCOMPARE(dump.exitCode, 0);
    QVERIFY(dump.err.isEmpty());
    QFile json(jsonPath);
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(dump.out);
    json.close();

    QCOMPARE(in4({QStringLiteral("write"), jsonPath, outPath}).exitCode, 0);
    QFile out(outPath);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), fixture::distinct().bytes());
}

void TstIn4Tool::dumpNamesARefusedValue()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.in4"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Field 47 is a list index whose last valid value is 149, so 150 is one past the end.
    f.write(fixture::withValue(fixture::defaults(), 47, 150));
    f.close();
    const Run dump = in4({QStringLiteral("dump"), path});
    // A refused value does not fail the dump: it is named on the error stream while the output
    // stays complete JSON.
    QCOMPARE(dump.exitCode, 0);
    QVERIFY2(dump.err.contains("field 47") && dump.err.contains("380"), dump.err.constData());
    QVERIFY(QJsonDocument::fromJson(dump.out).isObject());
}

void TstIn4Tool::writeRefusesWrongTypes()
{
    QTemporaryDir dir;
    const QString jsonPath = dir.filePath(QStringLiteral("s.json"));
    QFile json(jsonPath);
    QVERIFY(json.open(QIODevice::WriteOnly));
    // The speed 12 lies within its range of 1 to 2000, so the refusal can only come from
    // entryFrame.
    json.write(R"({"console": {"scrollSpeed": 12, "entryFrame": 70000}})");
    json.close();
    const QString outPath = dir.filePath(QStringLiteral("out.in4"));
    const Run run = in4({QStringLiteral("write"), jsonPath, outPath});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("console.entryFrame"), run.err.constData());
    // A refused input must leave no output behind, not even a partial one.
    QVERIFY(!QFile::exists(outPath));
}

QTEST_GUILESS_MAIN(TstIn4Tool)
#include "tst_in4tool.moc"
