#include "preview/Preview.h"

// Ticket plug-ins come with the ticket preview; until then nothing is drawn.
void Zanfo_DrawSeiriken(const QString &, QImage &, const QString &, const QString &, const QString &,
                        std::int32_t, std::int16_t, std::int16_t, std::int16_t)
{
}
