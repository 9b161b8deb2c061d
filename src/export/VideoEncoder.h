#pragma once
// A video file made from pictures and 16-bit stereo sound through FFmpeg's
// libraries. The kind of file follows its name: .mp4 is H.264 and AAC (the
// H.264 encoder the installed FFmpeg has, libx264 first), .webm is VP9 and
// Opus, .mkv is FFV1 and FLAC, lossless, for pictures that must come back
// exactly; .gif and .apng (or .png) are animated pictures without sound,
// repeating for ever, the GIF's 256 colours those the board shows first
// (it has few). The file is written aside and renamed into place by finish(); a
// failure, cancel() or the encoder's end without finish() leaves nothing.
//
// Threads: the encoding runs on a worker of its own, which takes the frames
// add() queues (a few at most, add() waits while the queue is full).
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace video {

enum class Format { Mp4, WebM, Lossless, Gif, Apng };

// Whether a kind of file has sound.
constexpr bool hasSound(Format f) { return f != Format::Gif && f != Format::Apng; }

struct Failure {
    enum Kind {
        None,
        UnknownKind, // the file's name says no kind we write
        NoEncoder,   // the installed FFmpeg has none of the codecs (detail: which)
        CannotWrite, // opening, writing or renaming the file failed (detail: why)
    };
    Kind kind = None;
    QString detail;
    explicit operator bool() const { return kind != None; }
};

// The kind of file a name asks for (by its ending, any case).
std::optional<Format> formatOfName(const QString &path);

// The encoders the installed FFmpeg has for a kind of file, picture first:
// empty names where it has none (and for the sound of a kind without).
QStringList encodersFor(Format format);

struct Request {
    QString path;      // where the file goes
    QSize size;        // of every picture
    int fps = 30;      // pictures a second
    int sampleRate = 44100; // of the sound given to add()
};

class Encoder {
public:
    Encoder();
    ~Encoder(); // cancels what finish() did not end
    Encoder(const Encoder &) = delete;
    Encoder &operator=(const Encoder &) = delete;

    // Opens the encoders and the file aside.
    Failure open(const Request &request);
    // One picture and the sound that goes with it (interleaved stereo,
    // frames of it, any number). False once the worker has failed: then
    // finish() says why.
    bool add(QImage picture, std::vector<std::int16_t> sound);
    // Flushes the encoders, ends the file and renames it into place.
    Failure finish();
    // Stops and removes the file aside.
    void cancel();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace video
