/*
 * Turns WebSocket traffic into calls of execute and sends back the replies. onNewConnection fills
 * clients_, onMessage checks the token and queues the parsed command, schedule arms the single
 * timer, and runQueued takes commands out, runs them and answers through send. A command may spin
 * the event loop, so clients can come, go or send more while runQueued is in the middle of its
 * work; running_ keeps turns from nesting, and the client is looked up again after each command.
 * While the server lives, an entry leaves clients_ only in onDisconnected.
 */
#include "remote/RemoteServer.h"

#include <QPointer>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

namespace remote {

RemoteServer::RemoteServer(const QString &token, QObject *parent)
    : QObject(parent), token_(token),
      server_(std::make_unique<QWebSocketServer>(QStringLiteral("lumika"), QWebSocketServer::NonSecureMode))
{
    server_->setMaxPendingConnections(kMaxClients);
    connect(server_.get(), &QWebSocketServer::newConnection, this, &RemoteServer::onNewConnection);
    // Single shot: each start gives one runQueued, which has to schedule the next turn itself
    // while commands remain.
    turn_.setSingleShot(true);
    connect(&turn_, &QTimer::timeout, this, &RemoteServer::runQueued);
}

RemoteServer::~RemoteServer()
{
    // Disconnected from this first, because abort() emits disconnected and onDisconnected would
    // erase from clients_ during this loop.
    for (auto &c : clients_) {
        c->socket->disconnect(this);
        c->socket->abort();
        delete c->socket;
    }
}

bool RemoteServer::listen(quint16 port) { return server_->listen(QHostAddress::LocalHost, port); }

quint16 RemoteServer::port() const { return server_->serverPort(); }

QHostAddress RemoteServer::address() const { return server_->serverAddress(); }

QString RemoteServer::errorString() const { return server_->errorString(); }

// Null once onDisconnected has erased the client. The result stays valid while clients_ grows, as
// the vector holds pointers, but not past a return to the event loop.
RemoteServer::Client *RemoteServer::find(QWebSocket *socket)
{
    for (auto &c : clients_)
        if (c->socket == socket) return c.get();
    return nullptr;
}

void RemoteServer::onNewConnection()
{
    while (QWebSocket *socket = server_->nextPendingConnection()) {
        // Bound to loopback, but a connection from anywhere else is never served.
        if (!socket->peerAddress().isLoopback() || int(clients_.size()) >= kMaxClients) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated,
                          int(clients_.size()) >= kMaxClients ? QStringLiteral("too many clients") : QString());
            socket->deleteLater();
            continue;
        }
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        // The entry is in clients_ before the signals are connected, so the handlers can find it
        // by socket.
        auto client = std::make_unique<Client>();
        client->socket = socket;
        clients_.push_back(std::move(client));
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &text) { onMessage(socket, text); });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray &) {
            if (Client *c = find(socket)) {
                if (!c->open) refuse(*c, QStringLiteral("no token"));
                else send(socket, errorReply(QStringLiteral("text messages only")));
            }
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
    }
}

// Clearing open and the queue keeps runQueued and sendEvent away from this client while it closes;
// the entry itself stays until disconnected arrives. The error goes out before close(), after
// which nothing more can be sent.
void RemoteServer::refuse(Client &client, const QString &why)
{
    emit refused(why);
    client.open = false;
    client.queue.clear();
    send(client.socket, errorReply(why));
    client.socket->close(QWebSocketProtocol::CloseCodePolicyViolated, why);
}

void RemoteServer::onMessage(QWebSocket *socket, const QString &text)
{
    Client *c = find(socket);
    // A refused socket is no longer in the connected state, so a message it still delivers gets no
    // further try at the token.
    if (!c || socket->state() != QAbstractSocket::ConnectedState) return;
    const Message m = parseMessage(text.toUtf8());
    if (!c->open) {
        if (!m.token) return refuse(*c, QStringLiteral("no token"));
        if (!sameToken(*m.token, token_)) return refuse(*c, QStringLiteral("wrong token"));
        c->open = true;
        // A message with the token alone is answered here. One that also carries a command or a
        // parse error falls through and gets only the answer to that.
        if (!m.command && m.error.isEmpty()) {
            send(socket, okReply(QStringLiteral("token"), m.id));
            return;
        }
    } else if (m.token && !sameToken(*m.token, token_)) {
        return refuse(*c, QStringLiteral("wrong token"));
    }
    if (!m.error.isEmpty() || !m.command) {
        send(socket, errorReply(m.error.isEmpty() ? QStringLiteral("no cmd") : m.error, {}, m.id));
        return;
    }
    // With 256 commands waiting, the next one is answered at once and not stored; its id lets the
    // client tell which one was dropped.
    if (int(c->queue.size()) >= kMaxQueued) {
        send(socket, errorReply(QStringLiteral("throttled"), commandName(m.command->cmd), m.id));
        return;
    }
    c->queue.push_back({*m.command, m.id});
    // Run from the timer and not here, so a command never executes inside the socket's message
    // handler.
    schedule(0);
}

void RemoteServer::onDisconnected(QWebSocket *socket)
{
    const auto it = std::find_if(clients_.begin(), clients_.end(), [socket](const auto &c) { return c->socket == socket; });
    if (it == clients_.end()) return;
    clients_.erase(it);
    // Deleted later because this runs inside a signal of that same socket.
    socket->deleteLater();
}

// Keeps the earlier of two due times: with 30 ms left, schedule(0) restarts the timer at 0, while
// schedule(50) leaves it alone.
void RemoteServer::schedule(int ms)
{
    if (!turn_.isActive() || turn_.remainingTime() > ms) turn_.start(ms);
}

void RemoteServer::runQueued()
{
    if (running_) return; // a running command spins the event loop; this turn goes on after it
    running_ = true;
    for (int n = 0; n < kPerTurn; ++n) {
        // The next client with a command, in turn.
        Client *client = nullptr;
        // With next_ 2 and three clients the order is 2, 0, 1; if client 0 is picked, next_
        // becomes (2 + 1 + 1) % 3 = 1. The modulo also brings next_ back into range after clients
        // have left.
        for (std::size_t k = 0; k < clients_.size() && !client; ++k) {
            Client *c = clients_[(next_ + k) % clients_.size()].get();
            if (c->open && !c->queue.empty()) {
                client = c;
                next_ = (next_ + k + 1) % clients_.size();
            }
        }
        if (!client) break;
        // Copied and popped before execute, since the queue may be destroyed while the command
        // runs.
        const Pending p = client->queue.front();
        client->queue.pop_front();
        const QPointer<QWebSocket> socket = client->socket;
        const Outcome outcome = execute ? execute(p.command) : Outcome{Outcome::Failed, QStringLiteral("not available")};
        // The command may have spun the event loop: its client may be gone.
        client = socket ? find(socket) : nullptr;
        if (!client) continue;
        if (outcome.kind == Outcome::Busy) {
            // Back at the front with its id, so the client's order holds and no reply is sent yet.
            // Busy ends the turn for every client, not just this one.
            client->queue.push_front(p);
            running_ = false;
            schedule(kBusyRetryMs);
            return;
        }
        const QString name = commandName(p.command.cmd);
        send(socket, outcome.kind == Outcome::Done ? okReply(name, p.id) : errorReply(outcome.error, name, p.id));
    }
    running_ = false;
    // Turns that fired while running_ was set returned without work, so what is still queued needs
    // a new one.
    for (auto &c : clients_)
        if (c->open && !c->queue.empty()) return schedule(0);
}

// The abort is queued because it would emit disconnected at once and erase the client while
// sendEvent loops over clients_ or refuse still holds a reference to it.
void RemoteServer::send(QWebSocket *socket, const QByteArray &json)
{
    socket->sendTextMessage(QString::fromUtf8(json));
    // A client that does not read its answers would have them pile up here.
    if (socket->bytesToWrite() > kMaxUnsentBytes)
        QMetaObject::invokeMethod(socket, &QWebSocket::abort, Qt::QueuedConnection);
}

void RemoteServer::sendEvent(const QByteArray &json)
{
    for (auto &c : clients_)
        if (c->open) send(c->socket, json);
}

} // namespace remote
