// Reading the files we are pointed at: only regular files are read, nothing
// we are given can make the read wait, and the three failures stay apart.
#include "platform/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using platform::FileReadStatus;

// Fills a temporary folder once with files, links, a FIFO and a socket, then has readRegularFile
// read them and compares status, bytes, reason and truncation with the expected rows. The tests
// share that folder, so initTestCase has to succeed first. One further test makes a file without
// read permission for itself.
class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { ::close(socketFd); }
    void whatIsRead_data();
    void whatIsRead();
    void readsAtMostTheCap_data();
    void readsAtMostTheCap();
    void unreadableFile();

private:
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    // Stays -1 if the set-up stops before the socket is made; close then merely fails in
    // cleanupTestCase.
    int socketFd = -1;
};

void TestRegularFile::initTestCase()
{
    QVERIFY(dir.isValid());
    QFile f(path("route.hy3"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the second byte is NUL, where a plain C string would end: 2
    // bytes and the 5 letters of "route" make 7.
    f.write(QByteArray("\x02\x00route", 7));
    f.close();
    // Opening for writing creates the file, and the temporary QFile closes it at once, leaving it
    // empty.
    QFile(path("empty.hy3")).open(QIODevice::WriteOnly);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.hy3")));
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.hy3")).constData(), 0600), 0);
    // /dev/zero never comes to an end, so a reader that followed the link without looking at the
    // file's kind would get bytes up to its cap and report success.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.hy3")));
    QVERIFY(QFile::link(path("fifo.hy3"), path("to-fifo.hy3")));
    QVERIFY(QFile::link(path("route.hy3"), path("to-route.hy3")));
    // The target is never created, so this link stays dangling.
    QVERIFY(QFile::link(path("gone.hy3"), path("dangling.hy3")));
    // A bound Unix socket leaves a socket file behind.
    socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(socketFd >= 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray sock = QFile::encodeName(path("socket.hy3"));
    // Strictly less, so that one of the zero bytes from addr{} is left to end the path after the
    // copy. A long temporary folder name fails here instead of running over sun_path.
    QVERIFY(size_t(sock.size()) < sizeof addr.sun_path);
    std::copy(sock.begin(), sock.end(), addr.sun_path);
    QCOMPARE(::bind(socketFd, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
}

void TestRegularFile::whatIsRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const int ok = int(FileReadStatus::Ok), missing = int(FileReadStatus::NotFound), unusable = int(FileReadStatus::NotUsable);
    QTest::newRow("regular") << path("route.hy3") << ok << QByteArray("\x02\x00route", 7) << QString();
    QTest::newRow("empty") << path("empty.hy3") << ok << QByteArray() << QString();
    QTest::newRow("link to a regular file") << path("to-route.hy3") << ok << QByteArray("\x02\x00route", 7) << QString();
    QTest::newRow("missing") << path("absent.hy3") << missing << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("dangling link") << path("dangling.hy3") << missing << QByteArray() << QStringLiteral("no such file");
    // A path that goes through a regular file counts as missing, like an absent file, but with a
    // reason of its own.
    QTest::newRow("under a file") << path("route.hy3") + QStringLiteral("/x") << missing << QByteArray()
                                  << QStringLiteral("a folder on the way is a file");
    QTest::newRow("empty path") << QString() << missing << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("folder") << path("folder.hy3") << unusable << QByteArray() << QStringLiteral("a folder, not a file");
    QTest::newRow("FIFO") << path("fifo.hy3") << unusable << QByteArray() << QStringLiteral("a FIFO, not a file");
    QTest::newRow("link to a FIFO") << path("to-fifo.hy3") << unusable << QByteArray() << QStringLiteral("a FIFO, not a file");
    QTest::newRow("socket") << path("socket.hy3") << unusable << QByteArray() << QStringLiteral("a socket, not a file");
    QTest::newRow("link to /dev/zero") << path("zero.hy3") << unusable << QByteArray() << QStringLiteral("a device, not a file");
    // A regular file whose reading fails: nothing is mapped at address 0.
    QTest::newRow("read error") << QStringLiteral("/proc/self/mem") << int(FileReadStatus::ReadError) << QByteArray()
                                << QStringLiteral("input/output error");
}

// A FIFO with no writer would block an ordinary open for good: these rows
// return at once (the test's timeout would catch a wait).
void TestRegularFile::whatIsRead()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    // The cap of 1024 is far above the 7 bytes of the longest good row, so truncated must be false
    // throughout.
    const platform::FileRead r = platform::readRegularFile(file, 1024);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.ok(), status == int(FileReadStatus::Ok));
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(r.reason, reason);
    QVERIFY(!r.truncated);
}

void TestRegularFile::readsAtMostTheCap_data()
{
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("truncated");
    QTest::newRow("below") << qint64(4) << QByteArray("\x02\x00ro", 4) << true;
    // The cap equals the file's length: the reader has to tell "full" from "more to come" and may
    // not report a cut just because the cap was reached.
    QTest::newRow("exact") << qint64(7) << QByteArray("\x02\x00route", 7) << false;
    QTest::newRow("above") << qint64(1 << 20) << QByteArray("\x02\x00route", 7) << false;
    // Nothing may be read, yet the file has content, so the read is good, empty and truncated at
    // once.
    QTest::newRow("zero") << qint64(0) << QByteArray() << true;
    QTest::newRow("negative is zero") << qint64(-5) << QByteArray() << true;
}

void TestRegularFile::readsAtMostTheCap()
{
    QFETCH(qint64, cap);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, truncated);
    const platform::FileRead r = platform::readRegularFile(path("route.hy3"), cap);
    QVERIFY(r.ok());
    QCOMPARE(r.bytes, bytes);
    QCOMPARE(r.truncated, truncated);
}

void TestRegularFile::unreadableFile()
{
    // Permission bits do not stop root, so the refusal could not be seen.
    if (::geteuid() == 0) QSKIP("root reads any file");
    QFile f(path("locked.hy3"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Only writing is left to the owner. The file exists but cannot be opened for reading, which
    // must come out as NotUsable, neither missing nor a read error.
    QVERIFY(f.setPermissions(QFileDevice::WriteOwner));
    const platform::FileRead r = platform::readRegularFile(f.fileName(), 1024);
    QCOMPARE(r.status, FileReadStatus::NotUsable);
    QCOMPARE(r.reason, QStringLiteral("permission denied"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
