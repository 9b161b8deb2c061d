#pragma once
// The control interface's server: a WebSocket server on the loopback address
// only. A connection is opened by the token in its first message (a wrong or
// missing one closes it); at most kMaxClients at once, messages of at most
// kMaxMessageBytes. Commands are queued per client and run in order from the
// event loop, a few per turn taken in turn from each client, so that a
// client that floods waits for its own commands and the user interface never
// waits for it; a client whose queue is full is answered "throttled", and
// one that does not read what it is sent is disconnected.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "remote/ControlServer.h"
#include "remote/RemoteProtocol.h"

class QWebSocket;
class QWebSocketServer;

namespace remote {

class RemoteServer : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 8;
    static constexpr int kMaxQueued = 256; // commands waiting per client
    static constexpr int kPerTurn = 16;    // commands run per event-loop turn
    static constexpr int kBusyRetryMs = 50;
    // A client with this much of its answers and events unsent is not
    // reading them: its connection is ended.
    static constexpr qint64 kMaxUnsentBytes = 1024 * 1024;

    explicit RemoteServer(const QString &token, QObject *parent = nullptr);
    ~RemoteServer() override;

    // Listens on 127.0.0.1 at port (0: a free one). False with errorString().
    bool listen(quint16 port);
    quint16 port() const;
    QHostAddress address() const;
    QString errorString() const;
    int clientCount() const { return int(clients_.size()); }

    // What a command does (see remote::Outcome).
    using Outcome = remote::Outcome;
    std::function<Outcome(const Command &)> execute;

    // Sends an event to every client that gave the token.
    void sendEvent(const QByteArray &json);

signals:
    // A connection was refused or closed for its token (never says the token).
    void refused(const QString &why);

private:
    struct Pending {
        Command command;
        QJsonValue id;
    };
    struct Client {
        QWebSocket *socket = nullptr;
        bool open = false; // gave the token
        std::deque<Pending> queue;
    };

    void onNewConnection();
    void onMessage(QWebSocket *socket, const QString &text);
    void onDisconnected(QWebSocket *socket);
    Client *find(QWebSocket *socket);
    void refuse(Client &client, const QString &why);
    void send(QWebSocket *socket, const QByteArray &json);
    void schedule(int ms);
    void runQueued();

    QString token_;
    std::unique_ptr<QWebSocketServer> server_;
    std::vector<std::unique_ptr<Client>> clients_;
    QTimer turn_;
    std::size_t next_ = 0;  // the client whose command runs first next turn
    bool running_ = false;  // a command is running (it may spin the event loop)
};

} // namespace remote
