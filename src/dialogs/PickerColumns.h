#pragma once
// The file list of our file and folder pickers (Qt's own dialog): sizes and
// dates in the program's locale (Japanese) instead of the system's, and
// columns wide enough to read them.
#include <QDateTime>
#include <QString>

class QFileDialog;

// A file's size as the file list shows it: "711 バイト", "1.5 KB".
QString pickerSizeText(qint64 bytes);
// A modification time as the file list shows it: "2008/03/05 14:07".
QString pickerDateText(const QDateTime &when);

// Gives a dialog that is not shown yet the list above: call once, after its
// options are set.
void setPickerColumns(QFileDialog &dlg);
