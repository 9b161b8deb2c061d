/*
 * Switches the board's backlight: one choice, worked out from the mode and the panel settings,
 * decides both the picture behind the board and the colour of the ticket labels.
 */
#include "board/Form1.h"

#include "board/PanelPictureFile.h"
#include "board/TicketLabels.h"
#include "operation/BacklightChoice.h"
#include "platform/AppError.h"

#include <new>

void Form1::switchBacklight(std::int16_t mode, const settings::Panel &panel)
{
    const BacklightChoice choice = backlightChoice(mode, panel);
    try {
        switch (choice.picture) {
        case BacklightChoice::Picture::Keep:
            break;
        case BacklightChoice::Picture::BuiltIn:
            showBuiltInPicture(size_t(choice.builtIn));
            break;
        case BacklightChoice::Picture::UserFile:
            // No file at the path leaves the picture as it is, without a word.
            if (std::optional<QImage> picture = readPanelPicture(choice.userFile, size())) setPicture(*picture);
            break;
        }
    } catch (const AppError &e) {
        criticalBox_(kBacklightErrorTitle, backlightErrorText(e.number));
    } catch (const std::bad_alloc &) {
        criticalBox_(kBacklightErrorTitle, backlightErrorText(AppError::outOfMemory().number));
    }
    // Reached after a reported failure too, so the labels take the mode's colour even when the
    // user's picture could not be read.
    setTicketLabelColor(choice.labelColor);
}
