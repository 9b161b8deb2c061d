// lumika-remote: sends one command to a running simulator's control
// interface and prints its answer, for scripts and exhibit controllers. The
// token is read from the simulator's remote.ini, never from the command
// line (other users could read it there).
#include "remote/RemotePrefs.h"
#include "remote/RemoteProtocol.h"

#include "ToolTranslation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QWebSocket>
#include <cstdio>
#include <optional>

namespace {

// Gives the free functions below a tr() whose translation context is the string lumika_remote.
// Catalogue entries are found by that context, so changing it loses their translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(lumika_remote)
};

void print(FILE *out, const QString &text) { std::fputs(qUtf8Printable(text + u'\n'), out); }

// The command as a message, from its name and argument; none with the reason.
std::optional<QJsonObject> commandMessage(const QStringList &args, QString *error)
{
    // value() gives an empty string past the end of the list, so a run without arguments ends at
    // the unknown-command branch instead of reading out of bounds.
    const QString cmd = args.value(0);
    const QString arg = args.value(1);
    QJsonObject o{{QStringLiteral("cmd"), cmd}};
    // Adds the key "on" to the message. "clear off" gives on = false, while a bare "clear" leaves
    // the key out altogether, so the two stay different messages.
    const auto onOff = [&](bool required) -> bool {
        if (arg.isEmpty() && !required) return true;
        if (arg != QLatin1String("on") && arg != QLatin1String("off")) return false;
        o.insert(QStringLiteral("on"), arg == QLatin1String("on"));
        return true;
    };
    // Each branch only narrows this flag with &&, so a surplus argument stays an error whatever
    // the branch finds: "route 5 6" has three arguments and fails here.
    bool ok = args.size() <= 2;
    if (cmd == QLatin1String("route")) {
        ok = ok && !arg.isEmpty();
        // The route goes out as the text that was typed, not as a number. An empty one is put in
        // as well, but ok is then false and the object is dropped.
        o.insert(QStringLiteral("route"), arg);
    } else if (cmd == QLatin1String("step") || cmd == QLatin1String("back") || cmd == QLatin1String("stopRequest")) {
        ok = ok && arg.isEmpty();
    } else if (cmd == QLatin1String("clear") || cmd == QLatin1String("lateNight")) {
        ok = ok && onOff(false);
    } else if (cmd == QLatin1String("broadcast")) {
        ok = ok && !arg.isEmpty();
        o.insert(QStringLiteral("action"), arg);
    } else if (cmd == QLatin1String("zoom")) {
        // toInt() returns 0 on failure, so only the flag tells "zoom 0" from "zoom abc". The range
        // of the percentage is not checked in this branch.
        bool number = false;
        const int percent = arg.toInt(&number);
        ok = ok && number;
        o.insert(QStringLiteral("percent"), percent);
    } else {
        *error = Text::tr("unknown command: %1").arg(cmd);
        return std::nullopt;
    }
    if (!ok) {
        *error = Text::tr("wrong arguments for %1").arg(cmd);
        return std::nullopt;
    }
    // The simulator checks it again; this says what is wrong before connecting.
    const remote::Message m = remote::parseMessage(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // At this point the object holds neither token nor id; main() adds both after the command has
    // passed.
    if (!m.error.isEmpty()) {
        *error = m.error;
        return std::nullopt;
    }
    return o;
}

} // namespace

// Checks the command, the preferences and the port before opening a socket, and returns 2 if one
// of them fails. From then on the socket's signals and a timer drive the run, and each way out
// goes through app.exit(): 0 for an accepted command, 1 otherwise.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The simulator's configuration folder is named for its executable.
    QCoreApplication::setApplicationName(QStringLiteral(LUMIKA_MODEL_NAME));
    // Has to come before the parser is set up, because the tr() calls there look up their text at
    // once.
    installToolTranslations(app, QStringLiteral("lumika-remote"));
    QCommandLineParser cli;
    cli.setApplicationDescription(
        Text::tr("Sends one command to the running simulator's control interface and prints its answer.\n"
                 "Commands: route N, step, back, clear [on|off], lateNight [on|off],\n"
                 "broadcast next|back|stop, stopRequest, zoom PERCENT."));
    cli.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), Text::tr("The port (default: the one in remote.ini)."),
                                        QStringLiteral("port"));
    // The default path is worked out when the option is built, so it also shows in the help and
    // comes back from cli.value() when --prefs is not given.
    const QCommandLineOption prefsOption(QStringLiteral("prefs"), Text::tr("The preferences file holding the token."),
                                         QStringLiteral("file"), remoteprefs::defaultFile());
    cli.addOption(portOption);
    cli.addOption(prefsOption);
    cli.addPositionalArgument(QStringLiteral("command"), Text::tr("The command and its argument."));
    cli.process(app);

    QString error;
    const std::optional<QJsonObject> command = commandMessage(cli.positionalArguments(), &error);
    if (!command) {
        print(stderr, error);
        return 2;
    }
    const remoteprefs::Prefs prefs = remoteprefs::load(cli.value(prefsOption));
    if (prefs.token.isEmpty()) {
        print(stderr, Text::tr("no token in %1: start the simulator with --listen PORT once").arg(cli.value(prefsOption)));
        return 2;
    }
    // The port in the preferences applies unless --port overrides it for this run.
    quint16 port = prefs.port;
    if (cli.isSet(portOption)) {
        bool ok = false;
        const uint p = cli.value(portOption).toUInt(&ok);
        // The range is tested on the wide type before the cast below: 65537 would otherwise wrap
        // to port 1 in a quint16.
        if (!ok || p < 1 || p > 65535) {
            print(stderr, Text::tr("not a port: %1").arg(cli.value(portOption)));
            return 2;
        }
        port = quint16(p);
    }

    QJsonObject message = *command;
    message.insert(QStringLiteral("token"), prefs.token);
    message.insert(QStringLiteral("id"), 1);
    // Starts as failure and turns 0 only on a reply with ok set to true, so a connection that
    // closes without an answer still ends with 1.
    int status = 1;
    QWebSocket socket;
    // Sending has to wait for this signal, since open() returns before the connection stands. The
    // lambdas hold main()'s locals by reference, which works because main() stays in app.exec()
    // while they run.
    QObject::connect(&socket, &QWebSocket::connected, [&] {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString &text) {
        const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
        if (reply.contains(QLatin1String("event"))) return; // the board's reports, not our answer
        if (reply.value(QLatin1String("ok")).toBool()) {
            status = 0;
        } else {
            print(stderr, Text::tr("refused: %1").arg(reply.value(QLatin1String("error")).toString()));
        }
        // Only starts the close. The program ends in the disconnected handler, which passes on the
        // status set above.
        socket.close();
    });
    // The close reason is printed only if the command was not accepted, the code is not the normal
    // one and there is a reason to show.
    QObject::connect(&socket, &QWebSocket::disconnected, &app, [&] {
        if (status != 0 && socket.closeCode() != QWebSocketProtocol::CloseCodeNormal && !socket.closeReason().isEmpty())
            print(stderr, Text::tr("closed: %1").arg(socket.closeReason()));
        app.exit(status);
    });
    // In QWebSocket, error names both a getter and a signal; qOverload picks the signal by its
    // argument type.
    QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &app, [&](QAbstractSocket::SocketError) {
        print(stderr, Text::tr("cannot connect to port %1: %2").arg(port).arg(socket.errorString()));
        app.exit(1);
    });
    // A route set holds the simulator for its lamp test; longer than this is a fault.
    QTimer::singleShot(15000, &app, [&] {
        print(stderr, Text::tr("no answer"));
        app.exit(1);
    });
    // The host is fixed to the loopback address, so the token is sent only to this machine. The
    // handlers are connected first, so none of the socket's signals is missed.
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return app.exec();
}
