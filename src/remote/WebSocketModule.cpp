// The WebSocket module: the control interface's server (RemoteServer) behind
// the interface the application holds (see ControlServer.h).
#include "remote/ControlServer.h"
#include "remote/RemoteServer.h"

#include <QtGlobal>

namespace {

class ModuleServer final : public remote::ControlServer {
public:
    explicit ModuleServer(const QString &token) : server_(token)
    {
        // Passes the signal on to a plain callback, so the holder needs no signal connection; with
        // no callback set the reason is dropped.
        QObject::connect(&server_, &remote::RemoteServer::refused, &server_, [this](const QString &why) {
            if (refused_) refused_(why);
        });
    }
    bool listen(quint16 port) override { return server_.listen(port); }
    quint16 port() const override { return server_.port(); }
    QString errorString() const override { return server_.errorString(); }
    void setExecute(std::function<remote::Outcome(const remote::Command &)> execute) override
    {
        // Read anew for each command, so it can be set after listen(); until then commands are
        // answered "not available".
        server_.execute = std::move(execute);
    }
    void setRefused(std::function<void(const QString &)> refused) override { refused_ = std::move(refused); }
    void sendEvent(const QByteArray &json) override { server_.sendEvent(json); }

private:
    std::function<void(const QString &)> refused_;
    remote::RemoteServer server_; // destroyed first, while refused_ is still there
};

} // namespace

// C linkage keeps the exported name unmangled, so it can be looked up by that name. No pointer is
// kept here: the caller owns the object.
extern "C" Q_DECL_EXPORT remote::ControlServer *lumika_websocket_server_v1(const QString &token)
{
    return new ModuleServer(token);
}
