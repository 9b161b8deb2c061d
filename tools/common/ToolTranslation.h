#pragma once
// Our command-line tools speak the user's language: Japanese under a
// Japanese locale, English (their source texts) otherwise. The Japanese
// texts are built into each tool; Qt's own texts (the option parser's) come
// from Qt's catalogue.
class QCoreApplication;
class QString;

// Installs the tool's Japanese texts, and Qt's, when the locale is Japanese.
// The locale is what LC_ALL, LC_MESSAGES and LANG say (QLocale::system()
// reads them itself, so a locale the C library has not generated counts
// too). tool names the catalogue, ":/i18n/<tool>_ja.qm".
void installToolTranslations(QCoreApplication &app, const QString &tool);
