#pragma once
// Our own versions of the resource library's dialogs. Each is modal over its
// owner; in/out arguments are changed only when the user confirms.
#include <QString>
#include <array>
#include <cstdint>

class QWidget;

// Per-digit settings of a digit group: ZeroMode 0 to 3, Shift 0 to keta - 1,
// FillZero 0 to keta. Returns 1 when confirmed; the three values are written
// back only then.
int Call_dlg100(QWidget *owner, std::int16_t keta, std::int16_t &zeroMode, std::int16_t &shift,
                std::int16_t &fillZero);

// A modal text dialog (the version dialog) showing text, lines ended by CR LF.
void Call_dlg110(QWidget *owner, int kind, const QString &text);

// The platform's date-and-time record: eight 16-bit fields.
struct SystemTime {
    std::uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
    std::uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

// Date picker. Non-zero when confirmed; then year, month and day are filled.
int Call_dlg111(QWidget *owner, SystemTime &date);

// Colour chooser over a 0x00BBGGRR colour and 17 custom colours. Non-zero when
// confirmed; then color holds the choice and custColors the edited table.
using CustomColors = std::array<std::uint32_t, 17>;
int ZanfoChooseColor(QWidget *owner, std::uint32_t &color, CustomColors &custColors);

// File-open dialog. filter is pairs of label and pattern, each ended by a NUL
// character, the list ended by a second NUL. It opens in the folder of
// initialPath (the nearest one that exists; on the file when it exists), or
// where the last choice was when initialPath is empty. Returns the chosen
// path, or the empty text when cancelled.
QString ZanfoFileDlg(QWidget *owner, int flags, const QString &filter, const QString &initialPath,
                     const QString &title);

// Folder picker, opening in startPath (or the nearest folder above it that
// exists). Returns the chosen folder, or the empty text when cancelled.
QString ZanfoFolderDlg(QWidget *owner, const QString &title, const QString &startPath = QString());
