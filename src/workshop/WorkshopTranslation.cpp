/*
 * Loads the Japanese message texts from the program's resources and installs them; before an
 * application exists, a call does nothing and may be repeated.
 */
#include "workshop/WorkshopTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace workshop {

void installWorkshopTranslation()
{
    static QTranslator *translator = nullptr;
    if (translator || !QCoreApplication::instance()) return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/i18n/workshop/hy3_ja.qm"))) QCoreApplication::installTranslator(translator);
}

} // namespace workshop
