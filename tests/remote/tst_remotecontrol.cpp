// Another program working the real windows through the control interface:
// its commands press the console's keys, the board reports each section.
#include "UiFixture.h"
#include "app/RemoteControl.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QWebSocket>

using namespace Qt::StringLiterals;
namespace {

// The server is started with this token, and a client has to send the same one before its commands
// count.
const QString kToken = QStringLiteral("feedfacefeedfacefeedfacefeedface");

// Lives at file level because a Qt message handler is a plain function pointer and cannot capture
// a test's local list.
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text) { logged << text; }

// A client in the same thread as the server. Its waits run the event loop, which lets both ends
// make progress; a blocking wait would stop the server too.
struct Remote {
    QWebSocket socket;
    QList<QJsonObject> received;
    bool closed = false;
    explicit Remote(quint16 port)
    {
        // The handlers capture this, so a Remote must stay where it was built. Text that is not a
        // JSON object is kept as an empty object.
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString &t) { received << QJsonDocument::fromJson(t.toUtf8()).object(); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        // The wait that follows ignores its result. If the connection fails, the next command()
        // gets no reply and the test's comparison fails there.
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        (void)QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
    // Sends a command and waits for its reply (events on the way are kept).
    QJsonObject command(QJsonObject o)
    {
        // Shared by all Remote objects and counted from 1. Events carry no id and read as 0, so
        // they can never be taken for a reply.
        static int id = 0;
        o.insert(u"id"_s, ++id);
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)));
        // Stays empty when no reply comes within five seconds. The caller then reads ok as false
        // and error as an empty string, so its check fails instead of hanging.
        QJsonObject reply;
        (void)QTest::qWaitFor([&] {
            for (const QJsonObject &r : received)
                if (r.value(u"id"_s).toInt() == id) reply = r;
            return !reply.isEmpty();
        }, 5000);
        return reply;
    }
    // Looks only at what has already arrived and does not wait, so call it after a command() whose
    // reply follows the events of interest.
    QStringList stopsReported() const
    {
        QStringList stops;
        for (const QJsonObject &r : received)
            if (r.value(u"event"_s) == QLatin1String("section")) stops << r.value(u"stop"_s).toString();
        return stops;
    }
};

} // namespace

// Each test builds its own UiFixture and RemoteControl, so routes, settings and messages do not
// carry over from one test to the next.
class tst_RemoteControl : public QObject {
    Q_OBJECT
private slots:
    // One long session whose steps build on each other: the route set early on, the late-night
    // fare and the cleared board all carry over to later checks, so the order of the commands
    // matters.
    void commandsPressTheConsoleKeys()
    {
        UiFixture ui;
        ui.writeRoute(12, UiFixture::route(4));
        RemoteControl control(ui.ctx);
        QString error;
        // Port 0 lets the system pick a free port, which is read back from the server for the
        // client.
        QVERIFY2(control.listen(0, kToken, &error), qPrintable(error));
        Remote r(control.server()->port());
        // The token goes first and alone. It opens the connection, so the commands after it need
        // not repeat it.
        QCOMPARE(r.command({{u"token"_s, kToken}}).value(u"ok"_s).toBool(), true);

        // As on the console, no step before a route is set.
        QCOMPARE(r.command({{u"cmd"_s, u"step"_s}}).value(u"error"_s).toString(), QStringLiteral("not possible now"));
        QCOMPARE(r.command({{u"cmd"_s, u"route"_s}, {u"route"_s, 12}}).value(u"ok"_s).toBool(), true);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        QCOMPARE(r.command({{u"cmd"_s, u"step"_s}}).value(u"ok"_s).toBool(), true);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
        QCOMPARE(ui.fare(1), QStringLiteral("201"));
        QCOMPARE(r.command({{u"cmd"_s, u"back"_s}}).value(u"ok"_s).toBool(), true);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        // Three events for three changes of section: setting the route, the step and the step
        // back. The refused step before the route reported nothing.
        QCOMPARE(r.stopsReported(), (QStringList{u"停留所1"_s, u"停留所2"_s, u"停留所1"_s}));

        // Switched on while a stop is showing; its effect on the fare is checked further down,
        // once the board is shown again.
        QVERIFY(r.command({{u"cmd"_s, u"lateNight"_s}, {u"on"_s, true}}).value(u"ok"_s).toBool());
        QCOMPARE(ui.ctx.settings().console.lateNightFare, true);
        QVERIFY(r.command({{u"cmd"_s, u"clear"_s}, {u"on"_s, true}}).value(u"ok"_s).toBool());
        QCOMPARE(ui.chimei(), QString());
        QVERIFY(r.command({{u"cmd"_s, u"clear"_s}, {u"on"_s, true}}).value(u"ok"_s).toBool()); // already cleared: stays
        // A cleared board refuses a step just as a missing route does, so the section cannot move
        // on unseen.
        QCOMPARE(r.command({{u"cmd"_s, u"step"_s}}).value(u"error"_s).toString(), QStringLiteral("not possible now"));
        // Uncovering the board brings back the same stop as before, which shows that clearing kept
        // the route and the section.
        QVERIFY(r.command({{u"cmd"_s, u"clear"_s}, {u"on"_s, false}}).value(u"ok"_s).toBool());
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        QCOMPARE(ui.fare(1), QStringLiteral("202")); // the late-night fare, doubled

        QVERIFY(r.command({{u"cmd"_s, u"zoom"_s}, {u"percent"_s, 100}}).value(u"ok"_s).toBool());
        // A percentage that is a number but not among the offered ones gets its own error, not the
        // general "not possible now".
        QCOMPARE(r.command({{u"cmd"_s, u"zoom"_s}, {u"percent"_s, 123}}).value(u"error"_s).toString(), QStringLiteral("zoom not offered"));
        // The stop request, there only with its option on, lights the lamp.
        QCOMPARE(r.command({{u"cmd"_s, u"stopRequest"_s}}).value(u"error"_s).toString(), QStringLiteral("not possible now"));
        // The refused request must not have lit the lamp, or the check after the accepted one
        // would prove nothing.
        QVERIFY(!ui.board().stopRequestLit());
        ui.ctx.setStopRequestShown(true);
        QVERIFY(r.command({{u"cmd"_s, u"stopRequest"_s}}).value(u"ok"_s).toBool());
        QVERIFY(ui.board().stopRequestLit());
        // No script, no speech: the broadcast's keys are off.
        QCOMPARE(r.command({{u"cmd"_s, u"broadcast"_s}, {u"action"_s, u"next"_s}}).value(u"error"_s).toString(),
                 QStringLiteral("not possible now"));
    }

    // The wrong token and a route command come in one message: the connection must close, the
    // route must stay unset, and neither token may appear in the log.
    void aWrongTokenIsLoggedWithoutIt()
    {
        UiFixture ui;
        RemoteControl control(ui.ctx);
        QVERIFY(control.listen(0, kToken, nullptr));
        // The list is shared by the whole file, so lines from an earlier use have to go first.
        logged.clear();
        const QtMessageHandler before = qInstallMessageHandler(keepLog);
        Remote r(control.server()->port());
        const QString wrong = QStringLiteral("deadbeefdeadbeefdeadbeefdeadbeef");
        r.socket.sendTextMessage(QStringLiteral(R"({"token":"%1","cmd":"route","route":1})").arg(wrong));
        (void)QTest::qWaitFor([&] { return r.closed; }, 5000);
        // Put back before the first check, because a failing QVERIFY returns at once and would
        // leave keepLog installed for the tests that follow.
        qInstallMessageHandler(before);
        QVERIFY(r.closed);
        QVERIFY(ui.ctx.route().RouteNo.isEmpty());
        // The refusal has to be logged at all; with an empty list the loop below would check
        // nothing and pass.
        QVERIFY(!logged.isEmpty());
        for (const QString &line : logged) {
            QVERIFY(!line.contains(wrong));
            QVERIFY(!line.contains(kToken));
        }
    }

    // The server's module missing, not loading or of another version: the
    // interface does not start, and the message box says why.
    void aModuleThatDoesNotLoadIsTold_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("brokenFile"); // written as the module's file first
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"lumika_no_such_module"_s << QByteArray() << u"が見つかりません"_s;
        QTest::newRow("not a library") << u"lumika_broken_for_test"_s << QByteArray("not a library\n")
                                       << u"を読み込めません"_s;
        QTest::newRow("another version") << u"lumika_audio"_s << QByteArray() << u"版が合いません"_s;
    }
    void aModuleThatDoesNotLoadIsTold()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, brokenFile);
        QFETCH(QString, reason);
        // The module's file is looked for beside the test executable, for example
        // liblumika_broken_for_test.so.
        const QString file = QCoreApplication::applicationDirPath() + u"/lib"_s + module + u".so"_s;
        // Set up before the file is written, so it is removed even when a check returns early. The
        // test on brokenFile keeps the real library of the "another version" row from being
        // deleted.
        const auto removeFile = qScopeGuard([&] {
            if (!brokenFile.isEmpty()) QFile::remove(file);
        });
        if (!brokenFile.isEmpty()) {
            QFile f(file);
            // The file is closed at the end of this block, so its content is on disk before
            // start() tries to load it.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(brokenFile) == brokenFile.size());
        }
        UiFixture ui;
        RemoteControl control(ui.ctx);
        // Must be set before start(), which loads the module by this name.
        control.serverModule = module;
        // The arguments ask for a valid port, so a bad port cannot be what makes start() fail; the
        // module is the cause.
        QVERIFY(!control.start({u"FB2400"_s, u"--listen"_s, u"52400"_s}, ui.dir.filePath(u"remote.ini"_s)));
        QVERIFY(!control.server());
        QCOMPARE(ui.messages.size(), 1);
        QVERIFY2(ui.messages[0].startsWith(u"リモート操作を開始できません。\n"_s), qPrintable(ui.messages[0]));
        QVERIFY2(ui.messages[0].contains(reason) && ui.messages[0].contains(module), qPrintable(ui.messages[0]));
    }

    void listenPort_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("port"); // 0: off
        QTest::addColumn<bool>("error");
        QTest::newRow("off by default") << QStringList{u"FB2400"_s} << false << 0 << false;
        // With no argument the port comes from the preferences, here the default 52400 of a fresh
        // Prefs.
        QTest::newRow("preferences on") << QStringList{u"FB2400"_s} << true << 52400 << false;
        QTest::newRow("--listen") << QStringList{u"FB2400"_s, u"--listen"_s, u"9000"_s} << false << 9000 << false;
        // The command line wins over the preferences: 9001 is used although they are on with
        // 52400.
        QTest::newRow("--listen=") << QStringList{u"FB2400"_s, u"--listen=9001"_s} << true << 9001 << false;
        QTest::newRow("no number") << QStringList{u"FB2400"_s, u"--listen"_s} << false << 0 << true;
        // 70000 is above 65535, the highest port. The preferences are on in this row, yet a bad
        // argument gives an error and no fallback to their port.
        QTest::newRow("out of range") << QStringList{u"FB2400"_s, u"--listen"_s, u"70000"_s} << true << 0 << true;
    }
    void listenPort()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, enabled);
        QFETCH(int, port);
        QFETCH(bool, error);
        remoteprefs::Prefs prefs;
        prefs.enabled = enabled;
        QString why;
        const auto got = RemoteControl::listenPort(args, prefs, &why);
        // No port is folded into 0, so "off" and "error" look alike here; whether why was filled
        // in tells them apart.
        QCOMPARE(got ? int(*got) : 0, port);
        QCOMPARE(!why.isEmpty(), error);
    }
};

// The tests open real windows, so they need the full application object and not just the core one.
QTEST_MAIN(tst_RemoteControl)
#include "tst_remotecontrol.moc"
