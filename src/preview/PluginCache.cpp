#include "preview/PluginCache.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include <future>

namespace ticket {

namespace {

// What tells that a file is still the one read: its size and modification
// time (none when it does not exist).
struct FileStamp {
    QDateTime modified;
    qint64 size = -1;

    static FileStamp of(const QString &path)
    {
        const QFileInfo info(path);
        if (!info.exists()) return {};
        return {info.lastModified(), info.size()};
    }
    bool operator==(const FileStamp &) const = default;
};

struct Entry {
    QString path;
    FileStamp stamp;
    ParseResult result;

    // Stamped before it is read: a change while it is read makes it stale.
    static Entry read(const QString &path) { return {path, FileStamp::of(path), loadTicketPlugin(path)}; }
};

// The read on its own thread; a new read ahead waits for the one before.
std::future<Entry> &readingAhead()
{
    static std::future<Entry> reading;
    return reading;
}

} // namespace

const ParseResult &cachedPlugin(const QString &path)
{
    static Entry last;
    if (readingAhead().valid()) {
        Entry ahead = readingAhead().get();
        if (!ahead.path.isEmpty()) last = std::move(ahead);
    }
    const FileStamp now = FileStamp::of(path);
    if (path.isEmpty() || path != last.path || now != last.stamp || !now.modified.isValid()) last = Entry::read(path);
    return last.result;
}

void readPluginAhead(std::function<QString()> pathOf)
{
    // The read looks for the barcode module beside the program: the
    // program's path is worked out (and kept) here, not on two threads at once.
    if (QCoreApplication::instance()) QCoreApplication::applicationFilePath();
    readingAhead() = std::async(std::launch::async, [pathOf = std::move(pathOf)] {
        const QString path = pathOf();
        return path.isEmpty() ? Entry{} : Entry::read(path);
    });
}

} // namespace ticket
