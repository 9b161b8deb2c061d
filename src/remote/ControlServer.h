#pragma once
// The control interface's server as the application holds it. It is made by
// the WebSocket module (lumika_websocket, WebSocketModule.cpp), the only code
// of the program that links Qt Network and Qt WebSockets, loaded when the
// interface is turned on: a start without it never maps them (see
// sound/ModuleLoader.h). Only Qt Core types cross the module's edge.
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "remote/RemoteProtocol.h"

namespace remote {

// What a command did. Busy leaves it queued for a later turn (the program
// is in a dialog or a route set); Failed answers the error.
struct Outcome {
    enum Kind { Done, Failed, Busy } kind = Done;
    QString error;
};

class ControlServer {
public:
    virtual ~ControlServer() = default;

    // Listens on 127.0.0.1 at port (0: a free one). False with errorString().
    virtual bool listen(quint16 port) = 0;
    virtual quint16 port() const = 0;
    virtual QString errorString() const = 0;

    // What each command does; run from the event loop.
    virtual void setExecute(std::function<Outcome(const Command &)> execute) = 0;
    // Told each connection refused or closed for its token (never the token).
    virtual void setRefused(std::function<void(const QString &why)> refused) = 0;
    // Sends an event to every client that gave the token.
    virtual void sendEvent(const QByteArray &json) = 0;
};

// The module's one export, by this name: a new server for the token, the
// caller's to delete.
inline constexpr char kWebSocketModule[] = "lumika_websocket";
inline constexpr char kControlServerEntry[] = "lumika_websocket_server_v1";
using ControlServerEntry = ControlServer *(*)(const QString &token);

} // namespace remote
