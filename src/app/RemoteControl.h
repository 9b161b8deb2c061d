#pragma once
// The control interface worked by the application: other programs' commands
// pressed on the console as its keys are, and each section the board shows
// sent to them as an event. Off unless --listen PORT is given or remote.ini
// says enabled=true; its server comes from the WebSocket module, loaded
// when the interface is turned on.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "remote/RemotePrefs.h"
#include "remote/ControlServer.h"

class AppContext;

class RemoteControl {
public:
    explicit RemoteControl(AppContext &ctx);
    ~RemoteControl();
    RemoteControl(const RemoteControl &) = delete;
    RemoteControl &operator=(const RemoteControl &) = delete;

    // The port from the command line (--listen PORT or --listen=PORT), else
    // the preferences' one when they turn the interface on; none when off.
    // A --listen without a port number 1 to 65535 sets error.
    static std::optional<std::uint16_t> listenPort(const QStringList &args, const remoteprefs::Prefs &prefs,
                                                   QString *error);

    // Starts the interface as args and prefsFile say (its token made there
    // on first use); a failure is told in a message box. True when it listens
    // or is off.
    bool start(const QStringList &args, const QString &prefsFile);
    // Listens on port (0: a free one) with token; false with the reason
    // (also a module missing or not loading).
    bool listen(std::uint16_t port, const QString &token, QString *error);

    // Null while off.
    remote::ControlServer *server() { return server_.get(); }

    // One command on the console (what the server runs).
    remote::Outcome run(const remote::Command &command);

    // The module that makes the server (tests name one that is not there).
    QString serverModule = QString::fromLatin1(remote::kWebSocketModule);

private:
    AppContext &ctx_;
    std::unique_ptr<remote::ControlServer> server_;
};
