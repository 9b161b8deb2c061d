// Reading the settings file without blocking, and saving it so that a
// failed save leaves the previous file whole.
#include "RecordFixture.h"
#include "SharedFolder.h"
#include "settings/SettingsErrors.h"
#include "settings/SettingsFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace settings;
Q_DECLARE_METATYPE(settings::RestoreStep)

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

QStringList entriesOf(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TstSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void readRefusesWhatIsNotAFile();
    void readStopsAtTheLongestRecord();
    void load_data();
    void load();
    void saveThenLoad();
    void saveKeepsTheMode();
    void failedWriteLeavesTheOldFile();
    void saveErrors_data();
    void saveErrors();
    void saveMakesTheFolder();
    void saveThroughALink();
    void refusedLinks_data();
    void refusedLinks();
    void linkSwappedInDuringTheSave();
    void leftoversOfAKilledSave();
    void noInodeLeftIsDiskFull();
};

// A FIFO with no writer would block an ordinary open: it must be refused at
// once, like a folder.
void TstSettingsFile::readRefusesWhatIsNotAFile()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.in4"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeFile(dir.filePath(QStringLiteral("plain")), "x");

    QCOMPARE(readSettingsFile(fifo).status, FileRead::Failed);
    QCOMPARE(readSettingsFile(fifo).error->number, 75);
    QCOMPARE(readSettingsFile(dir.path()).status, FileRead::Failed);
    QCOMPARE(readSettingsFile(dir.filePath(QStringLiteral("none.in4"))).status, FileRead::Missing);
    QCOMPARE(readSettingsFile(dir.filePath(QStringLiteral("plain/x.in4"))).status, FileRead::Missing);
    QCOMPARE(readSettingsFile(QString()).status, FileRead::Missing);
}

void TstSettingsFile::readStopsAtTheLongestRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.in4"));
    writeFile(path, QByteArray(kMaxRecordSize + 100, '\x01'));
    const FileRead read = readSettingsFile(path);
    QCOMPARE(read.status, FileRead::Read);
    QCOMPARE(read.bytes.size(), kMaxRecordSize);
}

// What a load does with the file it finds; 0: no message.
void TstSettingsFile::load_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<RestoreStep>("refused"); // the first refused step; FareDigits: nothing runs
    QTest::addColumn<int>("error");
    QTest::newRow("missing: silent") << "missing" << true << RestoreStep::FareDigits << 0;
    QTest::newRow("a folder in its place") << "folder" << false << RestoreStep::FareDigits << 75;
    QTest::newRow("complete") << "complete" << false << RestoreStep::Done << 0;
    QTest::newRow("list past its end") << "list" << false << RestoreStep::TicketNumbering << 380;
    // Cut after block 6: the panel's sliders read 0, and the speed slider
    // starts at 1.
    QTest::newRow("cut after the options") << "cut" << false << RestoreStep::ScrollSpeed << 380;
    QTest::newRow("empty") << "empty" << false << RestoreStep::ScrollSpeed << 380;
}

void TstSettingsFile::load()
{
    QFETCH(QString, kind);
    QFETCH(bool, missing);
    QFETCH(RestoreStep, refused);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    const fixture::Record record = fixture::distinct();
    if (kind == u"folder") QVERIFY(QDir().mkdir(path));
    if (kind == u"complete") writeFile(path, record.bytes());
    if (kind == u"list") writeFile(path, fixture::withValue(record, 7, 12));
    if (kind == u"cut") writeFile(path, record.bytes(64));
    if (kind == u"empty") writeFile(path, {});

    Settings current;
    current.console.scrollSpeed = 7;
    const Load load = loadSettings(path, current);
    QCOMPARE(load.fileMissing, missing);
    QCOMPARE(load.plan.read, refused != RestoreStep::FareDigits);
    if (load.plan.read)
        QCOMPARE(load.plan.refused.empty() ? RestoreStep::Done : load.plan.refused.front().step, refused);
    QCOMPARE(load.plan.error ? load.plan.error->number : 0, error);
    if (refused == RestoreStep::FareDigits) QVERIFY(load.plan.settings == current);
    if (kind == u"cut") {
        QCOMPARE(load.plan.settings.preview.fixedDate, QStringLiteral("2001/02/03"));
        QCOMPARE(load.plan.settings.console.scrollSpeed, 7);
    }
}

void TstSettingsFile::saveThenLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    QVERIFY(!saveSettings(path, fixture::distinctSettings()));
    QCOMPARE(readFile(path), fixture::distinct().bytes());
    const Load load = loadSettings(path, Settings{});
    QVERIFY(load.plan.read && load.plan.refused.empty());
    QVERIFY(load.plan.settings == fixture::distinctSettings());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("FB2400.in4")});
}

void TstSettingsFile::saveKeepsTheMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    const mode_t mask = ::umask(022);
    QVERIFY(!saveSettings(path, Settings{}));
    QCOMPARE(modeOf(path), mode_t(0644)); // a new file: 0666 less the umask

    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QVERIFY(!saveSettings(path, fixture::distinctSettings()));
    ::umask(mask);
    QCOMPARE(modeOf(path), mode_t(0640));
    QCOMPARE(readFile(path), fixture::distinct().bytes());
}

// The write breaks off half-way, as on a full disk: the old file stays as
// it was and still loads, and no temporary file is left behind.
void TstSettingsFile::failedWriteLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    const QByteArray old = fixture::distinct().bytes();
    writeFile(path, old);
    const WriteBytes halfThenFail = [](QIODevice &file, QByteArrayView bytes) {
        file.write(bytes.data(), bytes.size() / 2);
        return false;
    };
    const std::optional<AppError> error = saveSettings(path, Settings{}, halfThenFail);
    QVERIFY(error);
    QCOMPARE(error->number, 57);
    QCOMPARE(readFile(path), old);
    QVERIFY(loadSettings(path, Settings{}).plan.refused.empty());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("FB2400.in4")});
}

void TstSettingsFile::saveErrors_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<int>("error");
    QTest::newRow("folder inside a file") << "plain/FB2400.in4" << 76;
    QTest::newRow("a folder in the file's place") << "folder" << 75;
}

void TstSettingsFile::saveErrors()
{
    QFETCH(QString, relativePath);
    QFETCH(int, error);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain")), "keep");
    QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("folder"))));
    const std::optional<AppError> result = saveSettings(dir.filePath(relativePath), Settings{});
    QVERIFY(result);
    QCOMPARE(result->number, error);
    QCOMPARE(readFile(dir.filePath(QStringLiteral("plain"))), QByteArray("keep"));
    QCOMPARE(entriesOf(dir.path()), (QStringList{QStringLiteral("folder"), QStringLiteral("plain")}));
    QVERIFY(entriesOf(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

// The configuration folder of a first run does not exist yet.
void TstSettingsFile::saveMakesTheFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/FB2400/FB2400.in4"));
    QVERIFY(!saveSettings(path, Settings{}));
    QVERIFY(QFileInfo(path).isFile());
}

void TstSettingsFile::saveThroughALink()
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.in4"));
    const QString link = dir.filePath(QStringLiteral("FB2400.in4"));
    writeFile(real, "old");
    QVERIFY(QFile::link(real, link));
    QVERIFY(!saveSettings(link, fixture::distinctSettings()));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), fixture::distinct().bytes());
}

// Links the save does not follow: one another user planted (in a folder
// everybody may write to, or, as root, anywhere), and one of the user's own
// in a folder everybody may write to. The save refuses, the file the link
// names keeps its bytes and the link stays.
void TstSettingsFile::refusedLinks_data()
{
    QTest::addColumn<bool>("sharedFolder");
    QTest::newRow("planted in a sticky world-writable folder") << true;
    QTest::newRow("another user's link in a private folder (as root)") << false;
}

void TstSettingsFile::refusedLinks()
{
    QFETCH(bool, sharedFolder);
    if (!sharedFolder && ::geteuid() != 0) QSKIP("only root can give a link to another user");
    QTemporaryDir base;
    QTemporaryDir own; // the user's private folder with the user's file
    const QString victim = own.filePath(QStringLiteral("mine"));
    writeFile(victim, "keep");
    QString folder = base.path();
    if (sharedFolder) folder = fixture::makeSharedFolder(base);
    QVERIFY(!folder.isEmpty());
    const QString link = QDir(folder).filePath(QStringLiteral("FB2400.in4"));
    if (sharedFolder) {
        QVERIFY(fixture::plantLink(victim, link));
    } else {
        QVERIFY(QFile::link(victim, link));
        QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, 65534), 0);
    }

    const std::optional<AppError> error = saveSettings(link, fixture::distinctSettings());
    QVERIFY(error);
    QCOMPARE(error->number, 70);
    QCOMPARE(readFile(victim), QByteArray("keep"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("FB2400.in4")});
}

// The name is made a link to another file while the save writes: the rename
// replaces the link, the other file is never written.
void TstSettingsFile::linkSwappedInDuringTheSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    const QString other = dir.filePath(QStringLiteral("other"));
    writeFile(path, "old");
    writeFile(other, "keep");
    const WriteBytes swapThenWrite = [&](QIODevice &file, QByteArrayView bytes) {
        QFile::remove(path);
        QFile::link(other, path);
        return file.write(bytes.data(), bytes.size()) == bytes.size();
    };
    QVERIFY(!saveSettings(path, fixture::distinctSettings(), swapThenWrite));
    QCOMPARE(readFile(other), QByteArray("keep"));
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(path), fixture::distinct().bytes());
}

// A save killed half-way leaves its temporary file; the next load removes
// those of this file older than a minute, and nothing else.
void TstSettingsFile::leftoversOfAKilledSave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    writeFile(path, fixture::distinct().bytes());
    const QStringList names{QStringLiteral(".FB2400.in4.0123abcd.tmp"), QStringLiteral(".FB2400.in4.89abcdef.tmp"),
                            QStringLiteral(".FB2400.in4.notours.tmp"), QStringLiteral(".FB2401.in4.0123abcd.tmp")};
    for (const QString &name : names) {
        writeFile(dir.filePath(name), "x");
        if (name == names[1]) continue; // written just now: a save may be running
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    }
    QVERIFY(loadSettings(path, Settings{}).plan.refused.empty());
    QCOMPARE(entriesOf(dir.path()), (QStringList{names[1], names[2], names[3], QStringLiteral("FB2400.in4")}));
}

// A file system out of inodes refuses the new file as a full disk does.
void TstSettingsFile::noInodeLeftIsDiskFull()
{
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::geteuid() != 0 || ::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m,nr_inodes=8") != 0)
        QSKIP("needs root and a file system of its own (tmpfs)");
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{mountPoint};
    const QString path = dir.filePath(QStringLiteral("FB2400.in4"));
    writeFile(path, "old");
    for (int i = 0; i < 16; ++i) QFile(dir.filePath(QStringLiteral("fill%1").arg(i))).open(QIODevice::WriteOnly);
    const std::optional<AppError> error = saveSettings(path, Settings{});
    QVERIFY(error);
    QCOMPARE(error->number, 61);
    QCOMPARE(readFile(path), QByteArray("old"));
}

QTEST_GUILESS_MAIN(TstSettingsFile)
#include "tst_settingsfile.moc"
