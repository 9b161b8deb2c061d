// The control interface's server on a real loopback socket: the token opens
// a connection, the limits hold, commands run in order per client, and the
// preferences keep their token to the owner.
#include "remote/RemotePrefs.h"
#include "remote/RemoteServer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>
#include <memory>
#include <sys/stat.h>

using namespace remote;

using namespace Qt::StringLiterals;
namespace {

// The first half of this token serves as the "token prefix" row, and its first eight characters
// are searched for in the refusal text.
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");

// A client that keeps every message it gets.
struct Client {
    QWebSocket socket;
    QList<QJsonObject> received;
    bool closed = false;
    // Only starts connecting, so that many clients can be created at once and then waited for with
    // waitOpen().
    explicit Client(quint16 port)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString &t) { received << QJsonDocument::fromJson(t.toUtf8()).object(); });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    }
    bool waitOpen() { return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000); }
    void send(const QByteArray &json) { socket.sendTextMessage(QString::fromUtf8(json)); }
    void send(const QJsonObject &o) { send(QJsonDocument(o).toJson(QJsonDocument::Compact)); }
};

// The route is sent as text so that digits such as those of "3007" stay as built; the id lets a
// test match the replies to the order of sending.
QJsonObject routeCmd(const QString &route, int id)
{
    return {{u"cmd"_s, u"route"_s}, {u"route"_s, route}, {u"id"_s, id}};
}

} // namespace

// Every test gets a fresh server in its own thread, so client and server advance only while the
// event loop runs. The execute callback records the routes in ran, which is how a test sees what
// was run and in what order.
class tst_RemoteServer : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<RemoteServer> server;
    QStringList ran; // the routes of the commands run, in order

    void startServer()
    {
        server = std::make_unique<RemoteServer>(kToken);
        QVERIFY(server->listen(0));
        // Can be set after listen(), since no client is served until the event loop runs. A
        // default Outcome stands for a command that was carried out.
        server->execute = [this](const Command &c) {
            ran << c.route;
            return RemoteServer::Outcome{};
        };
    }

private slots:
    // Runs before each test function and each data row, so no commands or clients are left over
    // from the previous one.
    void init()
    {
        ran.clear();
        startServer();
    }
    void cleanup() { server.reset(); }

    void listensOnLoopbackOnly()
    {
        QCOMPARE(server->address(), QHostAddress(QHostAddress::LocalHost));
        // Another address of this machine reaches nothing.
        for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
            // Loopback is meant to answer, and only IPv4 addresses are probed. On a machine with
            // no other IPv4 address the loop does nothing, and the address check above stands
            // alone.
            if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol) continue;
            QTcpSocket probe;
            probe.connectToHost(a, server->port());
            QVERIFY2(!probe.waitForConnected(2000), qPrintable(a.toString()));
        }
    }

    void withoutTheRightTokenNothingRuns_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::newRow("wrong token") << QByteArray(R"({"token":"ffffffffffffffffffffffffffffffff","cmd":"route","route":1})");
        QTest::newRow("no token") << QByteArray(R"({"cmd":"route","route":1})");
        QTest::newRow("not JSON") << QByteArray("hello");
        // The first 16 of the 32 characters: a token that is right as far as it goes must still be
        // refused.
        QTest::newRow("token prefix") << QByteArray(R"({"token":"0123456789abcdef","cmd":"route","route":1})");
    }
    void withoutTheRightTokenNothingRuns()
    {
        QFETCH(QByteArray, first);
        // Attached before the client connects, so that no refusal is missed.
        QSignalSpy refused(server.get(), &RemoteServer::refused);
        Client c(server->port());
        QVERIFY(c.waitOpen());
        c.send(first);
        c.send(routeCmd(u"2"_s, 2)); // after the refusal: never run
        QVERIFY(QTest::qWaitFor([&] { return c.closed; }, 5000));
        // Gives a command that slipped past the refusal time to run and show up in ran.
        QTest::qWait(50);
        QVERIFY(ran.isEmpty());
        // Two messages were sent but only one refusal is reported, because the first ends the
        // connection.
        QCOMPARE(refused.size(), 1);
        QVERIFY(!refused[0][0].toString().contains(kToken.left(8)));
        QCOMPARE(server->clientCount(), 0);
    }

    void commandsRunInOrderPerClient()
    {
        // Uses every place the server offers, with 100 commands from each client.
        constexpr int kClients = RemoteServer::kMaxClients, kEach = 100;
        std::vector<std::unique_ptr<Client>> clients;
        for (int k = 0; k < kClients; ++k) clients.push_back(std::make_unique<Client>(server->port()));
        for (auto &c : clients) QVERIFY(c->waitOpen());
        // Sent ahead of the commands on the same connection, so it is also read ahead of them.
        for (int k = 0; k < kClients; ++k) clients[size_t(k)]->send(QJsonObject{{u"token"_s, kToken}});
        // Takes the clients in turn, so their commands are mixed on the server. A route is the
        // client's number followed by three digits: client 3 with i = 7 sends "3007".
        for (int i = 0; i < kEach; ++i)
            for (int k = 0; k < kClients; ++k)
                clients[size_t(k)]->send(routeCmd(QStringLiteral("%1%2").arg(k + 1).arg(i, 3, 10, QChar(u'0')), i));
        QVERIFY(QTest::qWaitFor([&] { return ran.size() == kClients * kEach; }, 10000));
        for (int k = 0; k < kClients; ++k) {
            int expected = 0;
            // Picks one client's commands out of the common list and counts them up: "3007" must
            // be that client's eighth. Nothing is asserted about the order between clients. The
            // first digit has to identify the client, so this needs fewer than ten of them.
            for (const QString &r : ran)
                if (r.startsWith(QString::number(k + 1))) QCOMPARE(r.mid(1).toInt(), expected++);
            // Together with the count in the loop, this shows that none was lost or run twice.
            QCOMPARE(expected, kEach);
        }
        for (auto &c : clients) {
            // 101 messages: the reply to the token and one for each of the 100 commands. The
            // token's reply comes first, hence the i + 1 below.
            QVERIFY(QTest::qWaitFor([&] { return c->received.size() == kEach + 1; }, 5000));
            for (int i = 0; i < kEach; ++i) QCOMPARE(c->received[i + 1].value(u"id"_s).toInt(), i);
            QVERIFY(!c->closed);
        }
    }

    void limitsHold()
    {
        std::vector<std::unique_ptr<Client>> clients;
        for (int k = 0; k < RemoteServer::kMaxClients; ++k) clients.push_back(std::make_unique<Client>(server->port()));
        for (auto &c : clients) QVERIFY(c->waitOpen());
        // A client may see itself connected before the server has counted it, so the count is
        // waited for.
        QTRY_COMPARE(server->clientCount(), RemoteServer::kMaxClients);
        // One more than allowed: it is closed by the server, and the connections already there are
        // untouched.
        Client ninth(server->port());
        QVERIFY(QTest::qWaitFor([&] { return ninth.closed; }, 5000));
        QCOMPARE(server->clientCount(), RemoteServer::kMaxClients);

        // A message over 4 KB ends the connection before anything is read.
        Client &big = *clients[0];
        big.send(QJsonObject{{u"token"_s, kToken}});
        // The filler alone is as long as the limit, so the JSON around it takes the message over.
        big.send(QByteArray(R"({"cmd":"step","id":")") + QByteArray(kMaxMessageBytes, 'x') + "\"}");
        QVERIFY(QTest::qWaitFor([&] { return big.closed; }, 5000));
        // A step that got through would have added an empty route to the list, so this also
        // catches the oversized command.
        QVERIFY(ran.isEmpty());
    }

    void aFloodIsThrottledAndABusyProgramKeepsTheOrder()
    {
        // Captured by reference, so changing it later changes what the callback answers without
        // replacing it.
        bool busy = true;
        server->execute = [&](const Command &c) {
            // Busy leaves the command in the queue to be tried again, so it gets no reply yet.
            if (busy) return RemoteServer::Outcome{RemoteServer::Outcome::Busy, {}};
            ran << c.route;
            return RemoteServer::Outcome{};
        };
        Client c(server->port());
        QVERIFY(c.waitOpen());
        c.send(QJsonObject{{u"token"_s, kToken}});
        const int extra = 5;
        for (int i = 0; i < RemoteServer::kMaxQueued + extra; ++i) c.send(routeCmd(QString::number(i), i));
        // One reply to the token and one for each of the five commands beyond the full queue.
        // Those waiting in the queue stay unanswered.
        QVERIFY(QTest::qWaitFor([&] { return c.received.size() == 1 + extra; }, 5000));
        for (int i = 1; i <= extra; ++i) QCOMPARE(c.received[i].value(u"error"_s).toString(), QStringLiteral("throttled"));
        busy = false;
        // Nothing more is sent after busy is cleared; the server has to take up the waiting
        // commands by itself.
        QVERIFY(QTest::qWaitFor([&] { return ran.size() == RemoteServer::kMaxQueued; }, 5000));
        // The commands that ran are the first ones sent, in order, so the throttled five were the
        // last.
        for (int i = 0; i < ran.size(); ++i) QCOMPARE(ran[i].toInt(), i);
    }

    void eventsReachOnlyOpenedConnections()
    {
        Client opened(server->port()), waiting(server->port());
        QVERIFY(opened.waitOpen());
        QVERIFY(waiting.waitOpen());
        opened.send(QJsonObject{{u"token"_s, kToken}});
        // The token's reply shows that the connection is open before the event goes out.
        QVERIFY(QTest::qWaitFor([&] { return opened.received.size() == 1; }, 5000));
        server->sendEvent(sectionEvent(u"12"_s, 5, QStringLiteral("港")));
        QVERIFY(QTest::qWaitFor([&] { return opened.received.size() == 2; }, 5000));
        QCOMPARE(opened.received[1].value(u"event"_s).toString(), QStringLiteral("section"));
        // Leaves time for a wrongly sent event to reach the client without a token.
        QTest::qWait(50);
        QVERIFY(waiting.received.isEmpty());
    }

    void aClientThatDoesNotReadIsDisconnected()
    {
        // A bare socket that opens the connection and then reads nothing more.
        QTcpSocket raw;
        raw.connectToHost(QHostAddress::LocalHost, server->port());
        QVERIFY(raw.waitForConnected(5000));
        // The WebSocket handshake is written by hand because QWebSocket would go on reading by
        // itself, and this client must be able to stop.
        raw.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        QVERIFY(QTest::qWaitFor([&] { return raw.readAll().contains("\r\n\r\n"); }, 5000));
        // Qt now takes at most one byte from the system at a time, so the system's buffers fill up
        // and the server's output has nowhere to go.
        raw.setReadBufferSize(1);
        const QByteArray token = QJsonDocument(QJsonObject{{u"token"_s, kToken}}).toJson(QJsonDocument::Compact);
        QByteArray frame;
        frame += char(0x81);                  // one text frame
        // The top bit marks the frame as masked, which a client's frames must be. The other seven
        // hold the length directly up to 125; the token message is 44 bytes, giving 0xAC.
        frame += char(0x80 | token.size());   // masked, short
        frame += QByteArray(4, '\0');         // a mask of zeros leaves the payload as it is
        frame += token;
        raw.write(frame);
        QTRY_COMPARE(server->clientCount(), 1);
        // The count includes connections that have not sent their token, so it does not show that
        // the token was read. Without this pause the first events could pass the client by.
        QTest::qWait(100);
        // Each of the 1000 characters takes three bytes in UTF-8, so an event is about 3 KB and
        // the loop can offer some 60 MB before it gives up.
        const QByteArray big = sectionEvent(u"1"_s, 1, QString(1000, QChar(u'駅')));
        for (int i = 0; i < 20000 && server->clientCount() > 0; ++i) {
            server->sendEvent(big);
            // Queued output moves only in the event loop; running it now and then lets the server
            // write, and lets it notice and drop the client.
            if (i % 64 == 0) QCoreApplication::processEvents();
        }
        QTRY_COMPARE(server->clientCount(), 0);
    }

    void tokenMadeOnceOwnerOnly()
    {
        QTemporaryDir dir;
        // The folder "sub" does not exist yet, so ensureToken() has to create it along with the
        // file.
        const QString file = dir.filePath(u"sub/remote.ini"_s);
        QString error;
        const QString token = remoteprefs::ensureToken(file, &error);
        QVERIFY2(!token.isEmpty(), qPrintable(error));
        QCOMPARE(token.size(), 32);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others.
        QCOMPARE(st.st_mode & 0777, 0600u);
        // A second call returns the stored token, so clients that already know it keep working.
        QCOMPARE(remoteprefs::ensureToken(file, &error), token);
        const remoteprefs::Prefs p = remoteprefs::load(file);
        // Making a token does not switch the interface on.
        QCOMPARE(p.enabled, false);
        QCOMPARE(p.port, remoteprefs::kDefaultPort);
        QVERIFY(remoteprefs::randomToken() != remoteprefs::randomToken());
    }

    void aFifoForPreferencesNeverBlocks()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(u"remote.ini"_s);
        // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
        // does here, so a plain open would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(remoteprefs::load(fifo).enabled, false);
        QString error;
        // An empty token is the sign of failure, and the reason comes through error.
        QVERIFY(remoteprefs::ensureToken(fifo, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RemoteServer)
#include "tst_remoteserver.moc"
