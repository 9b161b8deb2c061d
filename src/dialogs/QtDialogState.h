#pragma once
// Qt's own file, folder and colour dialogs keep state of their own (the
// folders visited, the sidebar, the custom colours) in a QtProject.conf in
// the user's configuration folder: a second settings file nobody was told
// about. Every picker calls this before it makes a Qt dialog. It points Qt's
// user-scope settings at a folder inside our own executable file, which
// cannot exist, so the dialogs find nothing to read and nowhere to write.
// This program keeps no QSettings of its own; its settings are its own file.
void keepQtDialogStateOutOfUserSettings();
