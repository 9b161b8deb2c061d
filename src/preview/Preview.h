#pragma once
// The ticket preview: the plug-in draws the ticket of the current stop.
#include <QString>
#include <cstdint>

class QImage;

// Draws the ticket described by the plug-in at path onto image.
void Zanfo_DrawSeiriken(const QString &path, QImage &image, const QString &stopName, const QString &date,
                        const QString &time, std::int32_t route, std::int16_t ticketNo, std::int16_t section,
                        std::int16_t company);
