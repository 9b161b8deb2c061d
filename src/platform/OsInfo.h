#pragma once
#include <QString>

// Name of the running operating system, e.g. "Debian GNU/Linux 12 (bookworm)".
QString GetOsInfo();
