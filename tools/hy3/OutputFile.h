#pragma once
// Writing the tool's output file whole or not at all: the bytes go to a new
// file beside it, which replaces the old one only once it is complete. An
// existing output keeps its permissions (and its owner, where we may set it).
// Failures come back as one line a person can act on.
#include <QByteArray>
#include <QString>

namespace hy3tool {

struct WriteResult {
    bool ok = true;
    QString error; // "OUT: cannot write: disk full", empty when ok
};

WriteResult writeWhole(const QString &path, const QByteArray &bytes);

// What an errno value of a failed create, write or rename means here.
QString writeErrorText(int err);

} // namespace hy3tool
