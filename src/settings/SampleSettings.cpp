#include "settings/SampleSettings.h"

#include "settings/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace settings {

Settings sampleSettings(const QString &samplesDir)
{
    const QDir dir(samplesDir);
    auto file = [&dir](const char *name) { return QDir::toNativeSeparators(dir.absoluteFilePath(QString::fromLatin1(name))); };
    Settings s;
    s.folders.fareFolder = QDir::toNativeSeparators(dir.absolutePath());
    s.folders.broadcastFolder = s.folders.fareFolder;

    s.sounds.routeSet = file("jingle.mid");
    s.sounds.key = file("key.wav");
    s.sounds.step.rule = ChimeChoice::kAlways;
    s.sounds.step.playing = ChimeChoice::kPlayAlong;
    s.sounds.step.always = file("pinpon.wav");
    s.sounds.step.byValue = {file("pinpon.wav"), file("arrival.wav"), file("jingle.mid")};
    // The script's flags choose: pinpon before a next-stop line, the
    // three-tone chime at the terminal, the jingle for the greetings.
    s.sounds.broadcast.rule = ChimeChoice::kByValue;
    s.sounds.broadcast.playing = ChimeChoice::kPlayToEnd;
    s.sounds.broadcast.always = file("pinpon.wav");
    s.sounds.broadcast.byValue = {file("pinpon.wav"), file("arrival.wav"), file("jingle.mid")};

    s.preview.enabled = true;
    s.preview.pluginFile = file("barcode.4SP");

    // The console below the board, its ticket strip open; the stop name
    // scrolls at the column's own pace.
    s.board = {0, 0};
    s.console.leftTwips = 0;
    s.console.topTwips = 260 * 15;
    s.console.previewOpen = true;
    s.console.scrollSpeed = 5;
    s.console.scrollStartWait = 1500;
    return s;
}

SampleWrite writeSampleSettings(const QString &samplesDir, const QString &path)
{
    if (!QFileInfo(samplesDir).isDir()) return {SampleWrite::NoSamples, std::nullopt};
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return {SampleWrite::Exists, std::nullopt};
    if (std::optional<AppError> e = saveSettings(path, sampleSettings(samplesDir))) return {SampleWrite::Failed, std::move(e)};
    return {SampleWrite::Written, std::nullopt};
}

} // namespace settings
