// The control interface's message parser over arbitrary bytes: a message is
// either refused with a reason or carries a token or a command, never both a
// command and a reason; a command's fields are within their ranges, and its
// replies are JSON the parser reads back.
#include "remote/RemoteProtocol.h"

#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const remote::Message m = remote::parseMessage(bytes);
    if (!m.error.isEmpty() && m.command) __builtin_trap();
    if (m.error.isEmpty() && !m.command && !m.token) __builtin_trap();
    if (size > std::size_t(remote::kMaxMessageBytes) && m.error.isEmpty()) __builtin_trap();
    if (m.command) {
        const remote::Command &c = *m.command;
        if (c.cmd == remote::Cmd::Route) {
            if (c.route.isEmpty() || c.route.size() > 5) __builtin_trap();
            for (const QChar ch : c.route)
                if (ch < u'0' || ch > u'9') __builtin_trap();
        }
        if (c.cmd == remote::Cmd::Zoom && (c.percent < 0 || c.percent > 10000)) __builtin_trap();
        const QByteArray reply = remote::okReply(remote::commandName(c.cmd), m.id);
        if (!QJsonDocument::fromJson(reply).isObject()) __builtin_trap();
    }
    if (!m.error.isEmpty() && !QJsonDocument::fromJson(remote::errorReply(m.error, {}, m.id)).isObject())
        __builtin_trap();
    return 0;
}
