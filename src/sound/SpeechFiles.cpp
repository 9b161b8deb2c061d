/*
 * Looks for each required data file by name and answers false at the first one absent; the
 * contents are not read.
 */
#include "sound/SpeechFiles.h"

#include <QFileInfo>

namespace sound::speechfiles {

bool dictionaryPresent(const QString &dictionaryFolder)
{
    for (const char *name : {"sys.dic", "unk.dic", "char.bin", "matrix.bin", "dicrc"})
        if (!QFileInfo(dictionaryFolder + u'/' + QLatin1StringView(name)).isFile()) return false;
    return true;
}

bool voicePresent(const QString &dataParent)
{
    // A name may hold slashes: lang/jpx/ja is looked up two folders below this one.
    const QString data = dataParent + QStringLiteral("/espeak-ng-data/");
    for (const char *name : {"phontab", "phondata", "phonindex", "intonations", "ja_dict", "lang/jpx/ja"})
        if (!QFileInfo(data + QLatin1StringView(name)).isFile()) return false;
    return true;
}

} // namespace sound::speechfiles
