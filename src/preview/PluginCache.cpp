#include "preview/PluginCache.h"

#include <QDateTime>
#include <QFileInfo>

namespace ticket {

namespace {

struct Entry {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    ParseResult result;
};

} // namespace

const ParseResult &cachedPlugin(const QString &path)
{
    static Entry last;
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (path.isEmpty() || path != last.path || modified != last.modified || size != last.size || !modified.isValid())
        last = {path, modified, size, loadTicketPlugin(path)};
    return last.result;
}

} // namespace ticket
