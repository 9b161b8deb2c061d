#pragma once
// The settings a first run starts the simulator with: everything pointing at
// the bundled samples, so it shows and sounds like a board in service. The
// run command writes them beside the build's executable (in4 sample), an
// installed program into its configuration folder at its first start.
#include "platform/AppError.h"
#include "settings/Settings.h"

#include <QString>
#include <optional>

namespace settings {

// samplesDir: the folder holding the sample route, its broadcast script,
// chimes and ticket plug-ins (build/samples, or the installed samples).
Settings sampleSettings(const QString &samplesDir);

struct SampleWrite {
    enum Status { Written, Exists, NoSamples, Failed };
    Status status = Failed;
    std::optional<AppError> error; // when Failed
};

// Writes the sample settings for samplesDir to path, unless something (a
// file, a link, even a broken one) is there already: a settings file is
// never replaced by the sample.
SampleWrite writeSampleSettings(const QString &samplesDir, const QString &path);

} // namespace settings
