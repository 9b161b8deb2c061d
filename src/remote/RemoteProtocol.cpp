/*
 * Turns a client's JSON text into a Message and builds the JSON replies and events that go back.
 * parseMessage works in stages: size, syntax, token, id, command name, permitted fields and
 * finally the command's own values. The first failing stage ends it through refuse, which keeps
 * what was already read, so the token and id come before anything that concerns the command. One
 * table of commands serves both the parsing and commandName, and the functions share no changing
 * state.
 */
#include "remote/RemoteProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>

namespace remote {
namespace {

struct CommandForm {
    Cmd cmd;
    const char *name;
    std::initializer_list<const char *> fields; // besides cmd, id and token
};

// A new command needs a row here, with the array's size raised, and a case in parseMessage's
// switch. A field missing from its row is refused as unknown before the switch is reached.
const std::array<CommandForm, 8> kCommands{{
    {Cmd::Route, "route", {"route"}},
    {Cmd::Step, "step", {}},
    {Cmd::Back, "back", {}},
    {Cmd::Clear, "clear", {"on"}},
    {Cmd::LateNight, "lateNight", {"on"}},
    {Cmd::Broadcast, "broadcast", {"action"}},
    {Cmd::StopRequest, "stopRequest", {}},
    {Cmd::Zoom, "zoom", {"percent"}},
}};

const CommandForm *findCommand(const QString &name)
{
    for (const CommandForm &form : kCommands)
        if (name == QLatin1String(form.name)) return &form;
    return nullptr;
}

bool allDigits(const QString &s)
{
    // Only ASCII digits pass, whereas QChar's own digit test would admit those of other scripts.
    // An empty string passes too, so routeValue tests for that itself.
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

// The route as one to five digits: a whole number 0 … 99999 or a string of
// digits (which keeps leading zeros, as the keypad does).
std::optional<QString> routeValue(const QJsonValue &v)
{
    if (v.isString()) {
        const QString s = v.toString();
        if (s.isEmpty() || s.size() > 5 || !allDigits(s)) return std::nullopt;
        return s;
    }
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range is tested first, so the conversion to an integer cannot overflow. 12.5 becomes
        // 12 and no longer matches, so it is refused, while 12.0 is taken as 12.
        if (d < 0 || d > 99999 || d != double(qint64(d))) return std::nullopt;
        return QString::number(qint64(d));
    }
    return std::nullopt;
}

// Works on a copy of the message and clears just the command, so a token or usable id read earlier
// is still there for the caller.
Message refuse(Message m, const QString &why)
{
    m.command.reset();
    m.error = why;
    return m;
}

} // namespace

QString commandName(Cmd cmd)
{
    for (const CommandForm &form : kCommands)
        if (form.cmd == cmd) return QLatin1String(form.name);
    return {};
}

Message parseMessage(const QByteArray &text)
{
    Message m;
    if (text.size() > kMaxMessageBytes) return refuse(m, QStringLiteral("message too long"));
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(m, QStringLiteral("not a JSON object"));
    const QJsonObject obj = doc.object();

    if (obj.contains(QLatin1String("token"))) {
        const QJsonValue t = obj.value(QLatin1String("token"));
        if (!t.isString()) return refuse(m, QStringLiteral("token is not a string"));
        m.token = t.toString();
    }
    if (obj.contains(QLatin1String("id"))) {
        // A null, boolean, array or object id is refused, not ignored.
        const QJsonValue id = obj.value(QLatin1String("id"));
        const bool usable = id.isDouble() || (id.isString() && id.toString().size() <= kMaxIdChars);
        if (!usable) return refuse(m, QStringLiteral("id must be a number or a short string"));
        m.id = id;
    }
    // Without a command the message must carry a token, and nothing besides it but an id. An
    // object holding only an id is refused with "no cmd".
    if (!obj.contains(QLatin1String("cmd"))) {
        if (!m.token) return refuse(m, QStringLiteral("no cmd"));
        for (auto it = obj.begin(); it != obj.end(); ++it)
            if (it.key() != QLatin1String("token") && it.key() != QLatin1String("id"))
                return refuse(m, QStringLiteral("unknown field: ") + it.key().left(kMaxIdChars));
        return m;
    }
    const QJsonValue name = obj.value(QLatin1String("cmd"));
    const CommandForm *form = name.isString() ? findCommand(name.toString()) : nullptr;
    if (!form) return refuse(m, QStringLiteral("unknown cmd"));

    // Only the command's own fields: nothing else is passed on.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("cmd") || key == QLatin1String("id") || key == QLatin1String("token")) continue;
        bool known = false;
        for (const char *field : form->fields) known = known || key == QLatin1String(field);
        if (!known) return refuse(m, QStringLiteral("unknown field: ") + key.left(kMaxIdChars));
    }

    Command c;
    c.cmd = form->cmd;
    switch (form->cmd) {
    case Cmd::Route: {
        const std::optional<QString> route = routeValue(obj.value(QLatin1String("route")));
        if (!route) return refuse(m, QStringLiteral("route must be one to five digits"));
        c.route = *route;
        break;
    }
    case Cmd::Clear:
    case Cmd::LateNight:
        // A missing field leaves c.on empty, which is distinct from false.
        if (obj.contains(QLatin1String("on"))) {
            const QJsonValue on = obj.value(QLatin1String("on"));
            if (!on.isBool()) return refuse(m, QStringLiteral("on must be true or false"));
            c.on = on.toBool();
        }
        break;
    case Cmd::Broadcast: {
        // A missing action, or one that is not a string, becomes an empty string and ends in the
        // refusal below.
        const QString action = obj.value(QLatin1String("action")).toString();
        if (action == QLatin1String("next")) c.tape = TapeAction::Next;
        else if (action == QLatin1String("back")) c.tape = TapeAction::Back;
        else if (action == QLatin1String("stop")) c.tape = TapeAction::Stop;
        else return refuse(m, QStringLiteral("action must be next, back or stop"));
        break;
    }
    case Cmd::Zoom: {
        const QJsonValue p = obj.value(QLatin1String("percent"));
        const double d = p.toDouble(-1);
        // The tests run from left to right, so int(d) is reached only for values from 0 to 10000,
        // which fit. 150 passes; 12.5 differs from 12 and is refused.
        if (!p.isDouble() || d < 0 || d > 10000 || d != double(int(d)))
            return refuse(m, QStringLiteral("percent must be a whole number"));
        c.percent = int(d);
        break;
    }
    case Cmd::Step:
    case Cmd::Back:
    case Cmd::StopRequest:
        break;
    }
    // Set only here, after every check, so a message that has a command has a complete one.
    m.command = c;
    return m;
}

QByteArray okReply(const QString &cmd, const QJsonValue &id)
{
    QJsonObject o{{QStringLiteral("ok"), true}, {QStringLiteral("cmd"), cmd}};
    if (!id.isUndefined() && !id.isNull()) o.insert(QStringLiteral("id"), id);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray errorReply(const QString &error, const QString &cmd, const QJsonValue &id)
{
    QJsonObject o{{QStringLiteral("error"), error}};
    if (!cmd.isEmpty()) o.insert(QStringLiteral("cmd"), cmd);
    if (!id.isUndefined() && !id.isNull()) o.insert(QStringLiteral("id"), id);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray sectionEvent(const QString &route, int section, const QString &stop)
{
    bool numeric = false;
    // For "012" this gives 12, whose text "12" differs from the route, so the route is sent as a
    // string; "12" is sent as a number.
    const int routeNumber = route.toInt(&numeric);
    QJsonObject o{{QStringLiteral("event"), QStringLiteral("section")},
                  {QStringLiteral("section"), section},
                  {QStringLiteral("stop"), stop}};
    // A number as the example shows, unless leading zeros would be lost.
    if (numeric && QString::number(routeNumber) == route) o.insert(QStringLiteral("route"), routeNumber);
    else o.insert(QStringLiteral("route"), route);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Collects the differences of all compared bytes instead of stopping at the first: "ab" and "ac"
// leave 0x62 ^ 0x63 = 1, which is not zero. Differing lengths set diff from the start, so a token
// that merely begins with the other does not match. An empty a never matches, not even an empty b,
// so an unset token opens nothing.
bool sameToken(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8(), y = b.toUtf8();
    unsigned diff = unsigned(x.size() ^ y.size());
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) diff |= unsigned(uchar(x[i]) ^ uchar(y[i]));
    return diff == 0 && !a.isEmpty();
}

} // namespace remote
