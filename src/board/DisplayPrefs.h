#pragma once
// The windows' own preferences that are not settings: the board's zoom and
// the console's ticket company, kept in the user's configuration folder in a
// file of their own, apart from the settings file.
#include <QString>

namespace displayprefs {

// display.ini in the user's configuration folder of this program.
QString defaultFile();

// The remembered zoom in percent; 100 when there is none, the file cannot be
// read, is not a regular file, or holds anything but a zoom step.
int loadZoom(const QString &file);
// Remembers the zoom; an empty file name or a target that is not a regular
// file keeps nothing.
void saveZoom(const QString &file, int percent);

// The company last chosen for the ticket preview, by name; empty when there
// is none or the file cannot be read. A name longer than a plug-in may give
// is not one.
QString loadCompany(const QString &file);
void saveCompany(const QString &file, const QString &name);

} // namespace displayprefs
