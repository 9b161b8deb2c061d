#pragma once
// Small picture files made by the tests: BMP and JPEG through Qt's writers,
// GIF written here (Qt reads GIF but has no writer for it), and headers that
// claim absurd sizes.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QtEndian>

namespace picturefiles {

// Three colours far apart, so that a JPEG keeps them apart too.
inline const QRgb kFill = qRgb(0x20, 0x40, 0xC0);   // most of the picture
inline const QRgb kCorner = qRgb(0xF0, 0xD0, 0x10); // the last 48 x 48 pixels the board shows
inline const QRgb kBeyond = qRgb(0xE0, 0x10, 0x10); // what lies beyond the board's 518 x 240

inline constexpr QSize kBoard(518, 240);

// A picture of `size`: kFill, kCorner at the bottom-right corner of the part
// the board shows, kBeyond right of and below that part.
inline QImage markedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBeyond);
    const QSize shown = size.boundedTo(kBoard);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), shown), kFill);
    p.fillRect(QRect(shown.width() - 48, shown.height() - 48, 48, 48), kCorner);
    return image;
}

inline QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline void appendLe16(QByteArray &out, int v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// A GIF of an image with at most four colours. The LZW stream sends a clear
// code before every two pixels, so the code width stays at three bits.
inline QByteArray gifBytes(const QImage &image)
{
    QList<QRgb> palette;
    QList<int> indices;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000u;
            qsizetype i = palette.indexOf(c);
            if (i < 0) {
                palette << c;
                i = palette.size() - 1;
            }
            indices << int(i);
        }
    Q_ASSERT(palette.size() <= 4);
    while (palette.size() < 4) palette << qRgb(0, 0, 0);

    QByteArray out("GIF89a");
    appendLe16(out, image.width());
    appendLe16(out, image.height());
    out.append(char(0x81)); // global colour table of 4 entries
    out.append('\0');
    out.append('\0');
    for (QRgb c : palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    out.append(char(0x2C));
    appendLe16(out, 0);
    appendLe16(out, 0);
    appendLe16(out, image.width());
    appendLe16(out, image.height());
    out.append('\0');
    out.append(char(2)); // minimum code size: codes 4 (clear) and 5 (end)

    QByteArray stream;
    quint32 bits = 0;
    int bitCount = 0;
    auto code = [&](int c) {
        bits |= quint32(c) << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            stream.append(char(bits & 0xFF));
            bits >>= 8;
            bitCount -= 8;
        }
    };
    for (qsizetype i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0) code(4);
        code(indices[i]);
    }
    code(5);
    if (bitCount > 0) stream.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < stream.size(); at += 255) {
        const QByteArray block = stream.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(char(0x3B));
    return out;
}

inline QByteArray pictureBytes(const QImage &image, const QByteArray &format)
{
    if (format == "gif") return gifBytes(image);
    if (format == "jpeg") return encoded(image, "JPEG", 95);
    return encoded(image, format.constData());
}

// A 24-bit BMP header claiming width x height, with a few bytes of pixels.
inline QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray out("BM");
    const auto le32 = [&out](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    le32(54 + 16);
    le32(0);
    le32(54);
    le32(40);
    le32(quint32(width));
    le32(quint32(height));
    appendLe16(out, 1);
    appendLe16(out, 24);
    for (int i = 0; i < 6; ++i) le32(0);
    out.append(16, '\x7F');
    return out;
}

// A GIF whose screen and image claim width x height, with a tiny stream.
inline QByteArray gifHeader(int width, int height)
{
    QImage tiny(2, 1, QImage::Format_RGB32);
    tiny.fill(kFill);
    QByteArray out = gifBytes(tiny);
    const QByteArray size = [&] {
        QByteArray s;
        appendLe16(s, width);
        appendLe16(s, height);
        return s;
    }();
    out.replace(6, 4, size);                  // the logical screen
    out.replace(6 + 7 + 12 + 5, 4, size);     // the image descriptor
    return out;
}

} // namespace picturefiles
