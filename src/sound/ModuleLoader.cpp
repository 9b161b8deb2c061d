#include "sound/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace sound::modules {

namespace {

// The running program's folder, also where no QCoreApplication was made
// (a program that only plays sounds needs none).
QString programFolder()
{
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
#ifdef Q_OS_LINUX
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
#else
    return {};
#endif
}

} // namespace

QStringList searchFolders()
{
    const QString exeDir = programFolder();
    QStringList folders{exeDir, QDir::cleanPath(exeDir + QStringLiteral("/" LUMIKA_MODULE_RELDIR))};
    // Tests and benchmarks of the build tree run from folders of their own.
    const QString build = QDir::cleanPath(QStringLiteral(LUMIKA_BUILD_DIR));
    if (QDir::cleanPath(exeDir).startsWith(build + u'/')) folders << QStringLiteral(LUMIKA_BUILD_MODULE_DIR);
    return folders;
}

QString locate(const QString &name)
{
    // The platform's own file names: lib<name>.so here, <name>.dll on Windows.
    const QStringList files{QStringLiteral("lib") + name + QStringLiteral(".so"), name + QStringLiteral(".dll"),
                            QStringLiteral("lib") + name + QStringLiteral(".dylib")};
    for (const QString &folder : searchFolders())
        for (const QString &file : files) {
            const QFileInfo info(folder + u'/' + file);
            if (info.isFile()) return info.absoluteFilePath();
        }
    return {};
}

QFunctionPointer resolve(const QString &path, const char *entry)
{
    if (path.isEmpty()) return nullptr;
    QLibrary library(path);
    // Never unloaded: what it made may live until the program ends.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    return library.resolve(entry);
}

QFunctionPointer load(const QString &name, const char *entry, QString *why)
{
    const QString path = locate(name);
    if (path.isEmpty()) {
        QStringList folders;
        for (const QString &folder : searchFolders()) folders << QDir::toNativeSeparators(folder);
        if (why) *why = QStringLiteral("モジュール %1 が見つかりません（探した場所：%2）").arg(name, folders.join(u'、'));
        return nullptr;
    }
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        if (why) *why = QStringLiteral("モジュール %1 を読み込めません：%2").arg(QDir::toNativeSeparators(path), library.errorString());
        return nullptr;
    }
    const QFunctionPointer function = library.resolve(entry);
    if (!function && why)
        *why = QStringLiteral("モジュール %1 はこのプログラムと版が合いません（%2 がありません）")
                   .arg(QDir::toNativeSeparators(path), QString::fromLatin1(entry));
    return function;
}

} // namespace sound::modules
