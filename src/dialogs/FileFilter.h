#pragma once
// The file dialog's filter list: pairs of label and pattern, each ended by a
// NUL, the list ended by a second NUL.
#include <QStringList>

// Qt name filters for a filter list: "label (patterns)", one per pair, in
// order. Patterns separated by ';' are joined by blanks. The list ends at
// the first empty item; a label without a pattern is dropped.
QStringList fileDialogFilters(const QString &list);
