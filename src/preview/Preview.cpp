/*
 * Each call gets the parsed plug-in from cachedPlugin(), so calls in a row for one unchanged file
 * share a single read. The reference holds only until the next such call, so values are copied out
 * or drawn at once. The cache also ties these functions to the UI thread.
 */
#include "preview/Preview.h"

#include "preview/PluginCache.h"
#include "preview/TicketRenderer.h"

#include <QDebug>

std::int32_t Zanfo_GetPlgInfo(const QString &path, PlgInfo &info)
{
    const ticket::ParseResult &loaded = ticket::cachedPlugin(path);
    if (!loaded.plugin) {
        qWarning().noquote() << QStringLiteral("整理券プラグイン %1: %2").arg(path, loaded.error.text());
        return 0;
    }
    info = loaded.plugin->info;
    return 1;
}

QString Zanfo_SetPlgComment(const QString &path)
{
    const ticket::ParseResult &loaded = ticket::cachedPlugin(path);
    // No warning here: only Zanfo_GetPlgInfo() logs why a plug-in failed.
    return loaded.plugin ? loaded.plugin->notes : QString();
}

QStringList Zanfo_SetCorpAddList(const QString &path)
{
    const ticket::ParseResult &loaded = ticket::cachedPlugin(path);
    return loaded.plugin ? loaded.plugin->companies : QStringList();
}

void Zanfo_DrawSeiriken(const QString &path, QImage &image, const QString &stopName, const QString &date,
                        const QString &time, std::int32_t route, std::int16_t ticketNo, std::int16_t section,
                        std::int16_t company)
{
    const ticket::ParseResult &loaded = ticket::cachedPlugin(path);
    if (!loaded.plugin) return;
    // The braced values are matched by position, so their order matters.
    ticket::drawTicket(*loaded.plugin, {stopName, date, time, route, ticketNo, section, company}, image);
}
