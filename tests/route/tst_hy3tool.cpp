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
            if (c == 80 + 1 && k == 3) v = 120;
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
    void usage();
    void dumpEarlyEnd();
    void dumpCounts_data();
    void dumpCounts();
    void refusedFiles_data();
    void refusedFiles();
    void csvRoundTrip();
    void shiftJisCsv();
    void badCsvWritesNothing();

private:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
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
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("-32768") << -32768 << 0;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("301") << 301 << 301;
}

void TstHy3Tool::dumpCounts()
{
    QFETCH(int, n);
    QFETCH(int, rows);
    writeBytes(path(QStringLiteral("n.hy3")), le16(n));
    const Run r = hy3Tool({QStringLiteral("dump"), path(QStringLiteral("n.hy3"))});
    QCOMPARE(r.exitCode, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(o.value(u"records"_s).toInt(), n);
    QCOMPARE(o.value(u"rows"_s).toArray().size(), rows);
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
    QTest::newRow("a folder") << QString() << QByteArray("cannot open");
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

QTEST_GUILESS_MAIN(TstHy3Tool)
#include "tst_hy3tool.moc"
