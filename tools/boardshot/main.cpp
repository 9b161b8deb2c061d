// Renders the board, as the simulator shows it, to PNG files without a
// visible window.
//
//   boardshot --route N [--fare-folder DIR] [--section S ... | every stop]
//             [--zoom P] [--out DIR] [--scroll-ms MS]
// writes DIR/N-SSS.png for stop SSS of route N at P % (100, 150, 200, 300,
// 400), one file per stop: a whole route's stills in one command.
//
//   boardshot --video OUT --route N [--fare-folder DIR] [--zoom P] [--fps 30|60]
//             [--dwell MS[,MS...]] [--lamp-test] [--broadcast] [--settings FILE.in4]
// writes the route run from its first stop to its last as a video with
// its chimes (.mp4, .webm or .mkv), printing its progress; --gif OUT (.gif
// or .apng) the same as an animated picture, without sound.
//
//   boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX
// the pictures of the documentation: OUT_PREFIX-startup.png (the board
// before any route), OUT_PREFIX-lamp.png (the lamp test of ROUTE), and after
// STEPS steps forward OUT_PREFIX-board.png and OUT_PREFIX-panel.png.
#include "RouteStills.h"
#include "RouteVideo.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "panel/frmCtl.h"

#include "ToolTranslation.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextStream>

#include <atomic>
#include <csignal>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(boardshot)
};

// What Qt says about the hidden platform the stills are drawn on (a window
// that cannot be raised or shaped there, no runtime folder without a
// desktop session) says nothing about the pictures: only the rest is shown.
QtMessageHandler qtDefaultHandler = nullptr;
void quietAboutThePlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QStringList platformNotes{QStringLiteral("This plugin does not support"),
                                           QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set")};
    if (type == QtWarningMsg || type == QtInfoMsg || type == QtDebugMsg)
        for (const QString &note : platformNotes)
            if (message.startsWith(note)) return;
    qtDefaultHandler(type, context, message);
}

int documentationPictures(const QStringList &args)
{
    AppContext ctx;
    const QString out = args[3];
    // The lamp test holds the lit board: take its picture then.
    ctx.setFreeze([&ctx, &out](int) { ctx.form1().grab().save(out + QStringLiteral("-lamp.png")); });
    QStringList errors;
    ctx.setMessageBox([&errors](const QString &text, bool) { errors << text; });
    // The pictures show the defaults, whatever settings file lies about.
    const QTemporaryDir noSettings;
    ctx.setSettingsFile(noSettings.filePath(QStringLiteral("none.in4")));
    ctx.start();
    frmCtl &ctl = ctx.ctl();
    QApplication::processEvents();
    ctx.form1().grab().save(out + QStringLiteral("-startup.png"));
    ctx.settings().folders.fareFolder = args[0];
    ctl.enterRoute(args[1]);
    ctl.setRoute();
    for (int i = args[2].toInt(); i > 0; --i) ctl.stepForward();
    if (!errors.isEmpty()) {
        QTextStream(stderr) << errors.join(u'\n') << '\n';
        return 1;
    }
    // Let a scrolling name enter the column before the picture is taken.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool ok = ctx.form1().grab().save(out + QStringLiteral("-board.png")) &&
                    ctl.grab().save(out + QStringLiteral("-panel.png"));
    return ok ? 0 : 1;
}

// Ctrl+C (or a kill) during a video: the video is cancelled, its file
// removed, rather than left half written.
std::atomic<bool> interrupted{false};
extern "C" void onInterrupt(int) { interrupted.store(true); }

int writeVideo(const QString &out, const QString &route, const QString &fareFolder,
               const QString &zoom, const QString &fps, const QString &dwell, bool lampTest, const QString &settingsFile,
               bool progressLines, bool broadcast)
{
    QTextStream err(stderr);
    VideoRequest request;
    request.out = out;
    request.route = route;
    request.fareFolder = fareFolder;
    request.settingsFile = settingsFile;
    request.lampTest = lampTest;
    request.broadcast = broadcast;
    bool ok = true, fpsOk = true;
    request.zoom = zoom.toInt(&ok);
    request.fps = fps.toInt(&fpsOk);
    ok = ok && fpsOk;
    if (!dwell.isEmpty())
        for (const QString &ms : dwell.split(u',')) {
            bool msOk = false;
            request.dwellMs << ms.trimmed().toInt(&msOk);
            ok = ok && msOk;
        }
    const QString problem = ok ? checkVideoRequest(request) : Text::tr("numbers are expected");
    if (!problem.isEmpty()) {
        err << "boardshot: " << problem << '\n';
        return 2;
    }
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    QElapsedTimer clock;
    clock.start();
    qint64 shownSecond = -1;
    QTextStream lines(stdout);
    request.progress = [&](qint64 done, qint64 total) {
        if (progressLines) {
            // For a program that runs the export and shows its progress.
            if (done % request.fps == 0 || done == total) lines << "progress " << done << ' ' << total << '\n' << Qt::flush;
            return !interrupted.load();
        }
        const qint64 second = done / request.fps;
        if (second != shownSecond || done == total) {
            shownSecond = second;
            const double speed = clock.elapsed() > 0 ? double(done) / request.fps * 1000.0 / double(clock.elapsed()) : 0;
            err << '\r' << Text::tr("%1 of %2 s, %3× real time").arg(second).arg(total / request.fps).arg(speed, 0, 'f', 1)
                << Qt::flush;
        }
        return !interrupted.load();
    };
    const VideoResult result = writeRouteVideo(request);
    if (shownSecond >= 0) err << '\n' << Qt::flush;
    if (result.cancelled) {
        err << "boardshot: " << Text::tr("cancelled; nothing written") << '\n';
        return 130;
    }
    if (!result.error.isEmpty()) {
        err << "boardshot: " << result.error << '\n';
        return 1;
    }
    QTextStream(stdout) << out << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // No window is seen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing is heard: a video's sound is mixed offline.
    qputenv("SDL_AUDIODRIVER", "dummy");
    qtDefaultHandler = qInstallMessageHandler(quietAboutThePlatform);
    QApplication app(argc, argv);
    installToolTranslations(app, QStringLiteral("boardshot"));
    QCommandLineParser parser;
    parser.setApplicationDescription(Text::tr("Writes the fare board as PNG files, one per stop of a route."));
    // Our own help option: Qt's catalogue has no Japanese for the text of
    // addHelpOption().
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Shows this help."));
    parser.addOption(help);
    const QCommandLineOption route(QStringLiteral("route"), Text::tr("The route number."), QStringLiteral("N"));
    const QCommandLineOption fareFolder(QStringLiteral("fare-folder"),
                                        Text::tr("Where N.hy3 lies (default: the current folder)."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption section(QStringLiteral("section"),
                                     Text::tr("A stop to take, from 1; repeat for more (default: every stop)."),
                                     QStringLiteral("S"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), Text::tr("100, 150, 200, 300 or 400 (default 100)."),
                                  QStringLiteral("P"), QStringLiteral("100"));
    const QCommandLineOption out(QStringLiteral("out"), Text::tr("Folder for the files (default: current)."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption scroll(QStringLiteral("scroll-ms"),
                                    Text::tr("How long a scrolling stop name has run (default 2500)."),
                                    QStringLiteral("MS"), QStringLiteral("2500"));
    const QCommandLineOption videoOut(QStringLiteral("video"),
                                      Text::tr("Writes the route run as a video: .mp4 (H.264, AAC), .webm (VP9, Opus) "
                                               "or .mkv (lossless)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption gifOut(QStringLiteral("gif"),
                                    Text::tr("Writes the route run as an animated picture: .gif or .apng (no sound)."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption fps(QStringLiteral("fps"), Text::tr("Video: 30 or 60 frames per second (default 30)."),
                                 QStringLiteral("N"), QStringLiteral("30"));
    const QCommandLineOption dwell(QStringLiteral("dwell"),
                                   Text::tr("Video: how long each stop is shown, in ms, a list for the stops in "
                                            "order, the last for the rest (default 10000)."),
                                   QStringLiteral("MS,..."));
    const QCommandLineOption lampTest(QStringLiteral("lamp-test"), Text::tr("Video: begin with the lamp test."));
    const QCommandLineOption settingsFile(QStringLiteral("settings"),
                                          Text::tr("Video: the board, chimes and folders of this settings file "
                                                   "(default: the defaults, no sound)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption broadcast(QStringLiteral("broadcast"),
                                       Text::tr("Video: each stop ends with the broadcast's next announcement (its chime "
                                                "and the line spoken, from the route's script) and steps when the line "
                                                "says so, instead of a plain data step."));
    QCommandLineOption progressLines(QStringLiteral("progress-lines"),
                                     Text::tr("Video: the progress as lines \"progress DONE TOTAL\" (frames) on "
                                              "standard output."));
    parser.addOptions({route, fareFolder, section, zoom, out, scroll, videoOut, gifOut, fps, dwell, lampTest, settingsFile,
                       broadcast, progressLines});
    parser.addPositionalArgument(QStringLiteral("FARE_FOLDER ROUTE STEPS OUT_PREFIX"),
                                 Text::tr("Without --route: the documentation's pictures."));
    parser.process(app);
    if (parser.isSet(help)) parser.showHelp(0);

    QTextStream err(stderr);
    if (!parser.isSet(route)) {
        if (parser.positionalArguments().size() != 4) {
            err << Text::tr("usage: boardshot --route N [options]  or  boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX") << '\n';
            return 2;
        }
        return documentationPictures(parser.positionalArguments());
    }

    if (parser.isSet(videoOut) || parser.isSet(gifOut))
        return writeVideo(parser.isSet(videoOut) ? parser.value(videoOut) : parser.value(gifOut), parser.value(route), parser.value(fareFolder), parser.value(zoom),
                          parser.value(fps), parser.value(dwell), parser.isSet(lampTest), parser.value(settingsFile),
                          parser.isSet(progressLines), parser.isSet(broadcast));

    StillsRequest request;
    request.route = parser.value(route);
    request.fareFolder = parser.value(fareFolder);
    request.outDir = parser.value(out);
    bool ok = true;
    request.zoom = parser.value(zoom).toInt(&ok);
    bool scrollOk = true;
    request.scrollMs = parser.value(scroll).toInt(&scrollOk);
    ok = ok && scrollOk;
    for (const QString &s : parser.values(section)) {
        bool sectionOk = false;
        request.sections << s.toInt(&sectionOk);
        ok = ok && sectionOk;
    }
    const QString problem = ok ? checkRequest(request) : Text::tr("numbers are expected");
    if (!problem.isEmpty()) {
        err << "boardshot: " << problem << '\n';
        return 2;
    }
    const StillsResult result = writeRouteStills(request);
    QTextStream outText(stdout);
    for (const QString &file : result.files) outText << file << '\n';
    if (!result.error.isEmpty()) {
        err << "boardshot: " << result.error << '\n';
        return 1;
    }
    return 0;
}
