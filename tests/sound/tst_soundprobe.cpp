// The check behind "このファイルは再生できません": a file counts as playable
// exactly when its ending names a kind the slots play and its content opens
// as that kind.
#include "TestSounds.h"
#include "sound/SoundProbe.h"

#include <QTemporaryDir>
#include <QTest>
#include <sndfile.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace testsounds;

namespace {

// An MP3 (MPEG layer III) written by libsndfile; empty when it cannot.
QByteArray mp3Bytes(const QString &path)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    // libsndfile gives no handle when it cannot write this format; the empty result is then caught
    // in files_data().
    if (!f) return {};
    const Samples tone = pattern(4410, 1);
    // sf_write_short counts single samples, not frames, so the vector's size is the right count.
    sf_write_short(f, tone.data(), sf_count_t(tone.size()));
    // Closing writes out what the encoder still holds, so the file must not be read back before
    // this.
    sf_close(f);
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// A short OGG Vorbis file, which libsndfile reads but the slots do not play.
QByteArray oggBytes(const QString &path)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f) return {};
    const Samples tone = pattern(4410, 2);
    sf_write_short(f, tone.data(), sf_count_t(tone.size()));
    sf_close(f);
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

// files() writes each row's bytes under the row's name and compares the probe's answer, so name
// and content can be varied apart from each other. notRegularFiles() covers paths that have no
// readable content of their own.
class TstSoundProbe : public QObject {
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void notRegularFiles();
};

void TstSoundProbe::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playable");
    // The folder goes when this function returns; the rows hold the bytes themselves, so files()
    // does not need it.
    QTemporaryDir scratch;
    const QByteArray wav = wavBytes(pattern(4410, 3), 1, 44100);
    const QByteArray mp3 = mp3Bytes(scratch.filePath(QStringLiteral("made.mp3")));
    const QByteArray ogg = oggBytes(scratch.filePath(QStringLiteral("made.ogg")));
    QVERIFY(!mp3.isEmpty());
    // Without this check the ogg rows would prove nothing: they expect false, and empty bytes
    // would give false too.
    QVERIFY(!ogg.isEmpty());
    QTest::newRow("wav") << QStringLiteral("chime.wav") << wav << true;
    QTest::newRow("wav, upper case") << QStringLiteral("CHIME.WAV") << wav << true;
    QTest::newRow("mp3") << QStringLiteral("chime.mp3") << mp3 << true;
    // These same bytes are playable as chime.mp3 in the row above, so the refusal can come only
    // from the ending not matching the content.
    QTest::newRow("mp3 named .wav") << QStringLiteral("chime.wav") << mp3 << false;
    QTest::newRow("ogg") << QStringLiteral("chime.ogg") << ogg << false;
    QTest::newRow("ogg named .wav") << QStringLiteral("chime.wav") << ogg << false;
    QTest::newRow("midi") << QStringLiteral("tune.mid") << midiNote() << true;
    QTest::newRow("wav named .mid") << QStringLiteral("tune.mid") << wav << false;
    QTest::newRow("text named .wav") << QStringLiteral("note.wav") << QByteArray("not a sound\n") << false;
    QTest::newRow("empty wav") << QStringLiteral("empty.wav") << QByteArray() << false;
    QTest::newRow("wav named .txt") << QStringLiteral("chime.txt") << wav << false;
}

void TstSoundProbe::files()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playable);
    // Each row gets a fresh folder, so names used by several rows, such as chime.wav, do not meet.
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFile(path, bytes));
    QCOMPARE(sound::canPlaySoundFile(path), playable);
}

// Missing files, folders and pipes are not playable, and asking never blocks.
void TstSoundProbe::notRegularFiles()
{
    QTemporaryDir dir;
    QVERIFY(!sound::canPlaySoundFile(QString()));
    QVERIFY(!sound::canPlaySoundFile(dir.filePath(QStringLiteral("none.wav"))));
    // The folder has a playable ending, so the probe has to look at what the path is and not just
    // at its name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
    QVERIFY(!sound::canPlaySoundFile(dir.filePath(QStringLiteral("folder.wav"))));
#ifndef _WIN32
    for (const char *name : {"pipe.wav", "pipe.mid"}) {
        const QString fifo = dir.filePath(QLatin1String(name));
        // Opening a FIFO for reading normally blocks until someone opens it for writing, which
        // nobody does here. A probe that simply opened the path would hang the test.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(!sound::canPlaySoundFile(fifo));
    }
#endif
}

QTEST_GUILESS_MAIN(TstSoundProbe)
#include "tst_soundprobe.moc"
