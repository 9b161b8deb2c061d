#pragma once
// A folder others may write to, as /tmp is (mode 1777), and a symbolic link
// planted in it by another user: as root the link is made by `nobody`; run
// as any other user the test's own user makes it (the folder alone then
// decides). The base folder is opened to everyone so that `nobody` reaches
// the shared one.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace fixture {

inline QString makeSharedFolder(const QTemporaryDir &base)
{
    const QString shared = base.filePath(QStringLiteral("shared"));
    if (::chmod(QFile::encodeName(base.path()).constData(), 0755) != 0) return {};
    if (!QDir().mkdir(shared) || ::chmod(QFile::encodeName(shared).constData(), 01777) != 0) return {};
    return shared;
}

inline bool plantLink(const QString &target, const QString &link)
{
    if (::geteuid() != 0) return QFile::link(target, link);
    return QProcess::execute(QStringLiteral("runuser"),
                             {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), QStringLiteral("ln"),
                              QStringLiteral("-s"), target, link})
        == 0;
}

inline uid_t ownerOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

} // namespace fixture
