#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// Texts Qt's Japanese catalogue does not hold: Qt 6 names the file types of
// its file list under a context the catalogue was never updated for, so the
// pickers said "Folder". Asked before the catalogue, it answers only these.
class CatalogueGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        struct Entry {
            const char *source;
            const char16_t *japanese;
        };
        static constexpr Entry fileTypes[] = {
            {"Folder", u"フォルダー"},      {"File Folder", u"ファイル フォルダー"}, {"Drive", u"ドライブ"},
            {"File", u"ファイル"},          {"Shortcut", u"ショートカット"},         {"Alias", u"エイリアス"},
            {"Unknown", u"不明"}};
        if (!context || !source || std::strcmp(context, "QAbstractFileIconProvider") != 0) return {};
        for (const Entry &e : fileTypes)
            if (std::strcmp(source, e.source) == 0) return QString::fromUtf16(e.japanese);
        return {};
    }
};

} // namespace

bool installQtJapanese(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    // Installed later, asked first.
    return QCoreApplication::installTranslator(translator) &&
           QCoreApplication::installTranslator(new CatalogueGaps(&app));
}
