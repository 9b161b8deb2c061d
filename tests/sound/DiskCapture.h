#pragma once
// An audio engine on SDL's disk driver, which writes every mixed frame to a
// file in real time: the file is the mixer's timeline, frame for frame.
#include "sound/AudioEngine.h"
#include "sound/SoundSlots.h"
#include "TestSounds.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

struct DiskCapture {
    QTemporaryDir dir;
    QString captureFile = dir.filePath(QStringLiteral("capture.raw"));
    std::unique_ptr<sound::AudioEngine> engine;
    std::unique_ptr<SoundSlots> chimes;

    DiskCapture()
    {
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(captureFile));
        engine = std::make_unique<sound::AudioEngine>();
        chimes = std::make_unique<SoundSlots>(*engine, QStringLiteral("Test"));
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testsounds::writeFile(path, bytes);
        return path;
    }
    QString wav(const QString &name, const testsounds::Samples &stereo)
    {
        return file(name, testsounds::wavBytes(stereo, 2, sound::kMixRate));
    }

    // Closes the device (the capture file with it) and reads what came out,
    // from the first frame the mixer made: while the device is still paused
    // after opening, the driver writes silence of its own.
    testsounds::Samples finish()
    {
        chimes.reset();
        engine->close();
        const std::int64_t mixed = engine->framesMixed();
        engine.reset();
        testsounds::Samples out = testsounds::readCapture(captureFile);
        const std::int64_t lead = std::int64_t(out.size() / 2) - mixed;
        if (lead > 0) out.erase(out.begin(), out.begin() + lead * 2);
        return out;
    }
};

// Whether the capture holds exactly `sound` from mixer frame `at`.
inline bool holdsAt(const testsounds::Samples &capture, std::int64_t at, const testsounds::Samples &sound)
{
    if (at < 0 || size_t(at) * 2 + sound.size() > capture.size()) return false;
    return std::equal(sound.begin(), sound.end(), capture.begin() + at * 2);
}
