// The hy3 tool end to end: runs the built executable over small files.
#include "RouteCsv.h"

#include "platform/ShiftJis.h"
#include "route/Hy3File.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>


using namespace Qt::StringLiterals;
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run hy3Tool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(HY3_TOOL), args);
    Run r;
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void writeBytes(const QString &path, const QByteArray &b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(b), b.size());
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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

} // namespace

class TstHy3Tool : public QObject {
    Q_OBJECT
private slots:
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

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    int socketFd = -1;
};

void TstHy3Tool::usage()
{
    Run r = hy3Tool({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("usage: hy3 dump FILE.hy3"));
    QVERIFY(r.out.contains("Missing trailing columns"));
    QCOMPARE(hy3Tool({}).exitCode, 2);
    QCOMPARE(hy3Tool({QStringLiteral("dump")}).exitCode, 2);
    QCOMPARE(hy3Tool({QStringLiteral("frob"), QStringLiteral("a"), QStringLiteral("b")}).exitCode, 2);
}

// N = 3 but the file ends after record 1: three rows, the last two empty.
void TstHy3Tool::dumpEarlyEnd()
{
    QByteArray f = le16(3) + le16(2) + QByteArray("\x89\x77", 2) + le16(1);
    for (int c = 1; c <= 150; ++c) f += le16(c == 5 ? -1 : c);
    writeBytes(path(QStringLiteral("early.hy3")), f);
    const Run r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("early.hy3"))});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.err.isEmpty());
    QJsonParseError pe;
    const QJsonObject o = QJsonDocument::fromJson(r.out, &pe).object();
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
    QTest::newRow("0") << 0 << 0 << QByteArray("0 records; the simulator needs at least 2 and refuses this route");
    QTest::newRow("-1") << -1 << 0 << QByteArray("-1 records; the simulator needs at least 2");
    QTest::newRow("-32768") << -32768 << 0 << QByteArray("-32768 records; the simulator needs at least 2");
    QTest::newRow("1") << 1 << 1 << QByteArray("1 record; the simulator needs at least 2 and refuses this route");
    QTest::newRow("2") << 2 << 2 << QByteArray();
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
    writeBytes(path(QStringLiteral("302.hy3")), le16(302));
    QTest::newRow("N = 302") << QStringLiteral("302.hy3") << QByteArray("302 records");
    QTest::newRow("missing") << QStringLiteral("absent.hy3") << QByteArray("no such file");
    QTest::newRow("a folder") << QString() << QByteArray("cannot read: a folder, not a file");
    // None of these may make the tool wait.
    const QString fifo = path(QStringLiteral("fifo.hy3"));
    if (!QFile::exists(fifo)) QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("FIFO") << QStringLiteral("fifo.hy3") << QByteArray("cannot read: a FIFO, not a file");
    QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("zero.hy3")));
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero.hy3") << QByteArray("cannot read: a device, not a file");
    const QByteArray sock = QFile::encodeName(path(QStringLiteral("socket.hy3")));
    if (socketFd < 0) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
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
    QVERIFY(r.out.isEmpty());
    QCOMPARE(r.err.count('\n'), 1);
    QVERIFY2(r.err.contains(message), r.err.constData());
    const QString out = path(QStringLiteral("refused.csv"));
    r = hy3Tool({QStringLiteral("to-csv"), in, out});
    QCOMPARE(r.exitCode, 1);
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
    QCOMPARE(readBytes(path(QStringLiteral("back.csv"))), csv);

    const QByteArray hy3 = readBytes(path(QStringLiteral("r.hy3")));
    QCOMPARE(hy3::readCount(hy3), std::int16_t(3));
    QCOMPARE(hy3.size(), qsizetype(2 + 3 * 304 + 4 + 11 + 12));

    r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("r.hy3"))});
    QCOMPARE(r.exitCode, 0);
    const QJsonArray rows = QJsonDocument::fromJson(r.out).object().value(u"rows"_s).toArray();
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
    QCOMPARE(rows[2].toObject().value(u"name"_s).toString(), QStringLiteral("港南～北浜①"));
}

void TstHy3Tool::shiftJisCsv()
{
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
    QCOMPARE(r.err, QByteArray("bad.csv:4: field 6 (c4): \"12a\" is not an integer\n"));
    QVERIFY(!QFile::exists(out));

    writeBytes(out, "old");
    r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("bad.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(readBytes(out), QByteArray("old"));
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
    QFile::remove(out);
    Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("short.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message) && r.err.contains("--allow-short"), r.err.constData());
    QVERIFY(!QFile::exists(out));
    r = hy3Tool({QStringLiteral("from-csv"), QStringLiteral("--allow-short"), path(QStringLiteral("short.csv")), out});
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(hy3::readCount(readBytes(out)), std::int16_t(count));
}

// Overwriting an output keeps its permissions, read-only ones too; a new
// output gets what the umask gives.
void TstHy3Tool::overwriteKeepsTheMode_data()
{
    QTest::addColumn<int>("mode"); // -1: no file before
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(int(st.st_mode & 07777), mode >= 0 ? mode : int(0666 & ~mask));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".mode.hy3*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Outputs that cannot be written say why, and leave what is there alone.
void TstHy3Tool::outputsThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QByteArray>("message");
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
    if (!QFile::exists(fifo)) QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run r = hy3Tool({QStringLiteral("from-csv"), path(QStringLiteral("in.csv")), out});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), r.err.constData());
    QCOMPARE(r.err.count('\n'), 1);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

QTEST_GUILESS_MAIN(TstHy3Tool)
#include "tst_hy3tool.moc"
