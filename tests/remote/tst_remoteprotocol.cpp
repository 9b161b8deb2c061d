// What the control interface accepts from another program, and what it
// refuses: only the commands it knows, each with its own fields and values.
#include "remote/RemoteProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace remote;

// Tests the message functions alone, without a socket or a server: text goes into parseMessage(),
// and replies and events are read back as JSON.
class tst_RemoteProtocol : public QObject {
    Q_OBJECT
private slots:
    void commands_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("cmd");
        // One text column serves fields of different types; commands() turns the parsed field into
        // text before comparing.
        QTest::addColumn<QString>("detail"); // route, on, action or percent as text
        QTest::newRow("route number") << QByteArray(R"({"cmd":"route","route":12})") << int(Cmd::Route) << u"12"_s;
        // A route may be sent as a number or as text, and is held as text either way. Only the
        // text form can carry leading zeros, so "007" must not become "7".
        QTest::newRow("route keeps zeros") << QByteArray(R"({"cmd":"route","route":"007"})") << int(Cmd::Route) << u"007"_s;
        // The largest route of five digits; refused_data() has the six-digit one that is turned
        // away.
        QTest::newRow("route 99999") << QByteArray(R"({"cmd":"route","route":99999})") << int(Cmd::Route) << u"99999"_s;
        QTest::newRow("step") << QByteArray(R"({"cmd":"step"})") << int(Cmd::Step) << u""_s;
        QTest::newRow("back with id") << QByteArray(R"({"cmd":"back","id":7})") << int(Cmd::Back) << u""_s;
        // Without "on" the optional stays empty, which means toggle and is different from false.
        QTest::newRow("clear toggles") << QByteArray(R"({"cmd":"clear"})") << int(Cmd::Clear) << u"toggle"_s;
        QTest::newRow("lateNight on") << QByteArray(R"({"cmd":"lateNight","on":true})") << int(Cmd::LateNight) << u"true"_s;
        QTest::newRow("broadcast stop") << QByteArray(R"({"cmd":"broadcast","action":"stop"})") << int(Cmd::Broadcast) << u"stop"_s;
        QTest::newRow("stopRequest") << QByteArray(R"({"cmd":"stopRequest"})") << int(Cmd::StopRequest) << u""_s;
        QTest::newRow("zoom") << QByteArray(R"({"cmd":"zoom","percent":200})") << int(Cmd::Zoom) << u"200"_s;
        // Token and command may share a message, so a client can open the connection and act at
        // once.
        QTest::newRow("token and command") << QByteArray(R"({"token":"abc","cmd":"step"})") << int(Cmd::Step) << u""_s;
    }
    void commands()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, cmd);
        QFETCH(QString, detail);
        const Message m = parseMessage(text);
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        // Has to hold before the command is dereferenced below.
        QVERIFY(m.command);
        QCOMPARE(int(m.command->cmd), cmd);
        const Command &c = *m.command;
        // Each check applies only to the command that owns the field. Step, back and stopRequest
        // have no field of their own and are compared by command alone.
        if (c.cmd == Cmd::Route) QCOMPARE(c.route, detail);
        if (c.cmd == Cmd::Zoom) QCOMPARE(QString::number(c.percent), detail);
        if (c.cmd == Cmd::Clear || c.cmd == Cmd::LateNight)
            QCOMPARE(c.on ? QString(*c.on ? u"true"_s : u"false"_s) : QStringLiteral("toggle"), detail);
        // Compared with Stop directly and not with detail, as the one broadcast row uses "stop".
        if (c.cmd == Cmd::Broadcast) QCOMPARE(int(c.tape), int(TapeAction::Stop));
    }

    void refused_data()
    {
        // Most rows differ from an accepted message in one point, so each shows which rule does
        // the refusing.
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("step");
        QTest::newRow("array") << QByteArray(R"(["step"])");
        QTest::newRow("no cmd") << QByteArray(R"({"route":1})");
        QTest::newRow("unknown cmd") << QByteArray(R"({"cmd":"exec"})");
        QTest::newRow("cmd not a string") << QByteArray(R"({"cmd":1})");
        // Nothing beyond a command's own fields reaches the program.
        QTest::newRow("path on a command") << QByteArray(R"({"cmd":"step","file":"/etc/passwd"})");
        // Route text must be digits throughout; a valid number at its start is not enough.
        QTest::newRow("shell on route") << QByteArray(R"({"cmd":"route","route":"1;rm -rf /"})");
        QTest::newRow("route six digits") << QByteArray(R"({"cmd":"route","route":"123456"})");
        QTest::newRow("route negative") << QByteArray(R"({"cmd":"route","route":-1})");
        QTest::newRow("route fraction") << QByteArray(R"({"cmd":"route","route":1.5})");
        QTest::newRow("route missing") << QByteArray(R"({"cmd":"route"})");
        QTest::newRow("on not bool") << QByteArray(R"({"cmd":"lateNight","on":"yes"})");
        QTest::newRow("bad action") << QByteArray(R"({"cmd":"broadcast","action":"play"})");
        // Unlike a route, a percentage is accepted only as a JSON number.
        QTest::newRow("zoom text") << QByteArray(R"({"cmd":"zoom","percent":"200"})");
        QTest::newRow("token not string") << QByteArray(R"({"token":5})");
        QTest::newRow("id object") << QByteArray(R"({"cmd":"step","id":{}})");
        // Well-formed JSON with a text id, which is otherwise allowed, so only the length can be
        // the reason: the 4100 letters alone exceed 4096 bytes.
        QTest::newRow("over 4 KB") << QByteArray(R"({"cmd":"step","id":")") + QByteArray(4100, 'x') + "\"}";
    }
    void refused()
    {
        QFETCH(QByteArray, text);
        const Message m = parseMessage(text);
        QVERIFY(!m.error.isEmpty());
        // An error and a command never come together, so a caller cannot run part of a refused
        // message.
        QVERIFY(!m.command);
    }

    // A message with a token and no command is valid, and its id must return in the reply with the
    // same type: text in, text out.
    void tokenAloneOpensAndRepliesEchoTheId()
    {
        const Message m = parseMessage(R"({"token":"s3cret","id":"hello"})");
        QVERIFY(m.error.isEmpty());
        QCOMPARE(*m.token, QStringLiteral("s3cret"));
        QVERIFY(!m.command);
        const QJsonObject ok = QJsonDocument::fromJson(okReply(QStringLiteral("step"), m.id)).object();
        QCOMPARE(ok.value(u"id"_s).toString(), QStringLiteral("hello"));
        QCOMPARE(ok.value(u"ok"_s).toBool(), true);
    }

    void sectionEventKeepsLeadingZeros()
    {
        // "12" survives as a number and is sent as one.
        const QJsonObject a = QJsonDocument::fromJson(sectionEvent(u"12"_s, 5, QStringLiteral("駅前"))).object();
        QCOMPARE(a.value(u"route"_s).toInt(), 12);
        QCOMPARE(a.value(u"section"_s).toInt(), 5);
        QCOMPARE(a.value(u"stop"_s).toString(), QStringLiteral("駅前"));
        const QJsonObject b = QJsonDocument::fromJson(sectionEvent(u"012"_s, 1, {})).object();
        // As a number, 012 would lose its zero, so it is sent as text. toString() gives an empty
        // string for a number, so this check proves the type as well.
        QCOMPARE(b.value(u"route"_s).toString(), QStringLiteral("012"));
    }

    // The unequal pairs differ in the last character only, or in length only, so a comparison that
    // stops at a common prefix would fail.
    void tokensCompare()
    {
        QVERIFY(sameToken(u"abcdef"_s, u"abcdef"_s));
        QVERIFY(!sameToken(u"abcdef"_s, u"abcdeg"_s));
        QVERIFY(!sameToken(u"abcdef"_s, u"abcde"_s));
        QVERIFY(!sameToken(u""_s, u""_s)); // no token is never the token
    }
};

QTEST_GUILESS_MAIN(tst_RemoteProtocol)
#include "tst_remoteprotocol.moc"
