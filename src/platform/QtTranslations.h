#pragma once
// Qt's own texts (message box buttons, the colour chooser, the file and folder
// pickers) read Japanese like the rest of the program, whatever language the
// system runs in.
class QCoreApplication;

// Makes Japan's Japanese the default locale (every text this program shows is
// Japanese, so are its numbers and dates, and the file types Qt names) and
// installs Qt's Japanese catalogue on the application, with the few entries
// it lacks. False, and Qt's texts stay English, when the catalogue is not
// where this Qt keeps its translations (on Debian: package
// qt6-translations-l10n).
bool installQtJapanese(QCoreApplication &app);
