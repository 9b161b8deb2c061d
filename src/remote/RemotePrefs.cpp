/*
 * Loads the preferences from a small ini file and makes the token when there is none. Reading is
 * forgiving: load starts from the defaults and replaces a value only when the file gives a usable
 * one. ensureToken builds on load, so an unusable token counts as absent and is replaced by a new
 * one.
 */
#include "remote/RemotePrefs.h"

#include "platform/ConfigFiles.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <optional>

namespace remoteprefs {
namespace {

constexpr qint64 kMaxFileBytes = 16 * 1024;

bool usableToken(const QString &t)
{
    if (t.size() < 16 || t.size() > 128) return false;
    // isLetterOrNumber also accepts letters of other scripts, so the second test keeps the token
    // to ASCII.
    for (const QChar ch : t)
        if (!ch.isLetterOrNumber() || ch.unicode() > 0x7f) return false;
    return true;
}

QStringList readLines(const QString &file)
{
    const platform::FileRead f = platform::readRegularFile(file, kMaxFileBytes);
    if (!f.ok()) return {};
    return QString::fromUtf8(f.bytes).split(u'\n');
}

// The value of key in the [remote] section of lines; none when absent.
std::optional<QString> value(const QStringList &lines, const QString &key)
{
    bool inSection = false;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inSection = line == QLatin1String("[remote]");
            continue;
        }
        if (!inSection) continue;
        const qsizetype eq = line.indexOf(u'=');
        // The first match wins, and a line starting with "=" has no key. The split is at the first
        // "=", so a value may itself contain one.
        if (eq > 0 && line.left(eq).trimmed() == key) return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

QString defaultFile() { return platform::userConfigFile(QStringLiteral("remote.ini")); }

Prefs load(const QString &file)
{
    Prefs p;
    const QStringList lines = readLines(file);
    if (const auto enabled = value(lines, QStringLiteral("enabled")))
        p.enabled = *enabled == QLatin1String("true") || *enabled == QLatin1String("1");
    if (const auto port = value(lines, QStringLiteral("port"))) {
        bool ok = false;
        const uint n = port->toUInt(&ok);
        // Text that is no number, 0 or anything above 65535 leaves the default port.
        if (ok && n >= 1 && n <= 65535) p.port = std::uint16_t(n);
    }
    if (const auto token = value(lines, QStringLiteral("token")); token && usableToken(*token)) p.token = *token;
    return p;
}

QString randomToken()
{
    QString t;
    QRandomGenerator *rng = QRandomGenerator::system();
    // Each 32-bit number is padded to eight hex digits, 0x1f giving "0000001f", so the token is 32
    // characters long whatever the numbers are.
    for (int i = 0; i < 4; ++i) t += QStringLiteral("%1").arg(rng->generate(), 8, 16, QLatin1Char('0'));
    return t;
}

QString ensureToken(const QString &file, QString *error)
{
    if (file.isEmpty()) {
        if (error) *error = QStringLiteral("no configuration folder");
        return {};
    }
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        if (error) *error = QStringLiteral("not a regular file: ") + file;
        return {};
    }
    const Prefs prefs = load(file);
    if (!prefs.token.isEmpty()) return prefs.token;

    const QString token = randomToken();
    // The file is written anew from these three values alone, so other lines in it are not carried
    // over.
    const Prefs fresh{prefs.enabled, prefs.port, token};
    QDir().mkpath(info.absolutePath());
    // QSaveFile writes to a temporary file that replaces the real one at commit, so a failure
    // leaves the old file as it was. A failed write is reported by commit too.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return {};
    }
    // Owner only before the secret is written.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString text = QStringLiteral("[remote]\nenabled=%1\nport=%2\ntoken=%3\n")
                             .arg(fresh.enabled ? QStringLiteral("true") : QStringLiteral("false"))
                             .arg(fresh.port)
                             .arg(token);
    out.write(text.toUtf8());
    if (!out.commit()) {
        if (error) *error = out.errorString();
        return {};
    }
    return token;
}

} // namespace remoteprefs
