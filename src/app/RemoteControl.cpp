/*
 * Carries out remote commands on the simulator's console and reports the sections shown. start()
 * takes the port from the command line or the preferences, obtains the token and calls listen(),
 * which loads the server module and opens the port. Only then are the two directions joined:
 * commands come in through run(), section events go out through the context's section listener.
 * Most commands use the console's own keys, and the key's success or failure becomes the reply.
 */
#include "app/RemoteControl.h"

#include "app/AppContext.h"
#include "operation/RouteState.h"
#include "board/BoardPresenter.h"
#include "gui/BoardScale.h"
#include "panel/frmCtl.h"
#include "sound/ModuleLoader.h"

#include <QApplication>
#include <QDebug>
#include <algorithm>

using remote::Cmd;
using remote::Outcome;
using Key = frmCtl::ConsoleKey;

RemoteControl::RemoteControl(AppContext &ctx) : ctx_(ctx) {}

RemoteControl::~RemoteControl()
{
    // The listener captures this and uses server_, so it is taken off before either goes. It was
    // set only if listen() succeeded.
    if (server_) ctx_.setSectionShown(nullptr);
}

std::optional<std::uint16_t> RemoteControl::listenPort(const QStringList &args, const remoteprefs::Prefs &prefs,
                                                       QString *error)
{
    // The first --listen decides and wins over the preferences, even when these are off. "--listen
    // 8080" and "--listen=8080" both give 8080; a last "--listen" without a value is an error, as
    // are 0 and 65536.
    for (qsizetype i = 1; i < args.size(); ++i) {
        QString value;
        if (args[i] == QLatin1String("--listen")) value = i + 1 < args.size() ? args[i + 1] : QString();
        else if (args[i].startsWith(QLatin1String("--listen="))) value = args[i].mid(9);
        else continue;
        bool ok = false;
        const uint port = value.toUInt(&ok);
        if (!ok || port < 1 || port > 65535) {
            if (error) *error = QStringLiteral("--listen の後にポート番号 (1～65535) を指定してください: ") + value;
            return std::nullopt;
        }
        return std::uint16_t(port);
    }
    if (prefs.enabled) return prefs.port;
    return std::nullopt;
}

bool RemoteControl::start(const QStringList &args, const QString &prefsFile)
{
    QString error;
    const std::optional<std::uint16_t> port = listenPort(args, remoteprefs::load(prefsFile), &error);
    if (!port) {
        // No port and no error text means remote control is not wanted, which counts as success. A
        // bad --listen has filled the text and goes on to the message.
        if (error.isEmpty()) return true; // off
    } else {
        const QString token = remoteprefs::ensureToken(prefsFile, &error);
        if (!token.isEmpty() && listen(*port, token, &error)) return true;
    }
    ctx_.messageBox(QStringLiteral("リモート操作を開始できません。\n") + error, false);
    return false;
}

bool RemoteControl::listen(std::uint16_t port, const QString &token, QString *error)
{
    QString why;
    const auto make = reinterpret_cast<remote::ControlServerEntry>(
        sound::modules::load(serverModule, remote::kControlServerEntry, &why));
    if (!make) {
        if (error) *error = why;
        return false;
    }
    // Owned here until the port is open: if listening fails, the server is freed and neither
    // server_ nor the section listener has changed.
    std::unique_ptr<remote::ControlServer> server(make(token));
    if (!server->listen(port)) {
        if (error) *error = server->errorString();
        return false;
    }
    server->setExecute([this](const remote::Command &c) { return run(c); });
    server->setRefused([](const QString &reason) { qWarning().noquote() << "remote: connection closed:" << reason; });
    server_ = std::move(server);
    // Set after server_ is filled, since the callback uses it without a check.
    ctx_.setSectionShown([this](std::int16_t n, const QString &stop) {
        server_->sendEvent(remote::sectionEvent(ctx_.route().RouteNo, n, stop));
    });
    return true;
}

Outcome RemoteControl::run(const remote::Command &c)
{
    // A dialog or the route set's lamp test holds the console: the command waits.
    if (QApplication::activeModalWidget() || ctx_.route().setting) return {Outcome::Busy, {}};
    frmCtl &ctl = ctx_.ctl();
    const auto pressed = [](bool done) {
        return done ? Outcome{} : Outcome{Outcome::Failed, QStringLiteral("not possible now")};
    };
    switch (c.cmd) {
    case Cmd::Route:
        ctl.enterRoute(c.route);
        return pressed(ctl.pressConsoleKey(Key::RouteSet));
    case Cmd::Step:
        return pressed(ctl.pressConsoleKey(Key::StepForward));
    case Cmd::Back:
        return pressed(ctl.pressConsoleKey(Key::StepBack));
    case Cmd::Clear:
        // With a wished state that already holds, the key is not pressed and the command succeeds,
        // so repeating it does not flip the display back. Without one the key is pressed
        // regardless.
        if (c.on && *c.on == ctl.displayCleared()) return {};
        return pressed(ctl.pressConsoleKey(Key::DisplayClear));
    case Cmd::LateNight:
        // Without a value the present state is reversed: on becomes off.
        return pressed(ctl.setLateNightFare(c.on.value_or(!ctl.lateNightFare())));
    case Cmd::Broadcast:
        switch (c.tape) {
        case remote::TapeAction::Next:
            return pressed(ctl.pressConsoleKey(Key::TapeNext));
        case remote::TapeAction::Back:
            return pressed(ctl.pressConsoleKey(Key::TapeBack));
        case remote::TapeAction::Stop:
            return pressed(ctl.pressConsoleKey(Key::TapeStop));
        }
        break;
    case Cmd::StopRequest:
        // As the console's button: there only while 「降車ボタン表示」 is on.
        if (!ctx_.servicePrefs().stopRequestShown) return pressed(false);
        ctx_.stopRequest();
        return {};
    case Cmd::Zoom: {
        // The percentage must be one of the listed steps and also fit; otherwise the zoom stays as
        // it is.
        const auto &steps = boardscale::kZoomSteps;
        const bool offered = std::find(steps.begin(), steps.end(), c.percent) != steps.end();
        if (!offered || !ctx_.presenter().zoomFits(c.percent))
            return {Outcome::Failed, QStringLiteral("zoom not offered")};
        ctx_.presenter().setZoom(c.percent);
        return {};
    }
    }
    return {Outcome::Failed, QStringLiteral("unknown cmd")};
}
