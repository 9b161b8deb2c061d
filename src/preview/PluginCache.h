#pragma once
// The plug-in last read, kept while its file is unchanged: the preview
// redraws at every section update, and the options dialog asks the same
// file three times in a row.
#include "preview/TicketPlugin.h"

#include <functional>

namespace ticket {

// The plug-in at path, read again when the file's size or modification time
// has changed. The reference stays valid until the next call; UI thread only.
const ParseResult &cachedPlugin(const QString &path);

// Asks pathOf() for a path and reads the plug-in there, both on a thread of
// its own (an empty path reads nothing), for cachedPlugin() to take instead
// of reading the file itself if the file is still the same when it is asked
// for. The start-up reads the settings' plug-in this way while the windows
// are made: its checks load the barcode module. UI thread only.
void readPluginAhead(std::function<QString()> pathOf);

} // namespace ticket
