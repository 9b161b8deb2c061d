/*
 * Encodes pictures with their sound into a video or animation file through FFmpeg, on a thread of
 * its own. open() sets up codecs, muxer and output and starts the worker; add() queues items,
 * waiting while the queue is full; finish() joins the worker, flushes the encoders and renames the
 * file into place, while cancel() discards it. Output goes to a temporary file beside the target,
 * so the target's name only ever receives a finished file. The first error is kept under the
 * mutex, makes add() return false and is reported by finish().
 */
#include "export/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <climits>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace video {

namespace {

QString ffmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// A null pointer means that this FFmpeg build has no such encoder, or that the format has no
// sound. The names are filled in even when the encoder is absent, so that open() can say what is
// missing.
struct Codecs {
    const AVCodec *picture = nullptr, *sound = nullptr;
    QString pictureName, soundName; // what the kind needs, for a message
};

// Tries the named encoders first, then whatever FFmpeg has for the codec id; null when neither
// gives a usable one.
const AVCodec *firstOf(std::initializer_list<const char *> names, AVCodecID id)
{
    for (const char *name : names)
        if (const AVCodec *c = avcodec_find_encoder_by_name(name)) return c;
    const AVCodec *c = avcodec_find_encoder(id);
    // An experimental encoder (FFmpeg's own Opus) is not offered.
    return c && !(c->capabilities & AV_CODEC_CAP_EXPERIMENTAL) ? c : nullptr;
}

Codecs codecsFor(Format format)
{
    switch (format) {
    case Format::Mp4:
        return {firstOf({"libx264"}, AV_CODEC_ID_H264), firstOf({"aac"}, AV_CODEC_ID_AAC), QStringLiteral("H.264"),
                QStringLiteral("AAC")};
    case Format::WebM:
        return {firstOf({"libvpx-vp9"}, AV_CODEC_ID_VP9), firstOf({"libopus"}, AV_CODEC_ID_OPUS), QStringLiteral("VP9"),
                QStringLiteral("Opus")};
    case Format::Lossless:
        return {firstOf({"ffv1"}, AV_CODEC_ID_FFV1), firstOf({"flac"}, AV_CODEC_ID_FLAC), QStringLiteral("FFV1"),
                QStringLiteral("FLAC")};
    case Format::Gif: return {firstOf({"gif"}, AV_CODEC_ID_GIF), nullptr, QStringLiteral("GIF"), {}};
    case Format::Apng: return {firstOf({"apng"}, AV_CODEC_ID_APNG), nullptr, QStringLiteral("APNG"), {}};
    }
    return {};
}

const char *muxerOf(Format format)
{
    switch (format) {
    case Format::Mp4: return "mp4";
    case Format::WebM: return "webm";
    case Format::Lossless: return "matroska";
    case Format::Gif: return "gif";
    case Format::Apng: return "apng";
    }
    return nullptr;
}

// The first of the codec's sample formats, or want when it takes that.
AVSampleFormat sampleFormatOf(const AVCodec *codec, AVSampleFormat want)
{
    // A codec without a list states no restriction, so the wanted format is tried as it is.
    if (!codec->sample_fmts) return want;
    for (const AVSampleFormat *f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == want) return want;
    return codec->sample_fmts[0];
}

int sampleRateOf(const AVCodec *codec, int want)
{
    // The list ends with 0. A wanted rate that is listed wins, else the highest one: 44100 against
    // 48000, 24000 and 16000 gives 48000, and the resampler set up in openSound bridges the
    // difference.
    if (!codec->supported_samplerates) return want;
    int best = 0;
    for (const int *r = codec->supported_samplerates; *r; ++r) {
        if (*r == want) return want;
        if (*r > best) best = *r; // Opus: 48 kHz
    }
    return best;
}

// One unit of work for the worker: a picture and the interleaved 16-bit stereo samples that go
// with it.
struct Item {
    QImage picture;
    std::vector<std::int16_t> sound;
};

} // namespace

// The suffix alone decides, whatever its case; nullopt for a suffix not listed, which open()
// reports as an unknown kind.
std::optional<Format> formatOfName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"mp4" || suffix == u"m4v" || suffix == u"mov") return Format::Mp4;
    if (suffix == u"webm") return Format::WebM;
    if (suffix == u"mkv") return Format::Lossless;
    if (suffix == u"gif") return Format::Gif;
    if (suffix == u"apng" || suffix == u"png") return Format::Apng;
    return std::nullopt;
}

QStringList encodersFor(Format format)
{
    const Codecs c = codecsFor(format);
    return {c.picture ? QString::fromLatin1(c.picture->name) : QString(),
            c.sound ? QString::fromLatin1(c.sound->name) : QString()};
}

// The FFmpeg objects carry no lock. The caller's thread touches them only before the worker starts
// and after stopWorker() has joined it; in between they belong to the worker. The queue, closing,
// failed and failure are what the two threads share while both run, and mutex guards them.
struct Encoder::Impl {
    Format format = Format::Mp4;
    QString finalPath, asidePath;
    QSize size, encodedSize;
    int inputRate = 44100;
    AVFormatContext *fmt = nullptr;
    AVCodecContext *venc = nullptr, *aenc = nullptr;
    AVStream *vs = nullptr, *as = nullptr;
    SwsContext *sws = nullptr;
    SwrContext *swr = nullptr;
    AVAudioFifo *fifo = nullptr;
    AVFrame *vframe = nullptr, *aframe = nullptr;
    AVPacket *packet = nullptr;
    // Samples per channel in one encoder frame. The default stays for codecs that take frames of
    // any length.
    int audioFrameSize = 1024;
    // The next time stamps, in units of each encoder's time base: pictures for the video, samples
    // per channel for the sound.
    std::int64_t videoPts = 0, audioPts = 0;
    bool headerWritten = false;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> queue;
    bool closing = false; // no more items come
    bool failed = false;
    Failure failure;

    ~Impl() { release(); }

    // Frees whatever exists and clears the pointers, so it may run after a half-finished open()
    // and again from the destructor. The worker must have been joined before, as it uses all of
    // this without a lock.
    void release()
    {
        sws_freeContext(sws);
        sws = nullptr;
        swr_free(&swr);
        if (fifo) av_audio_fifo_free(fifo);
        fifo = nullptr;
        av_frame_free(&vframe);
        av_frame_free(&aframe);
        av_packet_free(&packet);
        avcodec_free_context(&venc);
        avcodec_free_context(&aenc);
        if (fmt) {
            // avformat_free_context does not close the output, so that comes first. After a
            // successful finish() pb is already null here.
            if (fmt->pb) avio_closep(&fmt->pb);
            avformat_free_context(fmt);
            fmt = nullptr;
        }
    }

    Failure cannotWrite(const QString &why) { return {Failure::CannotWrite, why}; }

    Failure openPicture(const AVCodec *codec, int fps)
    {
        venc = avcodec_alloc_context3(codec);
        // The formats without chroma subsampling keep the exact size; the others round up to even
        // numbers, so 641 x 359 is encoded as 642 x 360 and encodePicture fills the extra edge.
        const bool lossless = format == Format::Lossless || format == Format::Gif || format == Format::Apng;
        // 4:2:0 pictures have whole chroma samples only for even sizes.
        encodedSize = lossless ? size : QSize((size.width() + 1) & ~1, (size.height() + 1) & ~1);
        venc->width = encodedSize.width();
        venc->height = encodedSize.height();
        // One tick per picture, which is why the time stamp can simply count pictures.
        venc->time_base = AVRational{1, fps};
        venc->framerate = AVRational{fps, 1};
        // Key frames at most two seconds apart, so that seeking stays quick.
        venc->gop_size = fps * 2;
        venc->pix_fmt = format == Format::Lossless ? AV_PIX_FMT_BGR0
                        : format == Format::Gif    ? AV_PIX_FMT_PAL8
                        : format == Format::Apng   ? AV_PIX_FMT_RGB24
                                                   : AV_PIX_FMT_YUV420P;
        if (format == Format::Mp4) {
            av_opt_set(venc->priv_data, "preset", "veryfast", 0);
            av_opt_set(venc->priv_data, "crf", "18", 0);
        } else if (format == Format::WebM) {
            av_opt_set(venc->priv_data, "deadline", "realtime", 0);
            av_opt_set_int(venc->priv_data, "cpu-used", 8, 0);
            av_opt_set_int(venc->priv_data, "row-mt", 1, 0);
            av_opt_set_int(venc->priv_data, "crf", 24, 0);
            // With a bit rate of 0, the crf set above makes VP9 encode for constant quality
            // instead of a target rate.
            venc->bit_rate = 0;
        } else if (format == Format::Lossless) {
            // Slices let every core encode a part of each picture.
            venc->level = 3;
            // FFV1 has slices only from version 3 on, which the level selects. The checksum for
            // each slice is switched off below.
            av_opt_set_int(venc->priv_data, "slices", 4, 0);
            av_opt_set_int(venc->priv_data, "slicecrc", 0, 0);
        }
        venc->thread_count = 0; // as many as there are cores
        // Has to be set before the codec is opened: containers that keep the codec's parameters in
        // their own header need them from the encoder at that point, not within the packets.
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) venc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int e = avcodec_open2(venc, codec, nullptr); e < 0)
            return cannotWrite(QStringLiteral("%1: %2").arg(QString::fromLatin1(codec->name), ffmpegError(e)));
        vs = avformat_new_stream(fmt, nullptr);
        // Copied after opening, because the encoder fills in its extra data only then.
        avcodec_parameters_from_context(vs->codecpar, venc);
        vs->time_base = venc->time_base;
        vs->avg_frame_rate = venc->framerate;
        vframe = av_frame_alloc();
        vframe->format = venc->pix_fmt;
        vframe->width = venc->width;
        vframe->height = venc->height;
        if (av_frame_get_buffer(vframe, 0) < 0) return cannotWrite(QStringLiteral("out of memory"));
        // The GIF needs no scaler: toPalette writes the palette indexes straight into the frame.
        if (format == Format::Gif) return {}; // mapped to the palette here
        // Source and target have the same size, so this converts only the pixel format and point
        // sampling loses nothing.
        sws = sws_getContext(venc->width, venc->height, AV_PIX_FMT_BGRA, venc->width, venc->height, venc->pix_fmt,
                             SWS_POINT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
        return sws ? Failure{} : cannotWrite(QStringLiteral("no picture conversion"));
    }

    Failure openSound(const AVCodec *codec)
    {
        aenc = avcodec_alloc_context3(codec);
        aenc->sample_fmt = sampleFormatOf(codec, AV_SAMPLE_FMT_S16);
        // May differ from the input rate; the time base and the converter below both follow the
        // encoder's rate.
        aenc->sample_rate = sampleRateOf(codec, inputRate);
        AVChannelLayout stereo{};
        av_channel_layout_default(&stereo, 2);
        av_channel_layout_copy(&aenc->ch_layout, &stereo);
        aenc->time_base = AVRational{1, aenc->sample_rate};
        if (format != Format::Lossless) aenc->bit_rate = 160000;
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) aenc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int e = avcodec_open2(aenc, codec, nullptr); e < 0)
            return cannotWrite(QStringLiteral("%1: %2").arg(QString::fromLatin1(codec->name), ffmpegError(e)));
        as = avformat_new_stream(fmt, nullptr);
        avcodec_parameters_from_context(as->codecpar, aenc);
        as->time_base = aenc->time_base;
        // A frame size of 0, or the variable-size capability, means that the encoder takes any
        // length; the default of 1024 then stays.
        if (aenc->frame_size > 0 && !(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
            audioFrameSize = aenc->frame_size;
        // Turns interleaved 16-bit stereo at the input rate into the encoder's own sample format
        // and rate.
        if (swr_alloc_set_opts2(&swr, &aenc->ch_layout, aenc->sample_fmt, aenc->sample_rate, &stereo, AV_SAMPLE_FMT_S16,
                                inputRate, 0, nullptr) < 0 ||
            swr_init(swr) < 0)
            return cannotWrite(QStringLiteral("no sound conversion"));
        // Needed because the sound of one picture rarely fills whole encoder frames. The size is
        // only a start: the FIFO grows when more is written.
        fifo = av_audio_fifo_alloc(aenc->sample_fmt, 2, audioFrameSize * 4);
        aframe = av_frame_alloc();
        aframe->format = aenc->sample_fmt;
        av_channel_layout_copy(&aframe->ch_layout, &aenc->ch_layout);
        aframe->sample_rate = aenc->sample_rate;
        aframe->nb_samples = audioFrameSize;
        if (!fifo || av_frame_get_buffer(aframe, 0) < 0) return cannotWrite(QStringLiteral("out of memory"));
        return {};
    }

    // Sends a frame (null: the end) and writes what comes out.
    bool send(AVCodecContext *enc, AVStream *stream, AVFrame *frame)
    {
        if (const int e = avcodec_send_frame(enc, frame); e < 0) return fail(ffmpegError(e));
        // One frame may yield no packet or several, so all are fetched. EAGAIN means the encoder
        // wants more input, EOF that it has been drained after the null frame.
        while (true) {
            const int e = avcodec_receive_packet(enc, packet);
            if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return true;
            if (e < 0) return fail(ffmpegError(e));
            // A picture lasts one frame; the muxer needs it for the last one.
            if (enc == venc && packet->duration == 0) packet->duration = 1;
            // The muxer may choose its own stream time base when the header is written. From 1/30
            // to 1/15360, time stamp 2 becomes 1024.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one serves for
            // the next round.
            if (const int w = av_interleaved_write_frame(fmt, packet); w < 0) return fail(ffmpegError(w));
            // Output is buffered, and a failed write may show only in the context's error field,
            // not in the return value above.
            if (fmt->pb->error < 0) return fail(ffmpegError(fmt->pb->error));
        }
    }

    // Keeps the first reason, as later errors tend to follow from it, and wakes an add() that
    // waits for room. It takes the mutex itself, so it must not be called with the mutex held. It
    // returns false so that callers can leave with "return fail(...)".
    bool fail(const QString &why)
    {
        std::lock_guard lock(mutex);
        if (!failed) failure = cannotWrite(why);
        failed = true;
        changed.notify_all();
        return false;
    }

    bool encodePicture(const QImage &picture)
    {
        QImage image = picture.convertToFormat(QImage::Format_RGB32);
        if (image.size() != encodedSize) {
            // Black beyond the board where the encoded size is larger.
            QImage padded(encodedSize, QImage::Format_RGB32);
            padded.fill(Qt::black);
            QPainter(&padded).drawImage(0, 0, image);
            image = padded;
        }
        // The encoder may still hold a reference to the previous picture's buffer; writing into it
        // without this would change a picture not yet encoded.
        if (av_frame_make_writable(vframe) < 0) return fail(QStringLiteral("out of memory"));
        if (format == Format::Gif) {
            toPalette(image);
            vframe->pts = videoPts++;
            return send(venc, vs, vframe);
        }
        const std::uint8_t *src[1] = {image.constBits()};
        const int stride[1] = {int(image.bytesPerLine())};
        sws_scale(sws, src, stride, 0, image.height(), vframe->data, vframe->linesize);
        vframe->pts = videoPts++;
        return send(venc, vs, vframe);
    }

    // The GIF's palette: the colours of the first picture, the most used
    // first when it has more than 256; a colour that comes later takes a
    // free entry while there is one, else the nearest (remembered, as the
    // board shows the same few again and again).
    std::vector<QRgb> palette;
    // Maps a colour to its palette index, both for exact entries and for colours replaced by their
    // nearest one.
    QHash<QRgb, std::uint8_t> indexOf;

    // Smallest squared distance in red, green and blue; on a tie the lower index wins. The largest
    // possible distance, 3 * 255 * 255 = 195075, is well within a long.
    std::uint8_t nearest(QRgb c)
    {
        int best = 0;
        long bestDistance = LONG_MAX;
        for (size_t i = 0; i < palette.size(); ++i) {
            const long dr = qRed(c) - qRed(palette[i]), dg = qGreen(c) - qGreen(palette[i]), db = qBlue(c) - qBlue(palette[i]);
            const long distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) bestDistance = distance, best = int(i);
        }
        return std::uint8_t(best);
    }

    // Fills vframe with palette indexes. The palette persists between pictures and only grows, so
    // an index once given keeps its colour for the whole file.
    void toPalette(const QImage &image)
    {
        if (palette.empty()) {
            QHash<QRgb, qint64> counts;
            for (int y = 0; y < image.height(); ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x) ++counts[line[x] | 0xff000000u];
            }
            std::vector<std::pair<qint64, QRgb>> byUse;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) byUse.emplace_back(it.value(), it.key());
            // Sorted by use, so that the entries beyond 256 that are dropped are the rarest;
            // colours used equally often come in no fixed order.
            std::sort(byUse.begin(), byUse.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
            for (size_t i = 0; i < byUse.size() && i < 256; ++i) palette.push_back(byUse[i].second);
            for (size_t i = 0; i < palette.size(); ++i) indexOf.insert(palette[i], std::uint8_t(i));
        }
        // For this pixel format the second plane holds the 256 palette entries. They are written
        // anew for each picture, with unused entries black.
        auto *colours = reinterpret_cast<std::uint32_t *>(vframe->data[1]);
        for (size_t i = 0; i < 256; ++i) colours[i] = i < palette.size() ? palette[i] : 0xff000000u;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            // Rows are reached through linesize, which may be larger than the picture's width
            // because of padding.
            std::uint8_t *out = vframe->data[0] + qsizetype(y) * vframe->linesize[0];
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = line[x] | 0xff000000u;
                auto it = indexOf.constFind(c);
                if (it == indexOf.cend() && palette.size() < 256) {
                    // A colour new on this picture takes a free entry.
                    palette.push_back(c);
                    colours[palette.size() - 1] = c;
                    it = indexOf.insert(c, std::uint8_t(palette.size() - 1));
                } else if (it == indexOf.cend()) {
                    // Reached only when all 256 entries are taken. The palette cannot change after
                    // that, so the remembered answer stays right.
                    it = indexOf.insert(c, nearest(c));
                }
                out[x] = it.value();
            }
        }
    }

    // Converted sound into the FIFO; full encoder frames out of it.
    bool encodeSound(const std::int16_t *samples, int frames, bool last)
    {
        // An upper bound that includes samples the converter still holds back from earlier calls.
        const int room = swr_get_out_samples(swr, frames);
        if (room > 0) {
            std::uint8_t **converted = nullptr;
            if (av_samples_alloc_array_and_samples(&converted, nullptr, 2, room, aenc->sample_fmt, 0) < 0)
                return fail(QStringLiteral("out of memory"));
            const std::uint8_t *in[1] = {reinterpret_cast<const std::uint8_t *>(samples)};
            // Null samples, passed by finish(), make the converter give out the rest it has kept.
            const int n = swr_convert(swr, converted, room, samples ? in : nullptr, frames);
            if (n > 0) av_audio_fifo_write(fifo, reinterpret_cast<void **>(converted), n);
            // All planes lie in one block that starts at the first pointer, so two frees are
            // enough: the samples, then the array of pointers.
            av_freep(&converted[0]);
            av_freep(&converted);
            if (n < 0) return fail(ffmpegError(n));
        }
        // With 1470 samples per picture and frames of 1024, the first picture gives one frame and
        // leaves 446, the second makes 1916 and leaves 892, the third makes 2362, gives two frames
        // and leaves 314. With last set, the remainder goes out too.
        while (av_audio_fifo_size(fifo) >= audioFrameSize || (last && av_audio_fifo_size(fifo) > 0)) {
            if (av_frame_make_writable(aframe) < 0) return fail(QStringLiteral("out of memory"));
            const int n = std::min(audioFrameSize, av_audio_fifo_size(fifo));
            av_audio_fifo_read(fifo, reinterpret_cast<void **>(aframe->data), n);
            // The last frame filled with silence where the encoder takes
            // whole frames only.
            const bool small = aenc->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME ||
                               aenc->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
            // A remainder of 314 in a 1024 frame gets 710 samples of silence, unless the encoder
            // accepts a short last frame, which is then sent with its true count.
            if (n < audioFrameSize && !small)
                av_samples_set_silence(aframe->data, n, audioFrameSize - n, 2, aenc->sample_fmt);
            aframe->nb_samples = n < audioFrameSize && small ? n : audioFrameSize;
            aframe->pts = audioPts;
            audioPts += aframe->nb_samples;
            if (!send(aenc, as, aframe)) return false;
            aframe->nb_samples = audioFrameSize;
        }
        return true;
    }

    void run()
    {
        while (true) {
            Item item;
            {
                std::unique_lock lock(mutex);
                // Wakes for work or for the end. An empty queue after the wait means closing is
                // set, so items queued before that are still taken.
                changed.wait(lock, [&] { return !queue.empty() || closing; });
                if (queue.empty()) return;
                item = std::move(queue.front());
                queue.pop_front();
                changed.notify_all();
                // After a failure the queue is emptied without encoding, so the thread can still
                // reach its end.
                if (failed) continue;
            }
            if (!encodePicture(item.picture)) continue;
            // Two values, left and right, make one sample frame: a vector of 2940 holds 1470.
            if (aenc) encodeSound(item.sound.data(), int(item.sound.size() / 2), false);
        }
    }

    // Lets the worker work off its queue and joins it; harmless when it never ran or is already
    // joined. Afterwards the caller's thread may use the codecs. closing stays set from then on,
    // so an Encoder serves one file.
    void stopWorker()
    {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }
};

Encoder::Encoder() : d(std::make_unique<Impl>())
{
    // The encoders' own statistics are no news to the user.
    av_log_set_level(AV_LOG_ERROR);
}

// Joins the worker before Impl goes, as destroying a running std::thread ends the program. After
// finish() nothing is left to discard and the finished file stays.
Encoder::~Encoder() { cancel(); }

// Checks suffix and encoders before creating anything, so those refusals leave no trace on disk.
// The thread starts last, when everything it uses is set up.
Failure Encoder::open(const Request &request)
{
    const std::optional<Format> format = formatOfName(request.path);
    if (!format) return {Failure::UnknownKind, QFileInfo(request.path).suffix()};
    const Codecs codecs = codecsFor(*format);
    QStringList missing;
    if (!codecs.picture) missing << codecs.pictureName;
    if (!codecs.sound && hasSound(*format)) missing << codecs.soundName;
    if (!missing.isEmpty()) return {Failure::NoEncoder, missing.join(QStringLiteral(", "))};

    d->format = *format;
    d->size = request.size;
    d->inputRate = request.sampleRate;
    d->finalPath = request.path;
    const QFileInfo info(request.path);
    // "trip.mp4" is written as ".trip.mp4.part" in the same folder, so the final rename stays
    // within one file system.
    d->asidePath = info.dir().filePath(QStringLiteral(".%1.part").arg(info.fileName()));
    if (avformat_alloc_output_context2(&d->fmt, nullptr, muxerOf(*format), nullptr) < 0 || !d->fmt)
        return d->cannotWrite(QStringLiteral("no muxer"));
    d->packet = av_packet_alloc();
    if (Failure f = d->openPicture(codecs.picture, request.fps)) return f;
    if (hasSound(*format))
        if (Failure f = d->openSound(codecs.sound)) return f;
    // An animated picture repeats for ever.
    if (*format == Format::Apng) av_opt_set_int(d->fmt->priv_data, "plays", 0, 0);
    if (*format == Format::Gif) av_opt_set_int(d->fmt->priv_data, "loop", 0, 0);
    const QByteArray aside = QFile::encodeName(d->asidePath);
    if (const int e = avio_open(&d->fmt->pb, aside.constData(), AVIO_FLAG_WRITE); e < 0)
        return d->cannotWrite(ffmpegError(e));
    if (const int e = avformat_write_header(d->fmt, nullptr); e < 0) {
        cancel();
        return d->cannotWrite(ffmpegError(e));
    }
    // From here on finish() accepts the recording; before that it answers "not open".
    d->headerWritten = true;
    d->worker = std::thread([impl = d.get()] { impl->run(); });
    return {};
}

bool Encoder::add(QImage picture, std::vector<std::int16_t> sound)
{
    // Waits while four items are queued, which keeps the memory for pictures bounded when encoding
    // is slower than the caller. A failure also ends the wait, and the item is then dropped.
    std::unique_lock lock(d->mutex);
    // A few frames ahead of the encoder: enough to keep it busy.
    d->changed.wait(lock, [&] { return d->queue.size() < 4 || d->failed; });
    if (d->failed) return false;
    d->queue.push_back({std::move(picture), std::move(sound)});
    d->changed.notify_all();
    return true;
}

Failure Encoder::finish()
{
    if (!d->headerWritten) return d->cannotWrite(QStringLiteral("not open"));
    d->stopWorker();
    // The order matters: the rest of the sound must reach its encoder before the null frames that
    // end both streams, since an encoder takes no frames after one. A failed step skips the
    // others.
    const bool ok = !d->failed && (!d->aenc || d->encodeSound(nullptr, 0, true)) && d->send(d->venc, d->vs, nullptr) &&
                    (!d->aenc || d->send(d->aenc, d->as, nullptr));
    if (ok) {
        const int e = av_write_trailer(d->fmt);
        if (e < 0) d->fail(ffmpegError(e));
        else if (d->fmt->pb->error < 0) d->fail(ffmpegError(d->fmt->pb->error));
        // The last buffered bytes go out on close: a full disk shows here.
        if (const int c = avio_closep(&d->fmt->pb); c < 0) d->fail(ffmpegError(c));
    }
    const Failure failure = d->failed ? d->failure : Failure{};
    d->headerWritten = false;
    d->release();
    std::error_code error;
    // Only after release(), when the file is closed. An existing file of that name is replaced
    // here and not sooner, so a failed recording leaves it as it was.
    if (!failure) std::filesystem::rename(d->asidePath.toStdU16String(), d->finalPath.toStdU16String(), error);
    if (failure || error) {
        QFile::remove(d->asidePath);
        return failure ? failure : d->cannotWrite(QString::fromLocal8Bit(error.message().c_str()));
    }
    return {};
}

void Encoder::cancel()
{
    d->stopWorker();
    // Read before release() clears fmt; it tells whether the temporary file was opened and so has
    // to be removed.
    const bool made = d->fmt && d->fmt->pb;
    d->release();
    if (made || d->headerWritten) QFile::remove(d->asidePath);
    d->headerWritten = false;
}

} // namespace video
