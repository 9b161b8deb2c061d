#pragma once
// Runs one of our command-line tools as a user would and keeps what it said:
// the tests of hy3, in4, ticket and boardshot share it.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <type_traits>

// Text: QByteArray for the bytes as written, QString for UTF-8 text.
template <class Text> struct ToolRun {
    int exitCode = -1; // -1 when the tool did not end by itself in time
    Text out, err;
};

// The environment of a user whose locale is lang ("C.UTF-8",
// "ja_JP.UTF-8"): the tools speak its language whether or not the C library
// has that locale. Whatever the machine's own locale, a test hears the
// language it asks for.
inline QProcessEnvironment toolEnvironment(const QString &lang = QStringLiteral("C.UTF-8"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANG"), lang);
    return env;
}

template <class Text>
ToolRun<Text> runTool(const QString &program, const QStringList &args, int timeoutMs = 30000,
                      const QProcessEnvironment &env = toolEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    ToolRun<Text> r;
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exitCode = p.exitCode();
    if constexpr (std::is_same_v<Text, QString>) {
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
    } else {
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
    }
    return r;
}
