// Where the settings file lives, and the sample settings an installed
// program's first start writes there.
#include "settings/SampleSettings.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsLocation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace settings;

class TstSettingsLocation : public QObject {
    Q_OBJECT
private slots:
    void location_data();
    void location();
    void placeOnTheDisk();
    void sampleIsWrittenOnce();
};

void TstSettingsLocation::location_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("settingsBeside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<QString>("path");
    const QString config = QStringLiteral("/home/u/.config/FB2400");
    const QString inConfig = QStringLiteral("/home/u/.config/FB2400/FB2400.in4");
    QTest::newRow("build tree") << QStringLiteral("/src/build/bin") << true << false << false << config
                                << QStringLiteral("/src/build/bin/FB2400.in4");
    QTest::newRow("installed for a user, bin writable")
        << QStringLiteral("/home/u/.local/bin") << true << false << true << config << inConfig;
    QTest::newRow("installed for all") << QStringLiteral("/usr/bin") << false << false << true << config << inConfig;
    QTest::newRow("folder not writable") << QStringLiteral("/opt/lumika") << false << false << false << config
                                         << inConfig;
    QTest::newRow("portable copy") << QStringLiteral("/media/stick") << true << true << false << config
                                   << QStringLiteral("/media/stick/FB2400.in4");
    QTest::newRow("installed, a settings file beside it")
        << QStringLiteral("/home/u/.local/bin") << true << true << true << config
        << QStringLiteral("/home/u/.local/bin/FB2400.in4");
    QTest::newRow("folder ends with a backslash") << QStringLiteral("D:\\運賃\\") << true << false << false << config
                                                  << QStringLiteral("D:\\運賃\\FB2400.in4");
    QTest::newRow("root folder") << QStringLiteral("/") << true << false << false << config
                                 << QStringLiteral("/FB2400.in4");
    QTest::newRow("no configuration folder") << QStringLiteral("/usr/bin") << false << false << true << QString()
                                             << QStringLiteral("/usr/bin/FB2400.in4");
}

void TstSettingsLocation::location()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, writable);
    QFETCH(bool, settingsBeside);
    QFETCH(bool, installed);
    QFETCH(QString, configDir);
    QFETCH(QString, path);
    const ExecutablePlace exe{exeDir, writable, settingsBeside, installed};
    QCOMPARE(settingsFilePath(exe, configDir, QStringLiteral("FB2400")), path);
}

// An install tree, a build tree and a portable copy as they lie on the disk.
void TstSettingsLocation::placeOnTheDisk()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("prefix/bin")) && dir.mkpath(QStringLiteral("prefix/share/lumika/samples")));
    QVERIFY(dir.mkpath(QStringLiteral("build/bin")) && dir.mkpath(QStringLiteral("build/share")));

    const QString prefixBin = dir.filePath(QStringLiteral("prefix/bin"));
    const ExecutablePlace installed = findExecutablePlace(prefixBin, QStringLiteral("FB2400"));
    QVERIFY(installed.installed);
    QVERIFY(installed.writable);
    QVERIFY(!installed.settingsBeside);
    QCOMPARE(installedSamplesDir(installed), dir.filePath(QStringLiteral("prefix/share/lumika/samples")));

    const ExecutablePlace build = findExecutablePlace(dir.filePath(QStringLiteral("build/bin")), QStringLiteral("FB2400"));
    QVERIFY(!build.installed);

    QFile beside(dir.filePath(QStringLiteral("prefix/bin/FB2400.in4")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.close();
    QVERIFY(findExecutablePlace(prefixBin, QStringLiteral("FB2400")).settingsBeside);
    QVERIFY(!findExecutablePlace(prefixBin, QStringLiteral("OTHER")).settingsBeside);
}

// Written where nothing is, never over a file or a link, and only from a
// samples folder that exists.
void TstSettingsLocation::sampleIsWrittenOnce()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("samples")));
    const QString samples = dir.filePath(QStringLiteral("samples"));
    const QString path = dir.filePath(QStringLiteral("config/FB2400/FB2400.in4"));

    QCOMPARE(writeSampleSettings(dir.filePath(QStringLiteral("none")), path).status, SampleWrite::NoSamples);
    QVERIFY(!QFile::exists(path));

    QCOMPARE(writeSampleSettings(samples, path).status, SampleWrite::Written);
    const Load load = loadSettings(path, Settings{});
    QVERIFY(!load.fileMissing);
    QVERIFY(!load.plan.error);
    QCOMPARE(load.plan.settings, sampleSettings(samples));
    QCOMPARE(load.plan.settings.folders.fareFolder, QDir::toNativeSeparators(samples));

    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("mine");
    f.close();
    QCOMPARE(writeSampleSettings(samples, path).status, SampleWrite::Exists);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("mine"));
    f.close();

    const QString link = dir.filePath(QStringLiteral("broken.in4"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), link));
    QCOMPARE(writeSampleSettings(samples, link).status, SampleWrite::Exists);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nowhere"))));
}

QTEST_GUILESS_MAIN(TstSettingsLocation)
#include "tst_settingslocation.moc"
