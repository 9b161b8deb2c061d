#include "RouteVideo.h"

#include "app/AppContext.h"
#include "app/RouteOperations.h"
#include "operation/RouteState.h"
#include "board/BoardPresenter.h"
#include "board/BoardZoomView.h"
#include "board/Form1.h"
#include "export/VideoEncoder.h"
#include "gui/BoardScale.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "sound/AudioEngine.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(boardshot)
};

constexpr int kDefaultDwellMs = 10000;
constexpr int kMaxDwellMs = 3600 * 1000;

QString failureText(const video::Failure &f, const QString &path)
{
    switch (f.kind) {
    case video::Failure::None: return {};
    case video::Failure::UnknownKind:
        return Text::tr("%1: the name must end in .mp4 (H.264 and AAC), .webm (VP9 and Opus), .mkv (lossless), "
                        ".gif or .apng (animated pictures)").arg(path);
    case video::Failure::NoEncoder:
        return Text::tr("the installed FFmpeg has no encoder for %1; install one (Debian: libavcodec59 with libx264) "
                        "or choose another kind of file").arg(f.detail);
    case video::Failure::CannotWrite: return Text::tr("%1: cannot write: %2").arg(path, f.detail);
    }
    return {};
}

} // namespace

QString checkVideoRequest(const VideoRequest &request)
{
    if (boardscale::validZoom(request.zoom) != request.zoom)
        return Text::tr("zoom must be one of 100, 150, 200, 300, 400 (percent)");
    if (request.fps != 30 && request.fps != 60) return Text::tr("frames per second must be 30 or 60");
    for (int ms : request.dwellMs)
        if (ms < 1 || ms > kMaxDwellMs) return Text::tr("a dwell time is 1 ms to one hour");
    if (!video::formatOfName(request.out)) return failureText({video::Failure::UnknownKind, {}}, request.out);
    return {};
}

VideoResult writeRouteVideo(const VideoRequest &request)
{
    VideoResult result;
    result.error = checkVideoRequest(request);
    if (!result.error.isEmpty()) return result;

    // The simulator's sounds go to the offline mixer below, not to a device.
    sound::AudioEngine mixer(sound::AudioEngine::Options{512, true});
    SoundSlots chimes(mixer, QStringLiteral("video"));

    AppContext ctx;
    QStringList messages;
    ctx.setMessageBox([&messages](const QString &text, bool) { messages << text; });
    // A copy of the settings: the video changes nothing the user keeps.
    const QTemporaryDir settingsCopy;
    const QString settingsPath = settingsCopy.filePath(QStringLiteral("video.in4"));
    if (!request.settingsFile.isEmpty() && !QFile::copy(request.settingsFile, settingsPath)) {
        result.error = Text::tr("%1: cannot read the settings").arg(request.settingsFile);
        return result;
    }
    ctx.setSettingsFile(settingsPath);
    std::function<void(int)> lampTest = [](int) {};
    ctx.setFreeze([&lampTest](int ms) { lampTest(ms); });
    // One speech engine a process: the video's, on the offline mixer.
    if (request.broadcast) ctx.broadcast().createSpeech = [] { return std::unique_ptr<sound::SpeechVoice>(); };
    ctx.start();
    Settings &s = ctx.settings();
    if (!request.fareFolder.isEmpty()) s.folders.fareFolder = request.fareFolder;
    // Nothing waits for a chime: the timeline is the dwell times alone.
    s.sounds.step.playing = settings::ChimeChoice::kPlayAlong;
    s.sounds.broadcast.playing = settings::ChimeChoice::kPlayAlong;
    QObject::connect(&ctx.sound(), &SoundSlots::playRequested, &chimes,
                     [&chimes](const QString &path, const QString &slot, int) { chimes.PlaySoundFile(path, slot, 0, 0); });

    qint64 now = 0;
    ctx.form1().setScrollClock([&now] { return now; });
    BoardPresenter &presenter = ctx.presenter();
    presenter.setZoom(request.zoom);
    presenter.view().refresh();

    const auto framesOf = [&](qint64 ms) { return (ms * request.fps + 999) / 1000; };
    const int fps = request.fps;
    video::Encoder encoder;
    qint64 frame = 0, total = 0;
    bool stopped = false;
    // Frames up to count more, each at its time on the clock, with the sound
    // from its start to the next frame's.
    const auto emitFrames = [&](qint64 count) {
        for (qint64 i = 0; i < count && !stopped; ++i, ++frame) {
            now = frame * 1000 / fps;
            ctx.form1().advanceScrollTo(now);
            presenter.view().refresh();
            const qint64 from = frame * sound::kMixRate / fps, to = (frame + 1) * sound::kMixRate / fps;
            std::vector<std::int16_t> pcm(size_t((to - from) * sound::kMixChannels));
            mixer.render(pcm.data(), int(to - from));
            if (!encoder.add(presenter.picture(), std::move(pcm))) stopped = true;
            else if (request.progress && !request.progress(frame + 1, total)) stopped = result.cancelled = true;
        }
        // What happens next (a step, the end of the lamp test) happens at
        // the next frame's time.
        now = frame * 1000 / fps;
    };

    // The route set, as the panel's keypad and "リセット" do.
    ctx.ctl().enterRoute(request.route);
    bool opened = false;
    int count = 0;
    // The announcements, on the offline mixer; loaded once the route is set.
    Broadcast tape(chimes, s.sounds);
    // What the video shows: one dwell after another, each at a stop, each
    // but the last ended by an advance (a data step or the broadcast's 送り).
    QList<qint64> dwellFrames;
    const auto plan = [&] {
        count = ctx.route().RecordCount;
        const auto dwellAt = [&](int k) {
            return framesOf(request.dwellMs.isEmpty() ? kDefaultDwellMs : request.dwellMs.value(k, request.dwellMs.last()));
        };
        int line = tape.currentIndex();
        for (int k = ctx.route().CurIndex; k < count;) {
            dwellFrames << dwellAt(k);
            const bool announced = request.broadcast && line < tape.count();
            if (announced) ++line;
            if (!announced || tape.stepFlag(line) == 1) ++k;
        }
    };
    const auto openEncoder = [&](qint64 extraFrames) {
        total = extraFrames;
        for (qint64 f : std::as_const(dwellFrames)) total += f;
        const QImage first = presenter.picture();
        const video::Failure f = encoder.open({request.out, first.size(), fps, sound::kMixRate});
        result.error = failureText(f, request.out);
        opened = result.error.isEmpty();
        return opened;
    };
    // The route's length is known once the route set has read its file,
    // while the lamp test holds the board.
    lampTest = [&](int ms) {
        if (request.broadcast) {
            const auto loaded = tape.LoadTapeData(operation::withSeparator(s.folders.broadcastFolder),
                                                  operation::routeFileBase(ctx.route().RouteNo));
            if (loaded != Broadcast::LoadResult::Loaded) {
                result.error = Text::tr("route %1 has no broadcast script (%2tp.csv in %3)")
                                   .arg(ctx.route().RouteNo, operation::routeFileBase(ctx.route().RouteNo),
                                        s.folders.broadcastFolder.isEmpty() ? QStringLiteral(".") : s.folders.broadcastFolder);
                return;
            }
            tape.InitSpeech();
        }
        plan();
        // The lit board is on while the lamp test holds it.
        if (request.lampTest && openEncoder(framesOf(ms))) emitFrames(framesOf(ms));
    };
    ctx.ctl().setRoute();
    lampTest = [](int) {};
    if (!result.error.isEmpty()) return result;
    if (!messages.isEmpty()) {
        encoder.cancel();
        result.error = messages.join(u'\n');
        return result;
    }
    if (!opened && result.error.isEmpty()) openEncoder(0);
    if (!opened) return result;

    const auto dataStep = [&ctx](int index) { ctx.routes().DataStep(index); };
    for (qsizetype i = 0; i < dwellFrames.size() && !stopped; ++i) {
        if (i > 0) {
            // As the panel's broadcast "送り" does, or its "データ送り".
            if (request.broadcast && tape.currentIndex() < tape.count()) tape.pressNext(dataStep);
            else ctx.routes().DataStep(1);
        }
        emitFrames(dwellFrames[i]);
    }
    result.frames = frame;
    if (result.cancelled) {
        encoder.cancel();
        return result;
    }
    result.error = failureText(encoder.finish(), request.out);
    return result;
}
