#pragma once
// Whether path names a regular file (a link is followed). Opening anything
// else — a FIFO, a device — could block or never end, so readers refuse it.
// A stand-in until the platform layer offers its own file-opening helper.
#include <QString>

namespace ticket {

bool isRegularFile(const QString &path);

} // namespace ticket
