#pragma once
// Where the program keeps a preferences file of its own (display.ini,
// service.ini, remote.ini...): the user's configuration folder for the
// program.
#include <QString>

namespace platform {

// name in that folder; empty where the system offers no such folder.
QString userConfigFile(const QString &name);

} // namespace platform
