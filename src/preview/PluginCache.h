#pragma once
// The plug-in last read, kept while its file is unchanged: the preview
// redraws at every section update, and the options dialog asks the same
// file three times in a row.
#include "preview/TicketPlugin.h"

namespace ticket {

// The plug-in at path, read again when the file's size or modification time
// has changed. The reference stays valid until the next call; UI thread only.
const ParseResult &cachedPlugin(const QString &path);

} // namespace ticket
