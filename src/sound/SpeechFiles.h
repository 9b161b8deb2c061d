#pragma once
// Whether the speech engines' data is installed: MeCab's dictionary and the
// espeak-ng Japanese voice. File checks only, nothing is loaded.
#include <QString>

namespace sound::speechfiles {

// The UTF-8 IPADIC dictionary's files in dictionaryFolder.
bool dictionaryPresent(const QString &dictionaryFolder);
// The Japanese voice under dataParent (the folder holding espeak-ng-data).
bool voicePresent(const QString &dataParent);

} // namespace sound::speechfiles
