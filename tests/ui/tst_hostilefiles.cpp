// Fare files made to hurt: a name as long as the format allows, and paths
// that name a FIFO, a socket or a device. The route set answers at once and
// the board stays usable.
#include "UiFixture.h"

#include "platform/AppError.h"

#include <QElapsedTimer>
#include <atomic>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Should the route set ever open the FIFO and wait for a writer, this writer
// comes along after a while so that the test fails instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(const QByteArray &path)
        : thread_([this, path] {
              for (int i = 0; i < 60 && !done_; ++i) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
                  if (i < 30) continue;
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) { ::close(fd); return; }
              }
          })
    {
    }
    ~FifoRescue()
    {
        done_ = true;
        thread_.join();
    }
private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void longestNameAnswersAfterTheLampTest();
    void nonFilesAnswerAtOnce_data();
    void nonFilesAnswerAtOnce();
};

// A first section whose name is 65,535 bytes: the set returns and the board
// takes the next step within a second of the lamp test.
void TestHostileFiles::longestNameAnswersAfterTheLampTest()
{
    UiFixture ui;
    std::vector<hy3::Record> recs = UiFixture::route(2);
    recs[0].name = QStringLiteral("亜").repeated(32767) + u'A';
    ui.writeRoute(4, recs);
    QElapsedTimer sinceLampTest;
    ui.ctx.setFreeze([&](int) { sinceLampTest.start(); });

    ui.setRoute(QStringLiteral("4"));
    QVERIFY(sinceLampTest.isValid());
    QVERIFY(ui.messages.isEmpty());
    ChimeiCtl_B &chimei = ui.stopNameColumn();
    QCOMPARE(chimei.chimei(), recs[0].name);
    QCOMPARE(chimei.displayState(), ChimeiCtl_B::DisplayState::Scrolling);
    QCOMPARE(chimei.canvasHeight(), 32 * 32767);
    QVERIFY(qint64(chimei.canvasImage().sizeInBytes()) <= 1024 * 1024);
    QVERIFY(!ui.board().grab().isNull());
    ui.step(1);
    QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
    QCOMPARE(ui.fare(2), QStringLiteral("202"));
    QVERIFY2(sinceLampTest.elapsed() < 1000, qPrintable(QString::number(sinceLampTest.elapsed())));
}

void TestHostileFiles::nonFilesAnswerAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << QStringLiteral("fifo");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
}

// Each is refused with "パス名が無効です。" (error 75), and the route before
// stays as it was.
void TestHostileFiles::nonFilesAnswerAtOnce()
{
    QFETCH(QString, kind);
    UiFixture ui;
    ui.writeRoute(1, UiFixture::route(5));
    ui.setRoute(QStringLiteral("1"));
    ui.step(1);
    const QByteArray path = QFile::encodeName(ui.dir.filePath(QStringLiteral("9.hy3")));
    int sock = -1;
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else if (kind == u"socket") {
        sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof addr.sun_path);
        std::copy(path.begin(), path.end(), addr.sun_path);
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(sock, 1), 0);
    } else {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QString::fromLocal8Bit(path)));
    }
    const int freezes = ui.freezes;

    QElapsedTimer answered;
    answered.start();
    {
        const FifoRescue rescue(path);
        ui.setRoute(QStringLiteral("9"));
    }
    const qint64 ms = answered.elapsed();
    if (sock >= 0) ::close(sock);
    QCOMPARE(ui.messages, QStringList{AppError::pathFileAccess().description});
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    QCOMPARE(ui.freezes, freezes);
    QCOMPARE(ui.ctx.route().RecordCount, 5);
    QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
    ui.step(1);
    QCOMPARE(ui.chimei(), QStringLiteral("停留所3"));
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
