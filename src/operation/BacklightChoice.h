#pragma once
// What a backlight mode shows: which panel picture the board takes and the
// text colour of the ticket-number labels.
#include "settings/Settings.h"

#include <QString>
#include <cstdint>

struct BacklightChoice {
    enum class Picture { Keep, BuiltIn, UserFile };
    Picture picture = Picture::Keep;
    int builtIn = 0;        // index of the built-in picture, for BuiltIn
    QString userFile;       // for UserFile; when no file is there the picture stays
    std::uint32_t labelColor = 0x000000;
};

// Mode 0 (OFF), 1 (ON1) or 2 (ON2); any other mode keeps the picture and
// makes the labels black.
BacklightChoice backlightChoice(std::int16_t mode, const settings::Panel &panel);

// The ticket-number colour of a mode; black for a mode outside 0 to 2.
std::uint32_t ticketLabelColorOfMode(std::int16_t mode, const settings::Panel &panel);

// The box that reports a panel picture that could not be shown.
inline const QString kBacklightErrorTitle = QStringLiteral("エラー");
QString backlightErrorText(int number);
