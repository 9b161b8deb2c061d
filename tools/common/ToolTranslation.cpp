#include "ToolTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

bool install(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

void installToolTranslations(QCoreApplication &app, const QString &tool)
{
    const QLocale locale = QLocale::system();
    // Only the languages the tool has texts for: an English locale must not
    // get Qt's texts in another language than the tool's.
    if (install(app, locale, tool, QStringLiteral(":/i18n")))
        install(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
