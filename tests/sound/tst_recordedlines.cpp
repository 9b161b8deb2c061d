// The before-arrival marks of a script and where a line's recording is found.
#include "sound/RecordedLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Feeds small mark files to tape::parseApproachMarks and looks up recordings with
// tape::findRecording in a temporary folder. The mark tests are table driven: a row gives the
// file's bytes and either the lines it marks in a five-line script or a part of the message that
// refuses it. The recording test first lays out files and a folder with telling names, then asks
// for line after line.
class TstRecordedLines : public QObject {
    Q_OBJECT
private slots:
    void marks_data();
    void marks();
    void recordingFound();
};

void TstRecordedLines::marks_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("marked"); // one character a line of a five-line script; empty: refused
    QTest::addColumn<QString>("problem"); // part of the message
    QTest::newRow("one a line, CR LF") << QByteArray("2\r\n4\r\n") << QStringLiteral("-x-x-") << QString();
    QTest::newRow("commas, spaces, tabs") << QByteArray(" 1,\t3 ,5") << QStringLiteral("x-x-x") << QString();
    QTest::newRow("ranges overlap") << QByteArray("2-4\n3-5\n") << QStringLiteral("-xxxx") << QString();
    // A # also ends the data within a line, so 3 still counts, and a lone CR at the end does no
    // harm.
    QTest::newRow("comments and blank lines") << QByteArray("# まもなく\n\n3 # 市役所前\r") << QStringLiteral("--x--")
                                              << QString();
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("-----") << QString();
    // The message has to give the line of the mark file, here its second, and quote the word.
    QTest::newRow("a word") << QByteArray("2\nthree\n") << QString() << QStringLiteral("2 行目: 「three」は行番号ではありません");
    QTest::newRow("a range backwards") << QByteArray("4-2") << QString() << QStringLiteral("「4-2」");
    QTest::newRow("line 0") << QByteArray("0") << QString() << QStringLiteral("0 行目はありません");
    // The range starts inside the five lines; the message names 6, the first line that does not
    // exist.
    QTest::newRow("past the script") << QByteArray("3-6") << QString() << QStringLiteral("6 行目はありません");
    // Eleven digits do not fit a 32-bit int, and the text is refused as no line number rather than
    // as a line past the script.
    QTest::newRow("a number too long") << QByteArray("12345678901") << QString() << QStringLiteral("行番号ではありません");
}

void TstRecordedLines::marks()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, marked);
    QFETCH(QString, problem);
    const tape::ApproachMarks m = tape::parseApproachMarks(file, 5);
    // A refused file must leave no marks at all, not five unset ones: got stays empty there, while
    // an empty file gives "-----".
    QString got;
    for (bool b : m.marked) got += b ? u'x' : u'-';
    QCOMPARE(got, marked);
    if (problem.isEmpty()) QVERIFY(m.problem.isEmpty());
    else QVERIFY2(m.problem.contains(problem), qPrintable(m.problem));
}

void TstRecordedLines::recordingFound()
{
    QTemporaryDir dir;
    const QString folder = tape::recordingFolder(dir.path() + QDir::separator(), QStringLiteral("12"));
    QCOMPARE(folder, dir.path() + QStringLiteral("/12tp/"));
    QVERIFY(QDir().mkpath(folder));
    const auto touch = [&](const QString &name) {
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("1.mp3"));
    touch(QStringLiteral("1.flac"));
    // The ending matches in any case, and the path found must keep the file's own spelling.
    touch(QStringLiteral("2.FLAC"));
    touch(QStringLiteral("3.ogg"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("4.wav"))); // a folder is no recording
    touch(QStringLiteral("4.mp3"));
    struct Case {
        int line;
        const char *name; // nullptr: none
        sound::SoundKind kind;
    };
    for (const Case &c : {Case{1, "1.mp3", sound::SoundKind::Mpeg}, Case{2, "2.FLAC", sound::SoundKind::Flac},
                          Case{3, nullptr, {}}, Case{4, "4.mp3", sound::SoundKind::Mpeg}, Case{0, nullptr, {}},
                          Case{5, nullptr, {}}}) {
        const std::optional<tape::Recording> r = tape::findRecording(folder, c.line);
        QCOMPARE(r.has_value(), c.name != nullptr);
        if (!r) continue;
        QCOMPARE(r->path, folder + QString::fromLatin1(c.name));
        QVERIFY(r->kind == c.kind);
    }
}

QTEST_GUILESS_MAIN(TstRecordedLines)
#include "tst_recordedlines.moc"
