// A route's files as the simulator reads them: what saving writes reads back
// the same, what the simulator could not load is never written, and a save
// that fails leaves the old files as they were.
#include "operation/SectionRules.h"
#include "route/Hy3File.h"
#include "sound/ReadingList.h"
#include "sound/TapeScript.h"
#include "workshop/RouteFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace workshop;

namespace {

// The smallest table with a fare that passes over a stop. Only 本町 has a reading, and the terminus
// issues no ticket.
TableContent threeStops()
{
    TableContent t;
    t.stops = {{QStringLiteral("駅前"), 1, {}}, {QStringLiteral("本町"), 2, QStringLiteral("ほんまち")}, {QStringLiteral("車庫"), 0, {}}};
    t.fares.assign(3, std::vector<int>(3, kBlank));
    t.small = t.fares;
    t.fares[1][0] = 180;
    t.fares[2][0] = 210;
    t.fares[2][1] = 180;
    return t;
}

RouteData threeStopRoute()
{
    RouteData d;
    d.table = threeStops();
    // The texts hold what a CSV writer could lose: a comma inside the text, double quotes, and
    // spaces at the start and end.
    d.script = {{QStringLiteral("次は、本町です。"), 1, 2}, {QStringLiteral("この バスは、車庫行き, です"), 0, 0},
                {QStringLiteral(" 「終点」\"車庫\" "), 1, 3}};
    d.readings = {{QStringLiteral("行き"), QStringLiteral("ゆき")}};
    return d;
}

// saveRoute takes the data and its build separately, so the tests pass the build of the very table
// they save.
Build buildOf(const TableContent &t)
{
    RouteDocument doc;
    doc.reset(t);
    return doc.build();
}

// An unreadable file gives a text of its own, so an old file that a failed save had deleted
// differs from the bytes noted before.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A program that cannot be started counts as failed too, since waitForFinished then returns false,
// as it does after ten seconds.
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A small file system of its own (root only), unmounted at the end.
struct SmallDisk {
    // This folder is the mount point. The destructor's body runs before the members are destroyed,
    // so the unmount comes before the folder is removed.
    QTemporaryDir dir;
    bool mounted = false;
    explicit SmallDisk(const QString &size)
    {
        // Even root may be refused a mount, so the flag follows the command's result and the tests
        // ask it before they rely on the disk.
        if (geteuid() == 0) mounted = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=") + size, QStringLiteral("tmpfs"), dir.path()});
    }
    ~SmallDisk()
    {
        if (mounted) run(QStringLiteral("umount"), {dir.path()});
    }
};

} // namespace

class TestRouteFiles : public QObject {
    Q_OBJECT

private slots:
    void savedRouteReadsBackAsTheSimulatorReadsIt()
    {
        QTemporaryDir dir;
        const settings::Folders folders{dir.path(), dir.path()};
        // Leading zeros are dropped from the route number: 0012 gives files that begin with 12.
        const RoutePaths paths = routePaths(folders, QStringLiteral("0012"));
        QCOMPARE(QFileInfo(paths.fareFile).fileName(), QStringLiteral("12.hy3"));
        QCOMPARE(QFileInfo(paths.scriptFile).fileName(), QStringLiteral("12tp.csv"));
        QCOMPARE(QFileInfo(paths.readingFile).fileName(), QStringLiteral("12yomi.csv"));
        QVERIFY(loadRoute(paths).newRoute);

        const RouteData route = threeStopRoute();
        const Build build = buildOf(route.table);
        const SaveResult saved = saveRoute(paths, route, build);
        QVERIFY2(saved.ok(), qPrintable(saved.error));
        // The names of the written files are compared in order: fares, script, readings.
        QCOMPARE(saved.written, (QStringList{paths.fareFile, paths.scriptFile, paths.readingFile}));

        // The fare file holds exactly the records the board is shown.
        const QByteArray fares = bytesOf(paths.fareFile);
        QCOMPARE(hy3::readCount(fares), std::int16_t(3));
        const std::vector<hy3::Record> records = hy3::readRecords(fares, 301);
        // The record is the stop and the column the ticket: 210 is the fare from 駅前 with ticket 1,
        // 180 the one from 本町 with ticket 2.
        QCOMPARE(records[2].col[1], std::int16_t(210));
        QCOMPARE(records[2].col[2], std::int16_t(180));
        // The script is Shift-JIS and reads back line for line by the broadcast's reader.
        const std::optional<tape::TapeLines> script = tape::parseTapeScript(bytesOf(paths.scriptFile));
        QVERIFY(script);
        QCOMPARE(script->size(), route.script.size());
        for (size_t i = 0; i < route.script.size(); ++i) QCOMPARE((*script)[i], route.script[i]);
        // The reading list holds the stop's reading and the route's own.
        QCOMPARE(sound::parseReadingList(bytesOf(paths.readingFile)),
                 (std::vector<sound::Reading>{{QStringLiteral("本町"), QStringLiteral("ほんまち")}, {QStringLiteral("行き"), QStringLiteral("ゆき")}}));

        const LoadResult back = loadRoute(paths);
        QVERIFY2(back.error.isEmpty(), qPrintable(back.error));
        // The reading file holds both readings in one list. Loading has to give ほんまち back to the
        // stop 本町 and keep only 行き among the route's own, or one of these comparisons fails.
        QCOMPARE(back.data.table, route.table);
        QCOMPARE(back.data.script, route.script);
        QCOMPARE(back.data.readings, route.readings);
    }

    void whatTheSimulatorCannotLoadIsNotWritten_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("302 stops") << QStringLiteral("302");
        QTest::newRow("name too long for a record") << QStringLiteral("long");
        QTest::newRow("one stop") << QStringLiteral("one");
        QTest::newRow("script not in Shift-JIS") << QStringLiteral("script");
    }
    void whatTheSimulatorCannotLoadIsNotWritten()
    {
        QFETCH(QString, why);
        QTemporaryDir dir;
        const RoutePaths paths = routePaths({dir.path(), dir.path()}, QStringLiteral("7"));
        RouteData route = threeStopRoute();
        // A good save comes first, so that there are old files for the refused one to leave alone.
        QVERIFY(saveRoute(paths, route, buildOf(route.table)).ok());
        const QByteArray oldFares = bytesOf(paths.fareFile), oldScript = bytesOf(paths.scriptFile);
        if (why == u"302") {
            TableContent &t = route.table;
            // The loop adds 299 stops to the three, 302 in all. The fare tables are resized to
            // match, so the number of stops is what is wrong with the route.
            for (int i = 3; i < 302; ++i) t.stops.push_back({QStringLiteral("停留所%1").arg(i), 0, {}});
            t.fares.assign(302, std::vector<int>(302, 200));
            t.small.assign(302, std::vector<int>(302, kBlank));
        } else if (why == u"long") {
            route.table.stops[1].name = QString(40000, QChar(u'長')); // 80000 bytes in Shift-JIS
        } else if (why == u"one") {
            route.table = {{{QStringLiteral("駅前"), 1, {}}}, {{kBlank}}, {{kBlank}}};
        } else {
            // The table is still good here, so its build gives no reason to refuse. The script has
            // to be checked before the fare file is written, or that file would already be
            // replaced.
            route.script[0].text = QStringLiteral("次は、\U0001F68Cです。");
        }
        const SaveResult saved = saveRoute(paths, route, buildOf(route.table));
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error.isEmpty());
        QVERIFY(saved.written.isEmpty());
        QCOMPARE(bytesOf(paths.fareFile), oldFares);
        QCOMPARE(bytesOf(paths.scriptFile), oldScript);
    }

    void aFailedSaveLeavesTheOldFilesWhole()
    {
        QTemporaryDir dir;
        const RoutePaths paths = routePaths({dir.path(), dir.path()}, QStringLiteral("3"));
        RouteData route = threeStopRoute();
        QVERIFY(saveRoute(paths, route, buildOf(route.table)).ok());
        const QByteArray oldFares = bytesOf(paths.fareFile);
        // The changed fare makes the new file differ from the old one; with the same bytes, a
        // replaced file would go unnoticed.
        route.table.fares[2][0] = 230;
        // The disk fills half-way through the new fare file.
        const settings::WriteBytes full = [](QIODevice &file, QByteArrayView bytes) {
            // Half of the bytes really reach the file before the failure is reported, so writing
            // straight into the old file would spoil it.
            file.write(bytes.first(bytes.size() / 2).data(), bytes.size() / 2);
            return false;
        };
        const SaveResult saved = saveRoute(paths, route, buildOf(route.table), full);
        QVERIFY(!saved.ok());
        QVERIFY(saved.error.contains(QStringLiteral("3.hy3")));
        QCOMPARE(bytesOf(paths.fareFile), oldFares);
        // The three are the fare, script and reading files of the first save.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // no temporary file left
    }

    void aFullDiskLeavesTheOldFilesWhole()
    {
        SmallDisk disk(QStringLiteral("128k"));
        if (!disk.mounted) QSKIP("needs root to mount a small tmpfs");
        const RoutePaths paths = routePaths({disk.dir.path(), disk.dir.path()}, QStringLiteral("5"));
        RouteData route = threeStopRoute();
        // The first save has to fit on the empty disk; the space is used up only afterwards.
        QVERIFY(saveRoute(paths, route, buildOf(route.table)).ok());
        const QByteArray oldFares = bytesOf(paths.fareFile), oldScript = bytesOf(paths.scriptFile);
        {
            QFile filler(disk.dir.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            // QFile buffers its writes, so each block is flushed to make the full disk show at
            // once. The loop ends at the first write or flush that fails, and the file stays there
            // to hold the space.
            while (filler.write(block) == block.size() && filler.flush()) {}
        }
        for (int i = 0; i < 40; ++i) route.script.push_back({QStringLiteral("次は、停留所%1です。").arg(i), 1, 0});
        for (int i = 3; i < 200; ++i) route.table.stops.push_back({QStringLiteral("停留所%1").arg(i), 0, {}});
        route.table.fares.assign(200, std::vector<int>(200, 300));
        route.table.small.assign(200, std::vector<int>(200, kBlank));
        const SaveResult saved = saveRoute(paths, route, buildOf(route.table));
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error.isEmpty());
        QCOMPARE(bytesOf(paths.fareFile), oldFares);
        QCOMPARE(bytesOf(paths.scriptFile), oldScript);
    }

    void aReadOnlyFolderLeavesTheOldFilesWhole()
    {
        QTemporaryDir dir;
        const RoutePaths paths = routePaths({dir.path(), dir.path()}, QStringLiteral("9"));
        RouteData route = threeStopRoute();
        QVERIFY(saveRoute(paths, route, buildOf(route.table)).ok());
        const QByteArray oldFares = bytesOf(paths.fareFile);
        // Root writes anywhere: a read-only mount holds it back, a plain user a folder's mode.
        bool readOnly = false;
        SmallDisk disk(QStringLiteral("128k"));
        // The plain folder is the target unless the small disk could be mounted. The old bytes
        // noted above serve for both, as the same route is saved to either.
        RoutePaths target = paths;
        if (disk.mounted) {
            target = routePaths({disk.dir.path(), disk.dir.path()}, QStringLiteral("9"));
            QVERIFY(saveRoute(target, route, buildOf(route.table)).ok());
            // The remount comes after the first save to this disk, which still had to be written.
            readOnly = run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.dir.path()});
        } else if (geteuid() != 0) {
            // Without write permission on the folder, no file can be created or renamed in it,
            // even though the old files themselves are writable.
            readOnly = QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        }
        if (!readOnly) QSKIP("no way to make a folder read-only here");
        route.table.fares[2][0] = 230;
        const SaveResult saved = saveRoute(target, route, buildOf(route.table));
        // The mode is restored before the checks, since a failed QVERIFY returns at once and the
        // temporary folder could not then be emptied.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!saved.ok());
        QVERIFY(!saved.error.isEmpty());
        QCOMPARE(bytesOf(target.fareFile), oldFares);
    }

    void nextStopLinesForEveryStopAfterTheFirst()
    {
        // The route starts at the first stop, so no line announces it: three stops give two lines.
        const std::vector<tape::TapeLine> lines = nextStopLines(threeStops());
        QCOMPARE(lines, (std::vector<tape::TapeLine>{{QStringLiteral("次は、本町です。"), 1, 0}, {QStringLiteral("次は、車庫です。"), 1, 0}}));
    }

    void aFareFileThatIsNoTableIsNotOpened()
    {
        QTemporaryDir dir;
        const RoutePaths paths = routePaths({dir.path(), dir.path()}, QStringLiteral("4"));
        std::vector<hy3::Record> records(2);
        records[0].name = QStringLiteral("A");
        records[0].col[3] = 150; // a fare at the first stop: no ticket is owed yet
        QFile f(paths.fareFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes come from the ordinary writer, so they are a well-formed fare file. What has
        // to be refused is the fare in it, not the format.
        f.write(hy3::write(records));
        f.close();
        const LoadResult loaded = loadRoute(paths);
        QVERIFY(!loaded.error.isEmpty());
        // A refused file must leave no half-read table behind.
        QVERIFY(loaded.data.table.stops.empty());
    }
};

QTEST_GUILESS_MAIN(TestRouteFiles)
#include "tst_routefiles.moc"
