#pragma once
// Libraries of ours that the program loads when it first needs them (the
// speech engines, the MIDI synthesizer, the audio libraries, the barcode
// encoder), so that starting it does not load theirs. A module lies beside the program: in its folder, in the install's
// module folder (lib/lumika beside bin), or, for a program run from the build
// tree, in the build's bin folder.
#include <QLibrary>
#include <QString>
#include <QStringList>

namespace sound::modules {

// The folders searched, in order, for the program running now.
QStringList searchFolders();
// The file of module name (e.g. "lumika_speech"), or empty when there is none.
QString locate(const QString &name);
// The module's exported function entry, loading the module on first use
// (it stays loaded); null when the file does not load or lacks the entry.
QFunctionPointer resolve(const QString &path, const char *entry);
// The entry of module name as locate() and resolve() find it; null with why
// not, in words for the user: the file missing (with the folders searched),
// not loading (the loader's reason), or of another version (no such entry).
QFunctionPointer load(const QString &name, const char *entry, QString *why);

} // namespace sound::modules
