#pragma once
// The plug-in host's calls of our resource layer, over ticket plug-in files
// (.4SP, see docs/ticket-plugins.md). A path that is empty or names no usable
// plug-in makes every call do nothing.
#include "preview/PlgInfo.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class QImage;

// Non-zero when path is a usable plug-in; then info is filled. Otherwise 0,
// info is left alone and the reason, with its line, goes to standard error.
std::int32_t Zanfo_GetPlgInfo(const QString &path, PlgInfo &info);

// The plug-in's notes, for the options dialog's notes box.
QString Zanfo_SetPlgComment(const QString &path);

// The plug-in's company names, to add to the control panel's company list.
QStringList Zanfo_SetCorpAddList(const QString &path);

// Draws the ticket described by the plug-in at path onto image. Never fails:
// a bad plug-in leaves the image as it was.
void Zanfo_DrawSeiriken(const QString &path, QImage &image, const QString &stopName, const QString &date,
                        const QString &time, std::int32_t route, std::int16_t ticketNo, std::int16_t section,
                        std::int16_t company);
