#pragma once
// The control interface's messages: one JSON object per WebSocket text
// message, a command from another program or the token that opens a
// connection, and what the board answers and reports. Pure parsing, no
// sockets: whatever arrives is untrusted and is either a well-formed command
// or an error text for the reply.
#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <cstdint>
#include <optional>

namespace remote {

// A message longer than this is refused before it is parsed.
inline constexpr int kMaxMessageBytes = 4096;
// An id a client may give a command, echoed in its reply: at most this long.
inline constexpr int kMaxIdChars = 64;

enum class Cmd { Route, Step, Back, Clear, LateNight, Broadcast, StopRequest, Zoom };
enum class TapeAction { Next, Back, Stop };

struct Command {
    Cmd cmd = Cmd::Step;
    QString route;                // Route: one to five digits, leading zeros kept
    std::optional<bool> on;       // Clear, LateNight: the state wanted; none toggles
    TapeAction tape = TapeAction::Next; // Broadcast
    int percent = 100;            // Zoom
};

struct Message {
    std::optional<QString> token;   // the message carried a token
    std::optional<Command> command; // the message carried a well-formed command
    QJsonValue id;                  // the command's id (number or string), echoed
    QString error;                  // why the message is refused; empty when it is not
};

// Reads one message. A message that is neither a token nor a command, that
// names an unknown command or a field the command does not take, or gives a
// value of the wrong kind is refused with the reason.
Message parseMessage(const QByteArray &text);

// The command's name as the protocol spells it.
QString commandName(Cmd cmd);

// {"ok":true,"cmd":…,"id":…}; the id only when the client gave one.
QByteArray okReply(const QString &cmd, const QJsonValue &id);
// {"error":…,"cmd":…,"id":…}; cmd and id only when known.
QByteArray errorReply(const QString &error, const QString &cmd = {}, const QJsonValue &id = {});
// {"event":"section","route":12,"section":5,"stop":"…"}
QByteArray sectionEvent(const QString &route, int section, const QString &stop);

// Compares two tokens in time independent of where they differ.
bool sameToken(const QString &a, const QString &b);

} // namespace remote
