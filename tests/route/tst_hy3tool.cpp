// The hy3 tool end to end: runs the built executable over small files.
#include "ToolRun.h"

#include "authoring/RouteCsv.h"
#include "platform/ShiftJis.h"
#include "route/Hy3File.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>


using namespace Qt::StringLiterals;
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Run = ToolRun<QByteArray>;

// The locale is fixed to C.UTF-8 unless a test asks for another, because most expected messages
// are compared as English text and must not follow the locale of whoever runs the tests.
Run hy3Tool(const QStringList &args, const QString &lang = QStringLiteral("C.UTF-8"))
{
    return runTool<QByteArray>(QStringLiteral(HY3_TOOL), args, 30000, toolEnvironment(lang));
}

// A failing check here returns from this helper and records the failure, but the calling test
// carries on. The file is closed when the function ends, so the bytes are on disk before the tool
// starts.
void writeBytes(const QString &path, const QByteArray &b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(b), b.size());
}

// A file that cannot be opened reads as empty bytes. Two missing files would therefore compare
// equal, which is why callers check the tool's exit code before they compare outputs.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes an int so that negative counts can be passed: -1 becomes FF FF.
QByteArray le16(int v)
{
    char x[2];
    qToLittleEndian(std::uint16_t(v), x);
    return QByteArray(x, 2);
}

// A three-section route CSV in the tool's own output form.
QByteArray sampleCsv()
{
    QByteArray csv;
    // The second name holds a comma and so needs its quotes in the CSV; the third has ～ and ①,
    // characters that have to survive the trip through Shift-JIS.
    const char *names[] = {"駅前", "\"本町,二丁目\"", "港南～北浜①"};
    for (int k = 1; k <= 3; ++k) {
        csv += names[k - 1];
        csv += ',' + QByteArray::number(k);
        for (int c = 1; c <= 150; ++c) {
            int v = 0;
            if (c < k) v = 170 + 30 * (k - c);
            if (c == 5 && k == 3) v = -1;
            if (c == 80 + 1 && k == 3) v = 12;
            csv += ',' + QByteArray::number(v);
        }
        csv += '\n';
    }
    return csv;
}


// The rows of a fare file as dump shows them, each "name,ticket" and then
// its nonzero columns as "c<k>=v": short enough to list in a table.
QStringList rowsOf(const QString &hy3Path)
{
    // The exit code is not looked at: a failed dump leaves nothing to parse, the list comes back
    // empty, and the caller's comparison with its expected rows fails.
    const Run r = hy3Tool({QStringLiteral("dump"), hy3Path});
    QStringList rows;
    for (const QJsonValue &v : QJsonDocument::fromJson(r.out).object().value(u"rows"_s).toArray()) {
        const QJsonObject o = v.toObject();
        QString row = o.value(u"name"_s).toString() + u',' + QString::number(o.value(u"ticket"_s).toInt());
        const QJsonArray cols = o.value(u"columns"_s).toArray();
        // The JSON array leaves out the ticket, so index 0 is column 1 and the label needs c + 1.
        for (qsizetype c = 0; c < cols.size(); ++c)
            if (cols[c].toInt() != 0) row += QStringLiteral(",c%1=%2").arg(c + 1).arg(cols[c].toInt());
        rows << row;
    }
    return rows;
}

// A table of n stops "S1".."Sn" whose stop k issues ticket k (none at the
// last when lastIssues is false); fare from i to k is 100 + 10 * (k - i).
// ",0" n times: the columns a CSV line skips over.
QByteArray zeros(int n)
{
    // Used to reach a far column: "C,0,200" followed by zeros(79) fills columns 2 to 80, so the
    // next value appended is column 81.
    QByteArray z;
    for (int i = 0; i < n; ++i) z += ",0";
    return z;
}

// Writes the lower half of a table: the row is the stop travelled to, the columns are the stops
// travelled from. Row 3 is "S3,3,120,110", as 100 + 10 * 2 is the fare from S1 and 100 + 10 the
// fare from S2.
QByteArray wideTable(int n, bool lastIssues)
{
    QByteArray csv = "停留所,整理券";
    for (int k = 1; k <= n; ++k) csv += ",S" + QByteArray::number(k);
    csv += '\n';
    for (int k = 1; k <= n; ++k) {
        csv += 'S' + QByteArray::number(k) + ',';
        // The comma after the ticket cell is already written, so leaving the number out gives an
        // empty cell and the fares keep their columns.
        if (k < n || lastIssues) csv += QByteArray::number(k);
        for (int i = 1; i < k; ++i) csv += ',' + QByteArray::number(100 + 10 * (k - i));
        csv += '\n';
    }
    return csv;
}

// What rowsOf should give for wideTable(n, false). Stop k issues ticket k, so the fare from stop i
// sits in column i; the last stop has ticket 0 because its cell was empty.
QStringList wideRows(int n)
{
    QStringList rows;
    for (int k = 1; k <= n; ++k) {
        QString r = u'S' + QString::number(k) + u',' + QString::number(k < n ? k : 0);
        for (int i = 1; i < k; ++i) r += QStringLiteral(",c%1=%2").arg(i).arg(100 + 10 * (k - i));
        rows << r;
    }
    return rows;
}
} // namespace

// The slots run in the order declared here, and they share one temporary directory. Files made by
// one slot are still there for the next, so a slot must write the inputs it needs and not rely on
// an earlier one.
class TstHy3Tool : public QObject {
    Q_OBJECT
private slots:
    // When initTestCase fails, Qt Test runs none of the test slots, so nothing is written to a
    // directory that could not be made.
    void initTestCase() { QVERIFY(dir.isValid()); }
    void cleanupTestCase() { if (socketFd >= 0) ::close(socketFd); }
    void usage();
    void dumpEarlyEnd();
    void dumpCounts_data();
    void dumpCounts();
    void refusedFiles_data();
    void refusedFiles();
    void csvRoundTrip();
    void shiftJisCsv();
    void badCsvWritesNothing();
    void shortRoutes_data();
    void shortRoutes();
    void overwriteKeepsTheMode_data();
    void overwriteKeepsTheMode();
    void outputsThatCannotBeWritten_data();
    void outputsThatCannotBeWritten();
    void fromTable_data();
    void fromTable();
    void fromTableErrors_data();
    void fromTableErrors();
    void tableRoundTrip();
    void fareNotations();
    void fromCsvOfAFareTable();
    void oneFaultOneMessage_data();
    void oneFaultOneMessage();
    void toTableNotTriangular_data();
    void toTableNotTriangular();
    void check_data();
    void check();
    void scrollingNamesNoted();
    void strictWritesNothing_data();
    void strictWritesNothing();
    void messagesFollowTheLocale_data();
    void messagesFollowTheLocale();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    // Removed with its contents when the object is destroyed. Tests that expect no output either
    // delete that file first or use a name that no other test writes.
    QTemporaryDir dir;
    // Opened by refusedFiles_data, closed in cleanupTestCase; -1 means no socket has been made, as
    // when a single other test is run.
    int socketFd = -1;
};

void TstHy3Tool::usage()
{
    Run r = hy3Tool({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("usage: hy3 dump FILE.hy3"));
    QVERIFY(r.out.contains("Missing trailing columns"));
    // Exit code 2 marks a wrong command line, as opposed to 1 for input or output that the tool
    // refuses. No command, a missing file and an unknown command all count as the former.
    QCOMPARE(hy3Tool({}).exitCode, 2);
    QCOMPARE(hy3Tool({QStringLiteral("dump")}).exitCode, 2);
    QCOMPARE(hy3Tool({QStringLiteral("frob"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

// N = 3 but the file ends after record 1: three rows, the last two empty.
void TstHy3Tool::dumpEarlyEnd()
{
    QByteArray f = le16(3) + le16(2) + QByteArray("\x89\x77", 2) + le16(1);
    // Column c holds its own number so that a shifted read shows; column 5 holds -1 to see that
    // values are read as signed.
    for (int c = 1; c <= 150; ++c) f += le16(c == 5 ? -1 : c);
    writeBytes(path(QStringLiteral("early.hy3")), f);
    const Run r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("early.hy3"))});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    QJsonParseError pe;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &pe).object();
    // Malformed JSON would give an empty object, and the checks below would then fail with
    // misleading zeros, so the parse error is looked at first.
    QCOMPARE(pe.error, QJsonParseError::NoError);
    QCOMPARE(o.value(u"records"_s).toInt(), 3);
    const QJsonArray rows = o.value(u"rows"_s).toArray();
    QCOMPARE(rows.size(), 3);
    const QJsonObject r1 = rows[0].toObject();
    QCOMPARE(r1.value(u"section"_s).toInt(), 1);
    QCOMPARE(r1.value(u"name"_s).toString(), QStringLiteral("駅"));
    QCOMPARE(r1.value(u"ticket"_s).toInt(), 1);
    const QJsonArray cols = r1.value(u"columns"_s).toArray();
    QCOMPARE(cols.size(), 150);
    QCOMPARE(cols[0].toInt(), 1);
    QCOMPARE(cols[4].toInt(), -1);
    QCOMPARE(cols[149].toInt(), 150);
    // Sections count from 1 while the array counts from 0. An empty record is still shown with all
    // 150 columns, so a reader of the dump need not handle short rows.
    for (int i : {1, 2}) {
        const QJsonObject ri = rows[i].toObject();
        QCOMPARE(ri.value(u"section"_s).toInt(), i + 1);
        QCOMPARE(ri.value(u"name"_s).toString(), QString());
        QCOMPARE(ri.value(u"ticket"_s).toInt(), 0);
        QCOMPARE(ri.value(u"columns"_s).toArray().size(), 150);
        QCOMPARE(ri.value(u"columns"_s).toArray()[149].toInt(), 0);
    }
}

// The route set's own refusals of N are not load errors.
void TstHy3Tool::dumpCounts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("warning"); // empty: none
    // The files hold nothing but the two count bytes, so whatever rows come back are empty ones. A
    // count of zero or less gives no rows, yet "records" still shows the number as stored.
    QTest::newRow("0") << 0 << 0 << QByteArray("0 records; the simulator needs at least 2 and refuses this route");
    QTest::newRow("-1") << -1 << 0 << QByteArray("-1 records; the simulator needs at least 2");
    QTest::newRow("-32768") << -32768 << 0 << QByteArray("-32768 records; the simulator needs at least 2");
    QTest::newRow("1") << 1 << 1 << QByteArray("1 record; the simulator needs at least 2 and refuses this route");
    QTest::newRow("2") << 2 << 2 << QByteArray();
    // The largest count that is accepted; 302 is among the refused files below.
    QTest::newRow("301") << 301 << 301 << QByteArray();
}

// The rows are shown, and a route the simulator refuses is said to be one.
void TstHy3Tool::dumpCounts()
{
    QFETCH(int, n);
    QFETCH(int, rows);
    QFETCH(QByteArray, warning);
    writeBytes(path(QStringLiteral("n.hy3")), le16(n));
    const Run r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("n.hy3"))});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(u"records"_s).toInt(), n);
    QCOMPARE(o.value(u"rows"_s).toArray().size(), rows);
    if (warning.isEmpty()) {
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    } else {
        // One newline means one message, so a second warning about the same route would fail here.
        QCOMPARE(r.err.count('\n'), 1);
        QVERIFY2(r.err.startsWith("warning: ") && r.err.contains(warning), r.err.constData());
    }
}

// Files the simulator's load fails on: one line on stderr, exit 1, and
// to-csv writes nothing either.
void TstHy3Tool::refusedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("message");
    // The fixture files are made in the _data slot, which runs before the first row is tested.
    writeBytes(path(QStringLiteral("302.hy3")), le16(302));
    QTest::newRow("N = 302") << QStringLiteral("302.hy3") << QByteArray("302 records");
    writeBytes(path(QStringLiteral("route.csv")), sampleCsv());
    QTest::newRow("a route CSV") << QStringLiteral("route.csv") << QByteArray("route.csv: a text file (a CSV?), not a fare file; hy3 from-csv");
    // Text in Shift-JIS is not valid UTF-8, so this row sees that such a file is also recognised
    // as text and not read as a count and records.
    writeBytes(path(QStringLiteral("notes.txt")), sjis::encode(u"運賃表のメモ\r\n"_s));
    QTest::newRow("a Shift-JIS text") << QStringLiteral("notes.txt") << QByteArray("notes.txt: a text file (a CSV?), not a fare file");
    QTest::newRow("missing") << QStringLiteral("absent.hy3") << QByteArray("no such file");
    // The empty name stands for the temporary directory itself; refusedFiles puts its path in.
    QTest::newRow("a folder") << QString() << QByteArray("cannot read: a folder, not a file");
    // None of these may make the tool wait.
    const QString fifo = path(QStringLiteral("fifo.hy3"));
    // Opening a FIFO for reading normally blocks until some process opens it for writing, so the
    // tool has to look at the file type first. The exists check is needed because mkfifo fails on
    // a path already taken, and outputsThatCannotBeWritten uses the same one.
    if (!QFile::exists(fifo)) QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("FIFO") << QStringLiteral("fifo.hy3") << QByteArray("cannot read: a FIFO, not a file");
    // Reading /dev/zero has no end. It is reached through a link, so the type that matters is that
    // of the link's target.
    QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.hy3")));
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero.hy3") << QByteArray("cannot read: a device, not a file");
    const QByteArray sock = QFile::encodeName(path(QStringLiteral("socket.hy3")));
    if (socketFd < 0) {
        // Binding a Unix socket is what creates its file. The guard keeps a second call from
        // binding to a path that is already in use.
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // sun_path is a short fixed array, so a long temporary path may not fit. Demanding
        // strictly less leaves room for the closing zero, which the zero-initialised addr already
        // supplies.
        QVERIFY(size_t(sock.size()) < sizeof addr.sun_path);
        std::copy(sock.begin(), sock.end(), addr.sun_path);
        QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
    }
    QTest::newRow("socket") << QStringLiteral("socket.hy3") << QByteArray("cannot read: a socket, not a file");
}

void TstHy3Tool::refusedFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, message);
    const QString in = file.isEmpty() ? dir.path() : path(file);
    Run r = hy3Tool({QStringLiteral("dump"), in});
    QCOMPARE(r.exitCode, 1);
    // Standard output must stay empty on a refusal, so a program reading the JSON does not get
    // half a document.
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.contains(message), r.err.constData());
    const QString out = path(QStringLiteral("refused.csv"));
    r = hy3Tool({QStringLiteral("to-csv"), in, out});
    QCOMPARE(r.exitCode, 1);
    // to-csv refuses the same inputs before it creates its output; refused.csv is written by no
    // other test, so its absence means something.
    QVERIFY(!QFile::exists(out));
}

// csv -> hy3 -> csv gives the same bytes, and dump shows the same table.
void TstHy3Tool::csvRoundTrip()
{
    const QByteArray csv = sampleCsv();
    writeBytes(path(QStringLiteral("in.csv")), csv);
    Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("in.csv")), path(QStringLiteral("r.hy3"))});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    r = hy3Tool({QStringLiteral("to-csv"), path(QStringLiteral("r.hy3")), path(QStringLiteral("back.csv"))});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // Byte equality also covers the quotes around the name with a comma and the trailing zero
    // columns.
    QCOMPARE(readBytes(path(QStringLiteral("back.csv"))), csv);

    const QByteArray hy3 = readBytes(path(QStringLiteral("r.hy3")));
    QCOMPARE(hy3::readCount(hy3), std::int16_t(3));
    // The names take 4 bytes for 駅前, 11 for 本町,二丁目 (five full-width characters and the comma) and
    // 12 for the last one. The CSV quotes are not part of the stored name.
    QCOMPARE(hy3.size(), qsizetype(2 + 3 * 304 + 4 + 11 + 12));

    r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("r.hy3"))});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(r.out).object().value(u"rows"_s).toArray();
    // Parses the same CSV in this process, so the tool's dump is compared with the records the
    // library reads and not with a second hand-written table.
    const routecsv::ParseResult parsed = routecsv::parse(csv, QStringLiteral("in.csv"));
    QVERIFY(parsed.ok());
    QCOMPARE(rows.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QJsonObject row = rows[k].toObject();
        const hy3::Record &rec = parsed.records[size_t(k)];
        QCOMPARE(row.value(u"name"_s).toString(), rec.name);
        QCOMPARE(row.value(u"ticket"_s).toInt(), int(rec.col[0]));
        const QJsonArray cols = row.value(u"columns"_s).toArray();
        for (int c = 1; c <= 150; ++c) QCOMPARE(cols[c - 1].toInt(), int(rec.col[size_t(c)]));
    }
    // A literal name as well, since a decoding fault shared by the parser and the tool would pass
    // the comparison above.
    QCOMPARE(rows[2].toObject().value(u"name"_s).toString(), QStringLiteral("港南～北浜①"));
}

void TstHy3Tool::shiftJisCsv()
{
    // The input is Shift-JIS but to-csv writes UTF-8, so the result is compared with the UTF-8
    // sample and not with the file that went in.
    writeBytes(path(QStringLiteral("sjis.csv")), sjis::encode(QString::fromUtf8(sampleCsv())));
    Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("sjis.csv")), path(QStringLiteral("sjis.hy3"))});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    r = hy3Tool({QStringLiteral("to-csv"), path(QStringLiteral("sjis.hy3")), path(QStringLiteral("sjis-back.csv"))});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(readBytes(path(QStringLiteral("sjis-back.csv"))), sampleCsv());
}

// A bad line is named with its field, and neither a new OUT nor a change to
// an existing one is left behind.
void TstHy3Tool::badCsvWritesNothing()
{
    QByteArray csv = sampleCsv();
    csv += "終点,4,170,200,230,12a\n";
    writeBytes(path(QStringLiteral("bad.csv")), csv);
    const QString out = path(QStringLiteral("bad.hy3"));
    Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("bad.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QByteArray("bad.csv:4:6: \"12a\" is not an integer\n"));
    QVERIFY(!QFile::exists(out));

    // The second run starts with a file in place, which must keep its old content when the
    // conversion fails.
    writeBytes(out, "old");
    r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("bad.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(readBytes(out), QByteArray("old"));
    // The pattern also matches names that extend bad.hy3, so a temporary file left beside the
    // output would show up in the list.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("bad.hy3*")}, QDir::Files | QDir::Hidden), QStringList{QStringLiteral("bad.hy3")});
}

// A CSV that gives fewer than two sections makes a route the simulator
// refuses: refused with a reason, unless --allow-short asks for it.
void TstHy3Tool::shortRoutes_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QByteArray() << QByteArray("short.csv: no sections; a route needs at least two stops") << 0;
    // A byte order mark and blank lines are not sections, so this counts as empty as well.
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF\n\n") << QByteArray("short.csv: no sections;") << 0;
    QTest::newRow("one line") << QByteArray("駅前,1\n") << QByteArray("short.csv: one section only; a route needs at least two stops") << 1;
}

void TstHy3Tool::shortRoutes()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, message);
    QFETCH(int, count);
    writeBytes(path(QStringLiteral("short.csv")), csv);
    const QString out = path(QStringLiteral("short.hy3"));
    // The previous row ended by writing this file with --allow-short, and the first run must be
    // seen to create nothing.
    QFile::remove(out);
    Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("short.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message) && r.err.contains("--allow-short"), r.err.constData());
    QVERIFY(!QFile::exists(out));
    r = hy3Tool({QStringLiteral("from-csv"), QStringLiteral("--allow-short"), path(QStringLiteral("short.csv")), out});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // The file carries the true count, 0 or 1, and is not padded up to the two sections a route
    // needs.
    QCOMPARE(hy3::readCount(readBytes(out)), std::int16_t(count));
}

// Overwriting an output keeps its permissions, read-only ones too; a new
// output gets what the umask gives.
void TstHy3Tool::overwriteKeepsTheMode_data()
{
    QTest::addColumn<int>("mode"); // -1: no file before
    // An ordinary user cannot open such a file for writing, yet the run has to succeed, give it
    // the new content and leave it at 0444.
    QTest::newRow("read-only") << 0444;
    QTest::newRow("group readable") << 0640;
    QTest::newRow("new file") << -1;
}

void TstHy3Tool::overwriteKeepsTheMode()
{
    QFETCH(int, mode);
    writeBytes(path(QStringLiteral("in.csv")), sampleCsv());
    const QString out = path(QStringLiteral("mode.hy3"));
    const QByteArray nativeOut = QFile::encodeName(out);
    // The read-only file of an earlier row would make writeBytes fail. Removing it needs write
    // permission on the directory, not on the file.
    QFile::remove(out);
    if (mode >= 0) {
        writeBytes(out, "old");
        QCOMPARE(::chmod(nativeOut.constData(), mode_t(mode)), 0);
    }
    const Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("in.csv")), out});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(hy3::readCount(readBytes(out)), std::int16_t(3));
    struct stat st {};
    QCOMPARE(::stat(nativeOut.constData(), &st), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 a new file is expected to have 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(int(st.st_mode & 07777), mode >= 0 ? mode : int(0666 & ~mask));
    // Looks for hidden leftovers named after the output. QDir leaves out names that start with a
    // dot unless QDir::Hidden is given.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".mode.hy3*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Outputs that cannot be written say why, and leave what is there alone.
void TstHy3Tool::outputsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("message");
    // /proc exists but takes no new files, even from root, so this failure does not depend on who
    // runs the tests.
    QTest::newRow("file system that takes no files") << QStringLiteral("/proc/route.hy3")
                                                   << QByteArray("/proc/route.hy3: cannot write: cannot create files in /proc\n");
    QTest::newRow("missing folder") << path(QStringLiteral("nowhere/route.hy3"))
                                    << QByteArray(": cannot write: no such folder ");
    QTest::newRow("a FIFO") << path(QStringLiteral("fifo.hy3")) << QByteArray(": cannot write: a FIFO, not a file; left as it is\n");
    QTest::newRow("a folder") << dir.path() << QByteArray(": cannot write: a folder, not a file; left as it is\n");
}

void TstHy3Tool::outputsThatCannotBeWritten()
{
    QFETCH(QString, out);
    QFETCH(QByteArray, message);
    writeBytes(path(QStringLiteral("in.csv")), sampleCsv());
    const QString fifo = path(QStringLiteral("fifo.hy3"));
    // Made here too, so the test also works when it is run alone.
    if (!QFile::exists(fifo)) QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("in.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    struct stat st {};
    // lstat looks at the path itself. If the tool had replaced the FIFO with a regular file,
    // S_ISFIFO would fail; the check runs for the other rows too and costs nothing there.
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

// Fare tables as companies publish them, and the fare file rows they give.
void TstHy3Tool::fromTable_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("small"); // empty: no --small
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("rows");
    const QByteArray head = "停留所,整理券,A,B,C,D\n";
    // Shared by the first three rows, because one table may be written in several ways and must
    // give one result. D issues no ticket and so shows 0, and its columns 1 to 3 are the fares
    // from the stops that issued tickets 1 to 3.
    const QStringList plain{u"A,1"_s, u"B,2,c1=170"_s, u"C,3,c1=200,c2=170"_s, u"D,0,c1=230,c2=200,c3=170"_s};
    QTest::newRow("lower half") << head + "A,1\nB,2,170\nC,3,200,170\nD,,230,200,170\n" << QByteArray() << QStringList() << plain;
    // Here the row is the stop travelled from and the column the stop travelled to, so 230 in A's
    // row is D's column 1. A dash counts as an empty cell, and a ticket may be left out or given
    // as 0 when none is issued.
    QTest::newRow("upper half, dashes, CRLF") << head + "A,1,-,170,200,230\r\nB,2,,-,170,200\r\nC,3,,,-,170\r\nD,0,,,,-\r\n"
                                             << QByteArray() << QStringList() << plain;
    // Both cells for a pair of stops are filled; that is accepted as long as they hold the same
    // fare.
    QTest::newRow("both halves agree") << head + "A,1,,170,200,230\nB,2,170,,170,200\nC,3,200,170,,170\nD,,230,200,170,\n"
                                      << QByteArray() << QStringList() << plain;
    QTest::newRow("Shift-JIS") << sjis::encode(u"停留所,整理券,駅前,港\n駅前,1\n港,,210\n"_s) << QByteArray() << QStringList()
                               << QStringList{u"駅前,1"_s, u"港,0,c1=210"_s};
    // B and C are one fare zone: ticket 2, priced from B, its first stop.
    QTest::newRow("fare zone") << head + "A,1\nB,2,170\nC,2,170,170\nD,3,230,200,200\n" << QByteArray() << QStringList()
                               << QStringList{u"A,1"_s, u"B,2,c1=170"_s, u"C,2,c1=170,c2=170"_s, u"D,3,c1=230,c2=200"_s};
    // B issues no ticket, so the cell from B to D may stay empty without being a missing fare. C
    // issues ticket 2, which puts its 170 to D in column 2 although C is the third stop.
    QTest::newRow("a stop that issues no ticket") << head + "A,1\nB,,170\nC,2,200,\nD,,230,,170\n" << QByteArray() << QStringList()
                                                   << QStringList{u"A,1"_s, u"B,0,c1=170"_s, u"C,2,c1=200"_s, u"D,0,c1=230,c2=170"_s};
    // With the last stop issuing none, 25 stops use tickets 1 to 24, the highest number allowed;
    // the same table with ticket 25 is refused in fromTableErrors.
    QTest::newRow("24 ticket numbers") << wideTable(25, false) << QByteArray() << QStringList() << wideRows(25);
    // The option splits A／B into two stops that both issue ticket 1. The 150 where the joined row
    // meets its own column becomes the fare from A to B, and C's 200 holds from either.
    QTest::newRow("同一運賃 rows") << QByteArray("停留所,整理券,A／B,C,D\nA／B,1,150\nC,2,200\nD,,230,170\n") << QByteArray()
                                  << QStringList{u"--joined-by"_s, u"／"_s}
                                  << QStringList{u"A,1"_s, u"B,1,c1=150"_s, u"C,2,c1=200"_s, u"D,0,c1=230,c2=170"_s};
    // A small number goes 80 columns after its ticket: from ticket 1 into column 81, from ticket 3
    // into 83. D has no small number from B, so column 82 stays zero and is not listed; unlike a
    // fare, it may be missing.
    QTest::newRow("small numbers") << head + "A,1\nB,2,170\nC,3,200,170\nD,,230,200,170\n"
                                   << head + "A,1\nB,2,9\nC,,10,9\nD,,12,,99\n" << QStringList()
                                   << QStringList{u"A,1"_s, u"B,2,c1=170,c81=9"_s, u"C,3,c1=200,c2=170,c81=10,c82=9"_s,
                                                  u"D,0,c1=230,c2=200,c3=170,c81=12,c83=99"_s};
}

void TstHy3Tool::fromTable()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, small);
    QFETCH(QStringList, options);
    QFETCH(QStringList, rows);
    writeBytes(path(u"t.csv"_s), table);
    QStringList args{u"from-table"_s};
    if (!small.isEmpty()) {
        writeBytes(path(u"s.csv"_s), small);
        args << u"--small"_s << path(u"s.csv"_s);
    }
    const QString out = path(u"t.hy3"_s);
    const Run r = hy3Tool(args + options + QStringList{path(u"t.csv"_s), out});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // These tables are meant to convert without a warning, so one that appears fails the row even
    // though the exit code would be 0.
    QVERIFY2(!r.err.contains("warning"), r.err.constData());
    QCOMPARE(rowsOf(out), rows);
}

// Every refusal names file, line and column, exits 1 and writes nothing.
void TstHy3Tool::fromTableErrors_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("small");
    QTest::addColumn<QByteArray>("error");
    const QByteArray head = "停留所,整理券,A,B,C\n";
    // A valid fare table, so that the rows using it fail because of their small table.
    const QByteArray fares = head + "A,1\nB,2,170\nC,,200,170\n";
    QTest::newRow("25 ticket numbers") << wideTable(25, true) << QByteArray()
                                       << QByteArray("t.csv:26:2: ticket number 25: the board has 24 fare cells, ticket numbers 1–24");
    QTest::newRow("missing fare") << head + "A,1\nB,2,170\nC,,,170\n" << QByteArray()
                                  << QByteArray("t.csv:4:3: no fare from \"A\" (ticket 1) to \"C\"");
    // A name is never read as a place for the message's other values.
    QTest::newRow("missing fare to a stop named %2") << QByteArray("停留所,整理券,A%2,B,C%3\nA%2,1\nB,2,170\nC%3,,,170\n") << QByteArray()
                                                     << QByteArray("t.csv:4:3: no fare from \"A%2\" (ticket 1) to \"C%3\"");
    // The pair A and C is given as 200 in C's row and as 210 in A's. The message is placed at the
    // lower cell and names the other one by line and column.
    QTest::newRow("halves disagree") << head + "A,1,,,210\nB,2,170\nC,,200,170\n" << QByteArray()
                                     << QByteArray("t.csv:4:3: 200 between \"A\" and \"C\", but 210 on line 2, column 5; fill one half of the table or make both agree");
    QTest::newRow("row and header differ") << head + "A,1\nX,2,170\nC,,200,170\n" << QByteArray()
                                           << QByteArray("t.csv:3:1: \"X\" but column 4 of the header says \"B\"; rows and columns list the same stops in the same order");
    QTest::newRow("more rows than header names") << head + "A,1\nB,2,170\nC,,200,170\nD,,230,200,170\n" << QByteArray()
                                                 << QByteArray("t.csv:1:1: the header names 3 stops but 4 rows follow; the header is 停留所,整理券, then each stop's name");
    QTest::newRow("not a number") << head + "A,1\nB,2,17O\nC,,200,170\n" << QByteArray()
                                  << QByteArray("t.csv:3:3: \"17O\" is not a whole number of yen");
    // The cell does read as the number -170; it is the range that refuses it, which is why the
    // message differs from that of 17O.
    QTest::newRow("negative fare") << head + "A,1\nB,2,-170\nC,,200,170\n" << QByteArray()
                                   << QByteArray("t.csv:3:3: \"-170\" is outside 0..32767");
    QTest::newRow("bad ticket") << head + "A,一\nB,2,170\nC,,200,170\n" << QByteArray()
                                << QByteArray("t.csv:2:2: \"一\" is not a ticket number; leave it empty (or 0) where no new ticket is issued");
    // Three stops take columns 3 to 5, so a value in column 6 belongs to no stop. The two empty
    // cells before it are no fault.
    QTest::newRow("cell past the last stop") << head + "A,1\nB,2,170,,,5\nC,,200,170\n" << QByteArray()
                                             << QByteArray("t.csv:3:6: a cell beyond the last stop's column 5");
    // The quotes make 1,05 one cell. Without them the comma would split it into the two fares 1
    // and 05.
    QTest::newRow("digits grouped wrong") << head + "A,1\nB,2,\"1,05\"\nC,,200,170\n" << QByteArray()
                                          << QByteArray("t.csv:3:3: \"1,05\" is not a whole number of yen");
    QTest::newRow("separated by tabs") << QByteArray("停留所\t整理券\tA\tB\nA\t1\nB\t2\t170\n") << QByteArray()
                                       << QByteArray("t.csv:1:1: this table seems to be separated by tabs; save it as CSV, with commas between the cells");
    QTest::newRow("separated by semicolons") << QByteArray("\n\"停留所\";\"整理券\";\"A\";\"B\"\n\"A\";1\n\"B\";2;170\n") << QByteArray()
                                             << QByteArray("t.csv:2:1: this table seems to be separated by semicolons; save it as CSV, with commas between the cells");
    QTest::newRow("vertical bracket") << QByteArray("停留所,整理券,A,港︵北口︶\nA,1\n港︵北口︶,,170\n") << QByteArray()
                                      << QByteArray("t.csv:3:1: \"港︵北口︶\": \"︵\" (U+FE35) cannot be written in Shift-JIS (code page 932); write \"（\" (U+FF08) instead");
    // The open quote swallows the rest of the file, so the place given is where the field starts
    // and not where the text ends.
    QTest::newRow("unclosed quote") << head + "A,1\nB,2,\"170\nC,,200,170\n" << QByteArray()
                                    << QByteArray("t.csv:3:3: quoted field is not closed");
    // The table reads correctly and fails later, as a route with too few stops, so this message
    // has no line or column.
    QTest::newRow("one stop") << QByteArray("停留所,整理券,A\nA,1\n") << QByteArray()
                              << QByteArray("t.csv: one section only; a route needs at least two stops, a first section and one after it (--allow-short writes it anyway)");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray("t.csv: empty; a fare table starts with a header row of stop names");
    QTest::newRow("small number of three digits") << fares << head + "A,1\nB,2,9\nC,,100,9\n"
                                                  << QByteArray("s.csv:4:3: \"100\" is outside 0..99, what the two small digit cells can show");
    QTest::newRow("small table of other stops") << fares << QByteArray("停留所,整理券,A,B\nA,1\nB,2,9\n")
                                                << QByteArray("s.csv: lists other stops than t.csv; both tables list the same stops in the same order");
    QTest::newRow("small table of other tickets") << fares << head + "A,1\nB,3,9\nC,,9,9\n"
                                                  << QByteArray("s.csv:3:2: ticket 3, but t.csv gives \"B\" ticket 2");
}

void TstHy3Tool::fromTableErrors()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, small);
    QFETCH(QByteArray, error);
    writeBytes(path(u"t.csv"_s), table);
    QStringList args{u"from-table"_s};
    if (!small.isEmpty()) {
        writeBytes(path(u"s.csv"_s), small);
        args << u"--small"_s << path(u"s.csv"_s);
    }
    const QString out = path(u"refused.hy3"_s);
    QFile::remove(out);
    const Run r = hy3Tool(args + QStringList{path(u"t.csv"_s), out});
    QCOMPARE(r.exitCode, 1);
    // The whole of standard error is compared, so one fault must give one message and nothing
    // after it.
    QCOMPARE(r.err, error + '\n');
    QVERIFY(!QFile::exists(out));
}

// A table made into a fare file and back is the same table, small numbers too.
void TstHy3Tool::tableRoundTrip()
{
    // Already in the form to-table writes, with the lower half filled, empty cells kept to the
    // full width and quotes just where a comma needs them. Another spelling of the same table
    // would come back changed and fail the byte comparison.
    const QByteArray fares = "停留所,整理券,駅前,\"本町,二丁目\",港\n駅前,1,,,\n\"本町,二丁目\",2,170,,\n港,,200,170,\n";
    const QByteArray small = "停留所,整理券,駅前,\"本町,二丁目\",港\n駅前,1,,,\n\"本町,二丁目\",2,9,,\n港,,10,9,\n";
    writeBytes(path(u"rt.csv"_s), fares);
    writeBytes(path(u"rt-small.csv"_s), small);
    Run r = hy3Tool({u"from-table"_s, u"--small"_s, path(u"rt-small.csv"_s), path(u"rt.csv"_s), path(u"rt.hy3"_s)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    // The second output receives the small numbers as a table of their own, with the stop names
    // and tickets repeated.
    r = hy3Tool({u"to-table"_s, path(u"rt.hy3"_s), path(u"back.csv"_s), path(u"back-small.csv"_s)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(readBytes(path(u"back.csv"_s)), fares);
    QCOMPARE(readBytes(path(u"back-small.csv"_s)), small);
}

// Fares as real tables write them ("180円", full-width digits, "¥",
// grouped digits) give the very file the plain numbers give.
void TstHy3Tool::fareNotations()
{
    const QByteArray plain = "停留所,整理券,A,B,C,D\nA,1\nB,2,180\nC,3,200,170\nD,,1050,230,180\n";
    // The plain comma still separates cells, so 1,050円 has to be quoted while ２００ and １７０ 円 are
    // two cells. The ticket numbers of A and C are full-width as well.
    const QByteArray written = "停留所,整理券,A,B,C,D\nA,１\nB,2,180円\nC,３,２００, １７０ 円\nD,,\"1,050円\",¥230,１８０\n";
    writeBytes(path(u"plain.csv"_s), plain);
    writeBytes(path(u"written.csv"_s), written);
    Run r = hy3Tool({u"from-table"_s, path(u"plain.csv"_s), path(u"plain.hy3"_s)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    r = hy3Tool({u"from-table"_s, path(u"written.csv"_s), path(u"written.hy3"_s)});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(readBytes(path(u"written.hy3"_s)), readBytes(path(u"plain.hy3"_s)));
    // Equal files could both be wrong, so the values are also spelled out: D's 1050, 230 and 180
    // come from A, B and C.
    QCOMPARE(rowsOf(path(u"written.hy3"_s)),
             (QStringList{u"A,1"_s, u"B,2,c1=180"_s, u"C,3,c1=200,c2=170"_s, u"D,0,c1=1050,c2=230,c3=180"_s}));
}

// from-csv, given a fare table, says which command reads it.
void TstHy3Tool::fromCsvOfAFareTable()
{
    writeBytes(path(u"t.csv"_s), "停留所,整理券,A,B\nA,1\nB,,170\n");
    const Run r = hy3Tool({u"from-csv"_s, path(u"t.csv"_s), path(u"t.hy3"_s)});
    QCOMPARE(r.exitCode, 1);
    // Read as a route CSV, the header is section 1 with 整理券 where the ticket should be, hence 1:2.
    // The note comes after the ordinary refusal and does not replace it.
    QCOMPARE(r.err, QByteArray("t.csv:1:2: \"整理券\" is not an integer\n"
                               "note: t.csv: this is a fare table; hy3 from-table makes a fare file of it\n"));
}

// The route CSV and the fare table are read by one reader: a fault of the
// text reads the same in both, file:line:column as every refusal, in either
// language.
void TstHy3Tool::oneFaultOneMessage_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("err");
    const QByteArray route = "A,1\n\"B,2\n";
    const QByteArray table = "停留所,整理券,A,B\nA,1\n\"B,,170\n";
    const QByteArray notClosed = "quoted field is not closed\n", notClosedJa = "引用符で始まった項目が閉じていません\n";
    QTest::newRow("route CSV") << u"from-csv"_s << route << u"C.UTF-8"_s << "f.csv:2:1: " + notClosed;
    QTest::newRow("route CSV, check") << u"check"_s << route << u"C.UTF-8"_s << "f.csv:2:1: " + notClosed;
    QTest::newRow("fare table") << u"from-table"_s << table << u"C.UTF-8"_s << "f.csv:3:1: " + notClosed;
    QTest::newRow("route CSV, Japanese") << u"from-csv"_s << route << u"ja_JP.UTF-8"_s << "f.csv:2:1: " + notClosedJa;
    QTest::newRow("fare table, Japanese") << u"from-table"_s << table << u"ja_JP.UTF-8"_s << "f.csv:3:1: " + notClosedJa;
    QTest::newRow("a field of the route CSV, Japanese") << u"from-csv"_s << QByteArray("A,1\nB\n") << u"ja_JP.UTF-8"_s
                                                        << QByteArray("f.csv:2:2: 整理券番号がありません。1 行は name,ticket,c1,…,c150 です\n");
}

void TstHy3Tool::oneFaultOneMessage()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, csv);
    QFETCH(QString, lang);
    QFETCH(QByteArray, err);
    writeBytes(path(u"f.csv"_s), csv);
    QStringList args{command, path(u"f.csv"_s)};
    // check takes one file and writes none; the other commands need an output path.
    if (command != u"check") args << path(u"f.hy3"_s);
    const Run r = hy3Tool(args, lang);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, err);
    QVERIFY(!QFile::exists(path(u"f.hy3"_s)));
}

// A fare file that no table gives is refused at its first such cell.
void TstHy3Tool::toTableNotTriangular_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QByteArray>("error");
    // B's column 2 would be the fare for holders of ticket 2, but ticket 2 is first issued at B
    // itself, so no one boarding earlier can have it.
    QTest::newRow("fare before the ticket is issued") << QByteArray("A,1\nB,2,170,150\n")
                                                     << QByteArray("r.hy3: section 2 (\"B\"), column 2: 150 for ticket 2, which no stop before this one issues; not a triangular table");
    // Column 1 is 200 and zeros(79) covers columns 2 to 80, so 9 lands in 81 for ticket 1 and 5 in
    // 82 for ticket 2. Ticket 1 exists; ticket 2 is issued nowhere.
    QTest::newRow("small number of a ticket not issued") << QByteArray("A,1\nB,0,170\nC,0,200" + zeros(79) + ",9,5\n")
                                                        << QByteArray("r.hy3: section 3 (\"C\"), column 82: 5 for ticket 2, which no stop before this one issues; not a triangular table");
    // Column 1 is 170 and the zeros cover 2 to 29, which puts 7 in column 30, beyond the fares of
    // tickets 1 to 24 and before the small numbers that start at 81.
    QTest::newRow("a column outside the cells") << QByteArray("A,1\nB,2,170" + zeros(28) + ",7\n")
                                                << QByteArray("r.hy3: section 2 (\"B\"), column 30: 7; a fare table has no place for this column");
    QTest::newRow("ticket 25") << QByteArray("A,25\nB,0\n") << QByteArray("r.hy3: section 1 (\"A\"), column 0: ticket 25; a fare table has ticket numbers 1–24 only");
}

void TstHy3Tool::toTableNotTriangular()
{
    QFETCH(QByteArray, csv);
    QFETCH(QByteArray, error);
    writeBytes(path(u"r.csv"_s), csv);
    // from-csv has no rule about triangular tables, so it writes these files, and the refusal
    // below comes from to-table alone.
    QCOMPARE(hy3Tool({u"from-csv"_s, path(u"r.csv"_s), path(u"r.hy3"_s)}).exitCode, 0);
    const QString out = path(u"r-table.csv"_s);
    const Run r = hy3Tool({u"to-table"_s, path(u"r.hy3"_s), out});
    QCOMPARE(r.exitCode, 1);
    // The message names the fare file by its full path, whereas messages about a CSV give the file
    // name alone.
    QCOMPARE(r.err, QFile::encodeName(dir.path()) + '/' + error + '\n');
    QVERIFY(!QFile::exists(out));
}

// check: the warnings of a route, each once; exit 1 when there is one.
void TstHy3Tool::check_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // empty: file is there already
    QTest::addColumn<QByteArray>("err");
    QTest::newRow("clean") << u"c.csv"_s << QByteArray("A,1\nB,2,170\nC,0,200,170\n") << QByteArray();
    QTest::newRow("the sample") << QStringLiteral(SAMPLE_ROUTE) << QByteArray() << QByteArray();
    QTest::newRow("semicolons") << u"c.csv"_s << QByteArray("A;1\nB;2;170\n")
                                << QByteArray("warning: c.csv:2:1: this field holds \";\"; if the file was saved with \";\" between fields, save it with commas\n"
                                              "c.csv:1:2: the ticket number is missing; a line is name,ticket,c1,…,c150\n");
    QTest::newRow("short line") << u"c.csv"_s << QByteArray("A,1,0,0\nB,2,170\nC,0,200,170\n")
                                << QByteArray("warning: c.csv:2:3: 3 fields where most lines have 4; the missing columns read as 0\n");
    QTest::newRow("one stop") << u"c.csv"_s << QByteArray("A,1\n")
                              << QByteArray("warning: c.csv: 1 stop; the simulator needs at least 2, a first section and one after it, and refuses this route\n");
    QTest::newRow("tickets go backwards") << u"c.csv"_s << QByteArray("A,2,0,0\nB,1,0,170\nC,0,200,170\n")
                                          << QByteArray("warning: c.csv:2:2: ticket 1 after ticket 2 at \"A\"; ticket numbers go backwards\n");
    // Ticket 1 costs 200 at B, 170 at C and 150 at D. It falls twice, but the first fall is the
    // one reported.
    QTest::newRow("fare falls, said once") << u"c.csv"_s << QByteArray("A,1\nB,2,200\nC,3,170,170\nD,0,150,200,170\n")
                                           << QByteArray("warning: c.csv:3:3: the fare of ticket 1 falls from 200 at \"B\" to 170 here\n");
    // The three lines have 83 fields alike, so no short-line warning joins in. B has 100 and C 220
    // in column 81, which is field 83 after the name and the ticket; both are over 99 and the
    // first is reported.
    const QByteArray smallNumbers = "A,1" + zeros(81) + "\nB,0,170" + zeros(79) + ",100\nC,0,200" + zeros(79) + ",220\n";
    QTest::newRow("small number of three digits") << u"c.csv"_s << smallNumbers
                                                  << QByteArray("warning: c.csv:2:83: small number 100 above ticket 1: two digit cells show 0..99 only\n");
    // A fare table is checked as the table it is (the README's first).
    QTest::newRow("the README's fare table") << u"12-fares.csv"_s
                                             << QByteArray("停留所,整理券,駅前,本町,中央公園,市役所,港\n駅前,1,,,,,\n本町,2,170,,,,\n"
                                                           "中央公園,3,200,170,,,\n市役所,4,230,200,170,,\n港,,260,230,200,170,\n")
                                             << QByteArray();
    // The warning gives a section and a column and not a line and a cell, as for a fare file. The
    // bad cell in the next row is found while the text is being read and does have its line.
    QTest::newRow("a fare table whose fare falls") << u"t.csv"_s << QByteArray("停留所,整理券,A,B,C\nA,1\nB,2,200\nC,,170円,170\n")
                                                   << QByteArray("warning: t.csv: section 3, column 1: the fare of ticket 1 falls from 200 at \"B\" to 170 here\n");
    QTest::newRow("a fare table with a bad cell") << u"t.csv"_s << QByteArray("停留所,整理券,A,B\nA,1\nB,,百七十\n")
                                                  << QByteArray("t.csv:3:3: \"百七十\" is not a whole number of yen\n");
    QTest::newRow("a fare table with tabs") << u"t.csv"_s << QByteArray("停留所\t整理券\tA\tB\nA\t1\nB\t\t170\n")
                                            << QByteArray("t.csv:1:1: this table seems to be separated by tabs; save it as CSV, with commas between the cells\n");
    // Sections 2 and 3 of a fare file: ticket 1 at 200, then 150.
    QByteArray falling = le16(3);
    // Each record is a name of one byte, ticket 1, column 1 and 149 zero columns. The bytes are
    // put together here so that check is given a real fare file and not one made by the tool.
    for (int fare : {0, 200, 150}) falling += le16(1) + QByteArray("A") + le16(1) + le16(fare) + QByteArray(149 * 2, '\0');
    QTest::newRow("a fare file") << u"c.hy3"_s << falling
                                 << "warning: " + QFile::encodeName(path(u"c.hy3"_s)) + ": section 3, column 1: the fare of ticket 1 falls from 200 at \"A\" to 150 here\n";
}

void TstHy3Tool::check()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, err);
    // With no bytes given, the row's file is used where it already lies, outside the temporary
    // directory.
    const QString in = bytes.isEmpty() ? file : path(file);
    if (!bytes.isEmpty()) writeBytes(in, bytes);
    const Run r = hy3Tool({u"check"_s, in});
    QByteArray warnings;
    // Notes are dropped before the comparison because they do not count as warnings, neither here
    // nor in the exit code.
    for (const QByteArray &line : r.err.split('\n'))
        if (!line.isEmpty() && !line.startsWith("note: ")) warnings += line + '\n';
    QCOMPARE(warnings, err);
    QCOMPARE(r.exitCode, err.isEmpty() ? 0 : 1);
}

// check notes the names that scroll on the board, counting cells as the
// board lays them out: 寿町3丁目東口 is 13 bytes, and its lone 3 takes a cell
// of its own, so it takes 7 cells, not 6.
void TstHy3Tool::scrollingNamesNoted()
{
    const QString in = path(u"n.csv"_s);
    // The second name is one kanji shorter: five kanji and the lone 3 take 6 cells. It gets no
    // note, so between them the two names mark the limit.
    writeBytes(in, u"寿町3丁目東口,1\n寿町3丁目東,2,170\n"_s.toUtf8());
    const Run r = hy3Tool({u"check"_s, in});
    QList<QByteArray> notes;
    for (const QByteArray &line : r.err.split('\n'))
        if (line.startsWith("note: ")) notes += line;
    QCOMPARE(notes.size(), 1);
    // The blanks around the 7 keep it from matching a digit inside a longer number.
    QVERIFY2(notes[0].contains(u"寿町3丁目東口"_s.toUtf8()) && notes[0].contains(" 7 "), notes[0].constData());
    QCOMPARE(r.exitCode, 0);
}

// from-csv and from-table print check's warnings and still write, unless
// --strict is given.
void TstHy3Tool::strictWritesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("warning");
    QTest::newRow("from-csv") << u"from-csv"_s << QByteArray("A,1\nB,2,200\nC,0,170,170\n")
                              << QByteArray("warning: in.csv:3:3: the fare of ticket 1 falls from 200 at \"B\" to 170 here\n");
    QTest::newRow("from-table") << u"from-table"_s << QByteArray("停留所,整理券,A,B,C\nA,1\nB,2,200\nC,,170,170\n")
                                << QByteArray("warning: in.csv: section 3, column 1: the fare of ticket 1 falls from 200 at \"B\" to 170 here\n");
    // A and B both issue ticket 1, so the board has one cell for the two fares to C. As in the
    // fare zone rows, the first stop's fare, 230, is the one stored, and 200 from B is lost.
    QTest::newRow("fare zone priced apart") << u"from-table"_s << QByteArray("停留所,整理券,A,B,C\nA,1\nB,1,170\nC,,230,200\n")
                                            << QByteArray("warning: in.csv:4:4: ticket 1 is issued at \"A\" and \"B\", whose fares to \"C\" differ (230, 200); the board shows 230\n");
}

void TstHy3Tool::strictWritesNothing()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, warning);
    writeBytes(path(u"in.csv"_s), input);
    const QString out = path(u"strict.hy3"_s);
    QFile::remove(out);
    Run r = hy3Tool({command, path(u"in.csv"_s), out});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, warning);
    QCOMPARE(hy3::readCount(readBytes(out)), std::int16_t(3));
    // The first run has just written this file, so it must go before the strict run can be shown
    // to create nothing.
    QFile::remove(out);
    r = hy3Tool({command, u"--strict"_s, path(u"in.csv"_s), out});
    QCOMPARE(r.exitCode, 1);
    // The same warning is printed first, then the line that explains the exit code; --strict
    // changes what happens to the output and not what is checked.
    QCOMPARE(r.err, warning + "in.csv: 1 warning and --strict; nothing written\n");
    QVERIFY(!QFile::exists(out));
}

// The tool speaks Japanese under a Japanese locale (generated or not on
// this machine) and English otherwise; Qt's texts are not involved here.
void TstHy3Tool::messagesFollowTheLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<QByteArray>("help");
    // The cell 百七十 appears unchanged in the refusals of all three rows; only the words around it
    // follow the locale.
    QTest::newRow("C") << u"C.UTF-8"_s << QByteArray("t.csv:3:3: \"百七十\" is not a whole number of yen\n")
                       << QByteArray("usage: hy3 dump FILE.hy3");
    QTest::newRow("English") << u"en_US.UTF-8"_s << QByteArray("t.csv:3:3: \"百七十\" is not a whole number of yen\n")
                             << QByteArray("usage: hy3 dump FILE.hy3");
    QTest::newRow("Japanese") << u"ja_JP.UTF-8"_s << QByteArray("t.csv:3:3: \"百七十\" は円単位の整数ではありません\n")
                              << QByteArray("使い方: hy3 dump FILE.hy3");
}

void TstHy3Tool::messagesFollowTheLocale()
{
    QFETCH(QString, lang);
    QFETCH(QByteArray, refusal);
    QFETCH(QByteArray, help);
    writeBytes(path(u"t.csv"_s), "停留所,整理券,A,B\nA,1\nB,,百七十\n");
    const Run r = hy3Tool({u"from-table"_s, path(u"t.csv"_s), path(u"t.hy3"_s)}, lang);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, refusal);
    // The help goes through a separate run because it is printed on standard output and succeeds,
    // while the refusal is on standard error.
    const Run h = hy3Tool({u"--help"_s}, lang);
    QCOMPARE(h.exitCode, 0);
    QVERIFY2(h.out.startsWith(help), h.out.left(200).constData());
}

// Starts a QCoreApplication, so the tests run on a machine without a display.
QTEST_GUILESS_MAIN(TstHy3Tool)
#include "tst_hy3tool.moc"
