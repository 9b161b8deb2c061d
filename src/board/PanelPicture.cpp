#include "board/PanelPicture.h"

#include "platform/Faces.h"
#include "gui/Twips.h"

#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// Fare cell and small digit positions of the board layout, in twips.
constexpr int kFareLeft[2][6] = {{1860, 2802, 3744, 4686, 5628, 6570}, {1860, 2805, 3750, 4680, 5625, 6570}};
constexpr int kFareTop[4] = {600, 1365, 2130, 2910};

QFont face(const QString &name, int pixelSize, bool bold = false)
{
    QFont f(resolveFace(name));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void drawVertical(QPainter &p, const QString &text, int x, int y, int step)
{
    for (int i = 0; i < text.size(); ++i)
        p.drawText(QRect(x, y + i * step, step, step), Qt::AlignCenter, text.mid(i, 1));
}

// How long the board waits for a promised picture before it draws its own:
// the worker draws it in a few milliseconds, so a longer wait means the
// worker is held up, and the board must not wait with it.
constexpr std::chrono::seconds kPromiseWait{2};

// The picture drawn ahead: promised, then delivered, then taken once.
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
    QImage picture = drawPanelPicture();
    Ahead &a = ahead();
    {
        const std::lock_guard lock(a.mutex);
        // A board that stopped waiting has drawn its own.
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
    return drawPanelPicture();
}

QImage drawPanelPicture()
{
    QImage img(517, 240, QImage::Format_RGB32);
    img.fill(QColor(0xC8, 0xC8, 0xC8));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Light grey frame around the black face.
    QPainterPath frame;
    frame.addRoundedRect(QRectF(1.5, 1.5, 514, 237), 9, 9);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    p.setBrush(QColor(0xD8, 0xD8, 0xD8));
    p.drawPath(frame);
    QPainterPath faceRect;
    faceRect.addRoundedRect(QRectF(6, 6, 505, 228), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x08, 0x08, 0x08));
    p.drawPath(faceRect);

    // 次は above the stop-name strip.
    p.setPen(QColor(0xF0, 0xF0, 0xF0));
    p.setFont(face(kFaceGothic, 12, true));
    p.drawText(QRect(27, 7, 50, 15), Qt::AlignCenter, QStringLiteral("次は"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5A, 0x5A, 0x5A));
    p.drawRoundedRect(QRectF(30, 20, 43, 199), 2, 2);

    // 運賃 with its note: children half fare, fractions up to 10 yen.
    p.setPen(QColor(0xF0, 0xF0, 0xF0));
    p.setFont(face(kFaceGothic, 24, true));
    drawVertical(p, QStringLiteral("運賃"), 79, 72, 28);
    p.setFont(face(kFaceGothic, 8));
    drawVertical(p, QStringLiteral("小児半額"), 109, 52, 9);
    drawVertical(p, QStringLiteral("10円未満切上げ"), 109, 94, 9);

    // 整理券 over the grid.
    p.setFont(face(kFaceGothic, 10, true));
    p.drawText(QRect(124, 7, 60, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("整理券"));

    // The grid: per cell a black box for the ticket number over a grey field
    // that holds three unlit segment digits.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont numberFont = face(kFaceGothic, 12, true);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            const int left = tw(kFareLeft[r == 1 || r == 2 ? 1 : 0][c]);
            const int top = tw(kFareTop[r]);
            const QRect cell(left - 3, top - 20, 63, 52);
            p.setPen(QColor(0x70, 0x70, 0x70));
            p.setBrush(QColor(0x10, 0x10, 0x10));
            p.drawRect(cell.adjusted(0, 0, -1, -1));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x86, 0x86, 0x86));
            p.drawRect(QRect(left - 2, top - 1, 61, 31));
            p.setBrush(QColor(0x98, 0x98, 0x98));
            for (int d = 0; d < 3; ++d) {
                const int x = left + d * 19 + 4;
                p.drawRect(QRect(x + 2, top + 3, 9, 2));
                p.drawRect(QRect(x + 2, top + 13, 9, 2));
                p.drawRect(QRect(x + 2, top + 23, 9, 2));
                p.drawRect(QRect(x, top + 5, 2, 8));
                p.drawRect(QRect(x + 11, top + 5, 2, 8));
                p.drawRect(QRect(x, top + 15, 2, 8));
                p.drawRect(QRect(x + 11, top + 15, 2, 8));
            }
            p.setPen(QColor(0xF4, 0xF4, 0xF4));
            p.setFont(numberFont);
            p.drawText(QRect(left - 1, top - 19, 18, 17), Qt::AlignCenter, QString::number(r * 6 + c + 1));
        }
    }
    return img;
}
