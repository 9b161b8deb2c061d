// The start-up's work done ahead on other threads: the board's built-in
// picture read there must be the one the board would read itself, and the
// hand-over must neither lose a picture nor keep the board waiting for one
// nobody reads.
#include "UiFixture.h"
#include "app/PlatformPreload.h"
#include "app/SessionBusStart.h"
#include "app/StartWarmup.h"
#include "board/Form1.h"
#include "board/PanelPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#if LUMIKA_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// A session bus of the test's own where the system has the daemon, started
// before the warm-up as a desktop session's is there before the program.
struct OwnSessionBus {
    pid_t pid = 0;
    QByteArray address;
    OwnSessionBus()
    {
        FILE *out = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) return;
        char line[512] = {}, pidLine[32] = {};
        if (std::fgets(line, sizeof line, out) && std::fgets(pidLine, sizeof pidLine, out)) {
            address = QByteArray(line).trimmed();
            pid = pid_t(std::atoi(pidLine));
        }
        pclose(out);
        if (pid > 0) qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    ~OwnSessionBus()
    {
        if (pid > 0) ::kill(pid, SIGTERM);
    }
};

OwnSessionBus *ownBus = nullptr;

} // namespace

class TestStartWarmup : public QObject {
    Q_OBJECT

private slots:
    // main() has made the warm-up before the application, as the program
    // does, so the board below takes the picture read on the worker: the
    // shipped panel, not the grey of a damaged asset.
    void boardTakesThePictureReadAhead()
    {
        UiFixture ui;
        const QImage own = builtInPanelPicture();
        QCOMPARE(ui.board().picture().format(), QImage::Format_RGB32);
        QVERIFY(ui.board().picture() == own);
        QCOMPARE(own.size(), QSize(517, 240));
        QCOMPARE(own.pixel(3, 120), qRgb(0xD8, 0xD8, 0xD8));   // the frame
        QCOMPARE(own.pixel(10, 120), qRgb(0x08, 0x08, 0x08));  // the black face
        QCOMPARE(own.pixel(50, 120), qRgb(0x5A, 0x5A, 0x5A));  // the stop-name strip
        QCOMPARE(own.pixel(150, 70), qRgb(0x10, 0x10, 0x10));  // a ticket-number box
    }

    // The board waits for a promised picture that comes late, takes it once,
    // and reads its own again when nothing more is promised.
    void aPromisedPictureIsWaitedForAndTakenOnce()
    {
        promisePanelPicture();
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            deliverPanelPicture();
        });
        const QImage ahead = makePanelPicture();
        late.join();
        const QImage own = builtInPanelPicture();
        QVERIFY(ahead == own);
        QVERIFY(makePanelPicture() == own);
    }

    // The board is made while its picture is still on the way and takes it
    // when it is shown: the start-up builds the windows meanwhile.
    void theBoardTakesThePictureWhenShown()
    {
        promisePanelPicture();
        const settings::Settings settings;
        QElapsedTimer made;
        made.start();
        Form1 board(settings);
        board.InitDisplayDefaults();
        QVERIFY(made.elapsed() < 1000); // a wait would last the two seconds of the promise
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            deliverPanelPicture();
        });
        board.show();
        late.join();
        QVERIFY(board.picture() == builtInPanelPicture());
        QVERIFY(board.grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(20, 120) ==
                builtInPanelPicture().pixel(20, 120));
    }

    // A worker held up does not hold up the board: past the wait the board
    // reads its own, and the picture delivered after is let go.
    void aPictureNeverDeliveredDoesNotHoldTheBoard()
    {
        promisePanelPicture();
        QElapsedTimer waited;
        waited.start();
        const QImage own = makePanelPicture();
        QVERIFY(waited.elapsed() < 10000);
        QVERIFY(own == builtInPanelPicture());
        deliverPanelPicture();
        promisePanelPicture();
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            deliverPanelPicture();
        });
        QVERIFY(makePanelPicture() == own);
        late.join();
    }

    // The connection the warm-up made before the application existed is the
    // one Qt hands out, and it works: the bus knows it.
    void theSessionBusIsConnectedAhead()
    {
#if LUMIKA_HAVE_QTDBUS
        if (!ownBus || ownBus->pid <= 0) QSKIP("no dbus-daemon on this system");
        QDBusConnection probe = QDBusConnection::connectToBus(QString::fromUtf8(ownBus->address), QStringLiteral("probe"));
        QVERIFY(probe.isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        const QStringList names = probe.interface()->registeredServiceNames().value();
        QVERIFY2(names.contains(QDBusConnection::sessionBus().baseService()), qPrintable(names.join(u' ')));
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
#else
        QSKIP("built without Qt's D-Bus module");
#endif
    }

    // The bus is connected ahead unless the environment refuses every bus:
    // that connection would fail at once.
    void busConnectedAheadUnlessRefused()
    {
        const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", sessionbus::kNoBusAddress);
        QVERIFY(sessionbus::refusedByEnvironment());
        {
            StartWarmup refused;
            QVERIFY(!refused.connectsBusAhead());
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        QVERIFY(!sessionbus::refusedByEnvironment());
#if LUMIKA_HAVE_QTDBUS
        {
            StartWarmup reachable;
            QVERIFY(reachable.connectsBusAhead());
        }
#endif
        if (before.isNull()) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else qputenv("DBUS_SESSION_BUS_ADDRESS", before);
    }

    // The start of a bus is skipped only where it could find no bus and
    // start none: any way to one leaves the library to take it.
    void busStartSkippedOnlyWhereItMustFail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("runtimeDir");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("skipped");
        const QStringList none;
        QTest::newRow("nothing to reach or start") << "" << "/run/user/1000" << ":0" << "/usr/local/bin:/usr/bin" << none << true;
        QTest::newRow("address given") << "unix:path=/tmp/bus" << "" << ":0" << "/usr/bin" << none << false;
        QTest::newRow("user bus running") << "" << "/run/user/1000" << ":0" << "/usr/bin" << QStringList{QStringLiteral("/run/user/1000/bus")} << false;
        QTest::newRow("no display: refused anyway") << "" << "" << "" << "/usr/bin" << none << false;
        QTest::newRow("dbus-launch installed") << "" << "" << ":0" << "/opt/bin" << QStringList{QStringLiteral("/usr/bin/dbus-launch")} << false;
        QTest::newRow("dbus-launch along PATH") << "" << "" << ":0" << "/opt/bin:/home/u/bin" << QStringList{QStringLiteral("/home/u/bin/dbus-launch")} << false;
        QTest::newRow("dbus-launch in the current folder") << "" << "" << ":0" << "/opt/bin::/usr/games" << QStringList{QStringLiteral("./dbus-launch")} << false;
        QTest::newRow("no PATH: the default search") << "" << "" << ":0" << "" << QStringList{QStringLiteral("/bin/dbus-launch")} << false;
    }
    void busStartSkippedOnlyWhereItMustFail()
    {
        QFETCH(QString, address);
        QFETCH(QString, runtimeDir);
        QFETCH(QString, display);
        QFETCH(QString, path);
        QFETCH(QStringList, files);
        QFETCH(bool, skipped);
        const auto there = [&files](const std::string &file) { return files.contains(QString::fromStdString(file)); };
        const sessionbus::Environment env{address.toStdString(), runtimeDir.toStdString(), display.toStdString(),
                                          path.toStdString()};
        QCOMPARE(sessionbus::startCannotSucceed(env, there, there), skipped);
    }

    // The display's libraries are loaded ahead only where QApplication is
    // sure to take the X11 platform; loading the wrong ones would only cost.
    void displayLibrariesAheadOnlyForCertainX11_data()
    {
        QTest::addColumn<bool>("argument");
        QTest::addColumn<QString>("qpa");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("im");
        QTest::addColumn<bool>("pluginPath");
        QTest::addColumn<QStringList>("files");
        const QString xcb = QStringLiteral("/p/platforms/libqxcb.so");
        const QString compose = QStringLiteral("/p/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
        const QString cursor = QStringLiteral("libXcursor.so.1");
        QTest::newRow("X11 desktop") << false << "" << "x11" << "" << false << QStringList{xcb, compose, cursor};
        QTest::newRow("no session type") << false << "" << "" << "" << false << QStringList{xcb, compose, cursor};
        QTest::newRow("xcb asked for in Wayland") << false << "xcb" << "wayland" << "" << false << QStringList{xcb, compose, cursor};
        QTest::newRow("compose asked for") << false << "xcb" << "" << "compose" << false << QStringList{xcb, compose, cursor};
        QTest::newRow("another input method") << false << "" << "x11" << "ibus" << false << QStringList{xcb, cursor};
        QTest::newRow("Wayland session") << false << "" << "wayland" << "" << false << QStringList{};
        QTest::newRow("offscreen") << false << "offscreen" << "x11" << "" << false << QStringList{};
        QTest::newRow("xcb with options") << false << "xcb:nograb" << "x11" << "" << false << QStringList{};
        QTest::newRow("a list of platforms") << false << "wayland;xcb" << "" << "" << false << QStringList{};
        QTest::newRow("-platform given") << true << "" << "x11" << "" << false << QStringList{};
        QTest::newRow("plug-ins from elsewhere") << false << "" << "x11" << "" << true << QStringList{};
    }
    void displayLibrariesAheadOnlyForCertainX11()
    {
        QFETCH(bool, argument);
        QFETCH(QString, qpa);
        QFETCH(QString, session);
        QFETCH(QString, im);
        QFETCH(bool, pluginPath);
        QFETCH(QStringList, files);
        platformpreload::Environment env;
        env.platformArgument = argument;
        env.qpaPlatform = qpa.toStdString();
        env.sessionType = session.toStdString();
        env.inputMethod = im.toStdString();
        env.pluginPathSet = pluginPath;
        QStringList got;
        for (const std::string &file : platformpreload::librariesAhead(env, "/p")) got << QString::fromStdString(file);
        QCOMPARE(got, files);
        QVERIFY(platformpreload::librariesAhead(env, "").empty());
    }
};

int main(int argc, char **argv)
{
    OwnSessionBus bus;
    ownBus = &bus;
    // A warm-up the application never reaches ends with nothing waiting; a
    // library that does not load is left to the application.
    { StartWarmup unused({"/nonexistent/platforms/libqxcb.so", "libnonexistent.so.1"}); }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto warmup = std::make_unique<StartWarmup>();
    QApplication app(argc, argv);
    warmup->applicationReady();
    // Its work done (the picture waits for the board), the worker is let go:
    // no thread may read the environment while the tests change it.
    warmup.reset();
    TestStartWarmup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startwarmup.moc"
