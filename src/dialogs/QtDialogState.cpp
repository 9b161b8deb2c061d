/*
 * Redirects user-scope QSettings, for the whole process, to a path that cannot be created.
 */
#include "dialogs/QtDialogState.h"

#include <QCoreApplication>
#include <QSettings>

void keepQtDialogStateOutOfUserSettings()
{
    static const bool done = [] {
        // A folder below a file: no file system lets it be made.
        QString self = QCoreApplication::applicationFilePath();
#ifndef _WIN32
        // An empty path would leave "/no-settings", a folder that root could create; below
        // /dev/null nothing can be.
        if (self.isEmpty()) self = QStringLiteral("/dev/null");
#endif
        const QString nowhere = self + QStringLiteral("/no-settings");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
        return true;
    }();
    (void)done;
}
