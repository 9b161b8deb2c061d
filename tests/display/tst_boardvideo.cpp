// boardshot --video end to end: the sample route written as a video and
// read back with FFmpeg's own tools, ffprobe and ffmpeg: its streams and
// length, its pictures against boardshot's stills, its chimes against the
// step times; and what an interrupted or failed export leaves (nothing).
#include "ToolRun.h"

#include "settings/SampleSettings.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kSamples = QStringLiteral(LUMIKA_BUILT_SAMPLES);
constexpr int kDwellMs = 3000, kStops = 16, kRate = 44100;

QProcessEnvironment toolEnv()
{
    QProcessEnvironment env = toolEnvironment();
    env.remove(u"QT_QPA_PLATFORM"_s); // the tool chooses the offscreen platform itself
    return env;
}

ToolRun<QString> boardshot(const QStringList &args)
{
    return runTool<QString>(QStringLiteral(BOARDSHOT_TOOL), args, 240000, toolEnv());
}

QByteArray ffmpegOut(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), args);
    if (!p.waitForFinished(120000)) return {};
    return p.readAllStandardOutput();
}

// A WAV of a tone that starts at full strength on its first sample: where
// it begins in the video's sound is where the mixer started it.
QByteArray toneWav()
{
    const int frames = kRate / 5;
    QByteArray pcm;
    for (int i = 0; i < frames; ++i) {
        const std::int16_t v = (i / 50) % 2 ? -12000 : 12000;
        char b[2];
        qToLittleEndian(v, b);
        pcm.append(b, 2).append(b, 2);
    }
    const auto le32 = [](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        return QByteArray(b, 4);
    };
    const auto le16 = [](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        return QByteArray(b, 2);
    };
    return "RIFF" + le32(quint32(36 + pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(2) + le32(kRate) +
           le32(kRate * 4) + le16(4) + le16(16) + "data" + le32(quint32(pcm.size())) + pcm;
}

// The first sample at or after from where the sound is not silent.
qint64 onsetFrom(const QByteArray &s16stereo, qint64 from)
{
    const auto *samples = reinterpret_cast<const std::int16_t *>(s16stereo.constData());
    const qint64 frames = s16stereo.size() / 4;
    for (qint64 f = from; f < frames; ++f)
        if (std::abs(samples[2 * f]) > 2000) return f;
    return -1;
}

QImage frameAt(const QString &video, qint64 index)
{
    const QByteArray png = ffmpegOut(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, video, u"-vf"_s,
                                                   u"select=eq(n\\,%1)"_s.arg(index), u"-frames:v"_s, u"1"_s,
                                                   u"-pix_fmt"_s, u"rgb24"_s, u"-f"_s, u"image2pipe"_s,
                                                   u"-vcodec"_s, u"png"_s, u"-"_s});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestBoardVideo : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString settingsFile; // the sample's, but the step chime is the tone and the route set silent

    QStringList routeArgs(const QString &out) const
    {
        return {u"--video"_s, out, u"--route"_s, u"1"_s, u"--fare-folder"_s, kSamples, u"--zoom"_s, u"200"_s,
                u"--dwell"_s, QString::number(kDwellMs), u"--settings"_s, settingsFile};
    }

    // Where the tone starts after each step, in sound frames from the
    // step's time; they must all be within one encoder frame (1024).
    void checkChimes(const QString &video, qint64 tolerance)
    {
        const QByteArray pcm = ffmpegOut(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, video, u"-f"_s, u"s16le"_s,
                                                       u"-ac"_s, u"2"_s, u"-ar"_s, QString::number(kRate), u"-"_s});
        QVERIFY(pcm.size() > 0);
        QCOMPARE(onsetFrom(pcm, 0), qint64(kRate) * kDwellMs / 1000); // nothing before the first step
        for (int step = 1; step < kStops; ++step) {
            const qint64 at = qint64(kRate) * kDwellMs / 1000 * step;
            const qint64 onset = onsetFrom(pcm, at - 2048);
            QVERIFY2(std::abs(onset - at) <= tolerance,
                     qPrintable(u"step %1: tone at %2, step at %3"_s.arg(step).arg(onset).arg(at)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(u"ffprobe"_s).isEmpty(), "ffprobe missing: scripts/install-deps");
        QFile tone(dir.filePath(u"tone.wav"_s));
        QVERIFY(tone.open(QIODevice::WriteOnly));
        tone.write(toneWav());
        tone.close();
        // The sample's board; of its chimes only the step's, the tone.
        settings::Settings s = settings::sampleSettings(kSamples);
        s.sounds.routeSet.clear();
        s.sounds.step.rule = settings::ChimeChoice::kAlways;
        s.sounds.step.always = tone.fileName();
        settingsFile = dir.filePath(u"video.in4"_s);
        QVERIFY(!settings::saveSettings(settingsFile, s));
    }

    // The default kind: H.264 and AAC in MP4, as long as the route's dwell
    // times, the board at its size, the chimes where the steps are.
    void mp4HasTheRouteAndItsChimes()
    {
        const QString out = dir.filePath(u"route.mp4"_s);
        const auto run = boardshot(routeArgs(out));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out + u'\n');
        QVERIFY2(run.err.contains(u"48 of 48 s"_s), qPrintable(run.err)); // the progress line
        const QJsonObject probe = QJsonDocument::fromJson(ffmpegOut(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-of"_s,
                                                                                   u"json"_s, u"-show_streams"_s,
                                                                                   u"-show_format"_s, out}))
                                      .object();
        const QJsonArray streams = probe[u"streams"_s].toArray();
        QCOMPARE(streams.size(), 2);
        QCOMPARE(streams[0][u"codec_name"_s].toString(), u"h264"_s);
        QCOMPARE(streams[0][u"width"_s].toInt(), 1036);
        QCOMPARE(streams[0][u"height"_s].toInt(), 480);
        QCOMPARE(streams[0][u"avg_frame_rate"_s].toString(), u"30/1"_s);
        QCOMPARE(streams[0][u"nb_frames"_s].toString(), QString::number(kStops * kDwellMs * 30 / 1000));
        QCOMPARE(streams[1][u"codec_name"_s].toString(), u"aac"_s);
        QCOMPARE(streams[1][u"sample_rate"_s].toString(), u"44100"_s);
        const double duration = probe[u"format"_s][u"duration"_s].toString().toDouble();
        QVERIFY2(std::abs(duration - kStops * kDwellMs / 1000.0) < 0.05, qPrintable(QString::number(duration)));
        checkChimes(out, 1024);
        QCOMPARE(QDir(dir.path()).entryList({u".*part"_s}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The lossless kind gives the pictures back exactly: the frame at a
    // stop's time plus the stills' scroll time is that stop's still, also
    // where the name scrolls (9, 13); the sound is exact to the frame. At
    // 60 frames a second a frame's time is no whole millisecond.
    void losslessFramesAreTheStills_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("fps");
        QTest::newRow("200 %, 30 fps") << 200 << 30;
        QTest::newRow("100 %, 60 fps") << 100 << 60;
    }
    void losslessFramesAreTheStills()
    {
        QFETCH(int, zoom);
        QFETCH(int, fps);
        const QString out = dir.filePath(u"route-%1-%2.mkv"_s.arg(zoom).arg(fps));
        QStringList args = routeArgs(out);
        args[args.indexOf(u"--zoom"_s) + 1] = QString::number(zoom);
        QCOMPARE(boardshot(args << u"--fps"_s << QString::number(fps)).exitCode, 0);
        QTemporaryDir stills;
        QCOMPARE(boardshot({u"--route"_s, u"1"_s, u"--fare-folder"_s, kSamples, u"--zoom"_s, QString::number(zoom),
                            u"--out"_s, stills.path()})
                     .exitCode,
                 0);
        for (int stop : {1, 9, 13, 16}) {
            const qint64 index = (qint64(stop - 1) * kDwellMs + 2500) * fps / 1000;
            const QImage still = QImage(stills.filePath(u"1-%1.png"_s.arg(stop, 3, 10, QLatin1Char('0'))))
                                     .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(frameAt(out, index) == still, qPrintable(u"stop %1"_s.arg(stop)));
        }
        checkChimes(out, 0);
    }

    // The animated pictures: the same frames, exact, without sound.
    void animatedPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("codec");
        QTest::newRow("gif") << u"route.gif"_s << u"gif"_s;
        QTest::newRow("apng") << u"route.apng"_s << u"apng"_s;
    }
    void animatedPictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, codec);
        const QString out = dir.filePath(name);
        QCOMPARE(boardshot({u"--gif"_s, out, u"--route"_s, u"1"_s, u"--fare-folder"_s, kSamples, u"--dwell"_s, u"1000"_s})
                     .exitCode,
                 0);
        const QByteArray streams = ffmpegOut(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-count_frames"_s, u"-show_entries"_s,
                                                            u"stream=codec_name,nb_read_frames"_s, u"-of"_s,
                                                            u"csv=p=0"_s, out});
        QCOMPARE(streams.trimmed(), (codec + u",%1"_s.arg(kStops * 30)).toUtf8());
        QTemporaryDir stills;
        QCOMPARE(boardshot({u"--route"_s, u"1"_s, u"--fare-folder"_s, kSamples, u"--scroll-ms"_s, u"500"_s, u"--out"_s,
                            stills.path()})
                     .exitCode,
                 0);
        for (int stop : {1, 9, 16}) {
            const QImage still = QImage(stills.filePath(u"1-%1.png"_s.arg(stop, 3, 10, QLatin1Char('0'))))
                                     .convertToFormat(QImage::Format_RGB32);
            QVERIFY2(frameAt(out, (stop - 1) * 30 + 15) == still, qPrintable(u"stop %1"_s.arg(stop)));
        }
    }

    // With the broadcast, each dwell ends with the script's next line: the
    // sample's first and last lines step nothing, so stop 1 and the last
    // stop are shown twice; the lines are spoken (every chime is off here,
    // so what sounds is the speech) from the first 送り on.
    void broadcastSpeaksTheScript()
    {
        settings::Settings s = settings::sampleSettings(kSamples);
        s.sounds = settings::Sounds{};
        const QString silent = dir.filePath(u"speech-only.in4"_s);
        QVERIFY(!settings::saveSettings(silent, s));
        const QString out = dir.filePath(u"broadcast.mp4"_s);
        const auto run = boardshot({u"--video"_s, out, u"--route"_s, u"1"_s, u"--dwell"_s, u"1000"_s, u"--settings"_s,
                                    silent, u"--broadcast"_s});
        QCOMPARE(run.exitCode, 0);
        const double duration = ffmpegOut(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_entries"_s, u"format=duration"_s,
                                                         u"-of"_s, u"csv=p=0"_s, out})
                                    .trimmed()
                                    .toDouble();
        QVERIFY2(std::abs(duration - (kStops + 2)) < 0.05, qPrintable(QString::number(duration)));
        const QByteArray pcm = ffmpegOut(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, out, u"-f"_s, u"s16le"_s, u"-ac"_s,
                                                       u"2"_s, u"-ar"_s, QString::number(kRate), u"-"_s});
        const qint64 speech = onsetFrom(pcm, 0);
        QVERIFY2(speech >= kRate && speech < kRate * 3 / 2, qPrintable(QString::number(speech)));
        QVERIFY(onsetFrom(pcm, qint64(kRate) * 10) < kRate * 11); // still speaking further on
    }

    void lampTestComesFirst()
    {
        const QString out = dir.filePath(u"lamp.mkv"_s);
        QCOMPARE(boardshot(routeArgs(out) << u"--lamp-test"_s << u"--dwell"_s << u"100"_s).exitCode, 0);
        const QByteArray frames = ffmpegOut(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-count_frames"_s, u"-select_streams"_s,
                                                           u"v"_s, u"-show_entries"_s, u"stream=nb_read_frames"_s,
                                                           u"-of"_s, u"csv=p=0"_s, out});
        QCOMPARE(frames.trimmed().toInt(), 90 + kStops * 3); // three seconds of lamps, then 100 ms a stop
        const QImage lamps = frameAt(out, 45), first = frameAt(out, 90);
        QVERIFY(!lamps.isNull());
        QVERIFY(lamps != first);
    }

    // Interrupted half way: no file, nothing aside.
    void cancelLeavesNothing()
    {
        QTemporaryDir outDir;
        const QString out = outDir.filePath(u"cancelled.mp4"_s);
        QProcess p;
        p.setProcessEnvironment(toolEnv());
        p.start(QStringLiteral(BOARDSHOT_TOOL), routeArgs(out));
        QVERIFY(p.waitForStarted());
        QByteArray err;
        while (!err.contains(" of ") && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            err += p.readAllStandardError();
        }
        p.terminate();
        QVERIFY(p.waitForFinished(30000));
        err += p.readAllStandardError();
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 130, err.constData());
        QCOMPARE(QDir(outDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void fullDiskSaysSoAndLeavesNothing()
    {
        if (geteuid() != 0) QSKIP("a small tmpfs needs root");
        QTemporaryDir mountPoint;
        QVERIFY(::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0, "size=1m") == 0);
        const QString out = mountPoint.filePath(u"full.mkv"_s);
        const auto run = boardshot(routeArgs(out));
        const QStringList left = QDir(mountPoint.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        ::umount(QFile::encodeName(mountPoint.path()).constData());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(u"cannot write: No space left on device"_s), qPrintable(run.err));
        QCOMPARE(left, QStringList());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("kind") << QStringList{u"--video"_s, u"x.avi"_s, u"--route"_s, u"1"_s} << u".mp4"_s;
        QTest::newRow("fps") << QStringList{u"--video"_s, u"x.mp4"_s, u"--route"_s, u"1"_s, u"--fps"_s, u"25"_s}
                             << u"30 or 60"_s;
        QTest::newRow("dwell") << QStringList{u"--video"_s, u"x.mp4"_s, u"--route"_s, u"1"_s, u"--dwell"_s, u"0"_s}
                               << u"dwell"_s;
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const auto run = boardshot(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(!QFile::exists(u"x.mp4"_s) && !QFile::exists(u"x.avi"_s));
    }
};

QTEST_GUILESS_MAIN(TestBoardVideo)
#include "tst_boardvideo.moc"
