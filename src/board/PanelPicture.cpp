#include "board/PanelPicture.h"

#include <QByteArray>
#include <QColor>
#include <QResource>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr int kWidth = 517;
constexpr int kHeight = 240;

// The asset's header: a binary netpbm greyscale picture of the board's size.
constexpr QByteArrayView kHeader("P5\n517 240\n255\n");

// How long the board waits for a promised picture before it reads its own:
// the worker reads it in under a millisecond, so a longer wait means the
// worker is held up, and the board must not wait with it.
constexpr std::chrono::seconds kPromiseWait{2};

// The picture read ahead: promised, then delivered, then taken once.
struct Ahead {
    std::mutex mutex;
    std::condition_variable delivered;
    bool promised = false;
    std::optional<QImage> picture;
};

Ahead &ahead()
{
    static Ahead a;
    return a;
}

} // namespace

void promisePanelPicture()
{
    Ahead &a = ahead();
    const std::lock_guard lock(a.mutex);
    a.promised = true;
}

void deliverPanelPicture()
{
    QImage picture = builtInPanelPicture();
    Ahead &a = ahead();
    {
        const std::lock_guard lock(a.mutex);
        // A board that stopped waiting has read its own.
        if (!a.promised) return;
        a.picture = std::move(picture);
    }
    a.delivered.notify_all();
}

QImage makePanelPicture()
{
    Ahead &a = ahead();
    std::unique_lock lock(a.mutex);
    const bool delivered = a.promised && a.delivered.wait_for(lock, kPromiseWait, [&a] { return a.picture.has_value(); });
    a.promised = false;
    if (delivered) return *std::exchange(a.picture, std::nullopt);
    lock.unlock();
    return builtInPanelPicture();
}

QImage builtInPanelPicture()
{
    const QByteArray file = QResource(QStringLiteral(":/board/PanelPicture.pgm")).uncompressedData();
    if (!file.startsWith(kHeader) || file.size() != kHeader.size() + qsizetype(kWidth) * kHeight) {
        QImage grey(kWidth, kHeight, QImage::Format_RGB32);
        grey.fill(QColor(0x80, 0x80, 0x80));
        return grey;
    }
    // Converted once: the board paints it on every repaint.
    return QImage(reinterpret_cast<const uchar *>(file.constData()) + kHeader.size(), kWidth, kHeight, kWidth, QImage::Format_Grayscale8)
        .convertToFormat(QImage::Format_RGB32);
}
