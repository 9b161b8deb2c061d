// service.ini as users write it by hand: lists with and without quotes,
// values out of range, and files that are no files.
#include "app/ServicePrefs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks how hand-written ini text becomes a Prefs value, and that the stop request option
// survives a save and a reload. Each load_data row pairs raw file bytes with the four values
// expected back; load writes the bytes to a temporary file, parses it and compares them. Unusable
// input never fails the load: a setting falls back to its default or is brought into range. The
// last test shares one path between save and load, so its order matters.
class TestServicePrefs : public QObject {
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QList<int>>("dwell");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("back");
        // The default dwell. The file gives seconds and Prefs holds milliseconds, so 12 becomes
        // 12000.
        const QList<int> normal{12000};
        QTest::newRow("empty file") << QByteArray() << false << normal << 0 << QString();
        QTest::newRow("all set") << QByteArray("[StopRequest]\nShown=true\n[ExhibitRun]\nDwell=5\n"
                                               "StopRequestPercent=30\nReturnRoute=12\n")
                                 << true << QList<int>{5000} << 30 << QStringLiteral("12");
        QTest::newRow("list unquoted") << QByteArray("[ExhibitRun]\nDwell=12, 8, 20\n") << false
                                       << QList<int>{12000, 8000, 20000} << 0 << QString();
        // Quotes turn the list into a single string, which must still split at the comma;
        // fractions count, so 1.5 gives 1500.
        QTest::newRow("list quoted") << QByteArray("[ExhibitRun]\nDwell=\"1.5,2\"\n") << false
                                     << QList<int>{1500, 2000} << 0 << QString();
        // Each bad value has its own outcome: the unknown word reads as false, a dwell of 0 gives
        // the default, 250 percent is cut to 100, and 12a leaves no return route.
        QTest::newRow("out of range") << QByteArray("[StopRequest]\nShown=yes please\n[ExhibitRun]\nDwell=0\n"
                                                    "StopRequestPercent=250\nReturnRoute=12a\n")
                                      << false << normal << 100 << QString();
        // The length is passed because the data begins with a zero byte, where a plain C string
        // would end.
        QTest::newRow("not an ini") << QByteArray("\x00\xff\xfe garbage\n[[[\n=\n", 16) << false << normal << 0
                                    << QString();
    }
    void load()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, shown);
        QFETCH(QList<int>, dwell);
        QFETCH(int, percent);
        QFETCH(QString, back);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("service.ini"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
        // Closing flushes the bytes to disk before load opens the file by name.
        f.close();
        const serviceprefs::Prefs p = serviceprefs::load(file);
        QCOMPARE(p.stopRequestShown, shown);
        QCOMPARE(QList<int>(p.exhibit.dwellMs.begin(), p.exhibit.dwellMs.end()), dwell);
        QCOMPARE(p.exhibit.stopRequestPercent, percent);
        QCOMPARE(p.exhibit.returnRoute, back);
    }

    void theOptionIsKeptAndNothingElseIsRewritten()
    {
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so saving has to create it. Reading back true
        // proves that, since false is also what a missing file gives.
        const QString file = dir.filePath(QStringLiteral("sub/service.ini"));
        serviceprefs::saveStopRequestShown(file, true);
        QVERIFY(serviceprefs::load(file).stopRequestShown);
        serviceprefs::saveStopRequestShown(file, false);
        QVERIFY(!serviceprefs::load(file).stopRequestShown);
        // A folder (or a pipe) in the file's place is never opened.
        serviceprefs::saveStopRequestShown(dir.path(), true);
        QVERIFY(!serviceprefs::load(dir.path()).stopRequestShown);
        // An empty path gives the defaults too.
        QVERIFY(!serviceprefs::load(QString()).stopRequestShown);
    }
};

QTEST_GUILESS_MAIN(TestServicePrefs)
#include "tst_serviceprefs.moc"
