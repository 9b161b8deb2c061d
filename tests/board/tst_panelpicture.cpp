// Reading user panel pictures: the three formats, cut to the board from the
// top-left corner, and every way a file can fail.
#include "PictureFiles.h"
#include "board/PanelPictureFile.h"
#include "platform/AppError.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace picturefiles;
using namespace Qt::StringLiterals;

namespace {

// Compares each colour channel by itself, with the tolerance included; alpha is ignored.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The error number readPanelPicture throws, 0 when it returns.
int errorOf(const QString &path)
{
    try {
        // The result is dropped, so a picture and a missing file both give 0, and a test expecting
        // an error number fails on either.
        readPanelPicture(path, kBoard);
    } catch (const AppError &e) {
        return e.number;
    }
    return 0;
}

} // namespace

// All rows share one temporary folder. write() truncates, so a row that reuses a name replaces the
// file of the row before.
class TestPanelPicture : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns the full path, with the file closed by then. If it can't be opened the path is
    // empty, which the reader treats as no file, so the calling test fails.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return QString();
        f.write(bytes);
        return f.fileName();
    }

private slots:
    void formatsCutFromTheTopLeft_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("tolerance");
        for (const char *format : {"bmp", "gif", "jpeg"}) {
            // JPEG is lossy, so its colours may drift by 40 a channel. The marks stay distinct:
            // fill and corner differ by 0xF0 - 0x20 = 208 in red alone.
            const int tolerance = qstrcmp(format, "jpeg") == 0 ? 40 : 0;
            // The sizes cover larger, smaller and equal to the board, and wider but lower: 700 x
            // 100 must come out as 518 x 100. The 8192 x 64 row must pass, while invalidPictures()
            // refuses a side of 8193.
            for (QSize size : {QSize(600, 300), QSize(400, 200), QSize(518, 240), QSize(700, 100), QSize(8192, 64)})
                QTest::addRow("%s %dx%d", format, size.width(), size.height())
                    << QByteArray(format) << size << tolerance;
        }
    }

    void formatsCutFromTheTopLeft()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, tolerance);
        // The extension says nothing: the content decides.
        const QImage source = markedPicture(size);
        const QString path = write(u"panel.dat"_s, pictureBytes(source, format));
        const std::optional<QImage> picture = readPanelPicture(path, kBoard);
        QVERIFY(picture);
        const QSize shown = size.boundedTo(kBoard);
        QCOMPARE(picture->size(), shown);
        QVERIFY(near(picture->pixel(4, 4), kFill, tolerance));
        // Twenty pixels in from the corner lies well inside the 48 pixel mark, away from edges
        // that JPEG blurs. For a full board this is pixel 498, 220, and the mark starts at 470,
        // 192.
        QVERIFY(near(picture->pixel(shown.width() - 20, shown.height() - 20), kCorner, tolerance));
        // BMP and GIF must match pixel for pixel. The source is opaque, so the alpha bits are set
        // on the other side before comparing.
        if (tolerance == 0) {
            // Nothing from beyond the board's edges, nothing moved.
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    QCOMPARE(picture->pixel(x, y) | 0xFF000000u, source.pixel(x, y));
        }
    }

    // None of these paths is an error: each gives an empty optional, even a folder that exists.
    void noFileThere_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty path") << QString();
        QTest::newRow("missing") << dir.filePath(u"missing.bmp"_s);
        QTest::newRow("missing folder") << dir.filePath(u"nowhere/panel.bmp"_s);
        QTest::newRow("a folder") << dir.path();
    }

    void noFileThere()
    {
        QFETCH(QString, path);
        QCOMPARE(readPanelPicture(path, kBoard), std::nullopt);
    }

    void invalidPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture\r\n");
        QTest::newRow("BMP magic only") << QByteArray("BM");
        // A sound picture that Qt can read, so only its format can be the reason for the refusal.
        QTest::newRow("PNG, not one of the three") << encoded(markedPicture(QSize(20, 10)), "PNG");
        QTest::newRow("BMP 0 x 10") << bmpHeader(0, 10);
        QTest::newRow("BMP 100000 x 100000") << bmpHeader(100000, 100000);
        QTest::newRow("BMP 8193 x 1") << bmpHeader(8193, 1);
        QTest::newRow("BMP 5000 x 4000") << bmpHeader(5000, 4000); // within each side, too many pixels
        QTest::newRow("GIF 16384 x 1953") << gifHeader(16384, 1953);
        QTest::newRow("GIF 1 x 8193") << gifHeader(1, 8193);
        QTest::newRow("GIF 65535 x 65535") << gifHeader(65535, 65535);
        // Twenty bytes keep the start of a real JPEG but none of its pixel data.
        QByteArray jpeg = encoded(markedPicture(QSize(64, 64)), "JPEG");
        QTest::newRow("JPEG cut after its markers") << jpeg.left(20);
    }

    void invalidPictures()
    {
        QFETCH(QByteArray, bytes);
        // With the readers' own allocation limit off, only the header check
        // stands between an absurd header and its allocation.
        const int limit = QImageReader::allocationLimit();
        // Zero switches the limit off for the whole process. It is restored before the QCOMPARE,
        // which leaves the function on failure and would let the setting leak into later tests.
        QImageReader::setAllocationLimit(0);
        const int number = errorOf(write(u"bad.bmp"_s, bytes));
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(number, 481);
    }

#ifdef Q_OS_UNIX
    // Neither a FIFO nor a device is opened for reading, so nothing waits.
    void devicesAreRefused()
    {
        // No writer ever opens this FIFO, so a plain blocking open for reading would hang the
        // test.
        const QString fifo = dir.filePath(u"panel.fifo"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(errorOf(fifo), 57);
        QCOMPARE(errorOf(u"/dev/null"_s), 57);
    }

    void unreadableFile()
    {
        if (::geteuid() == 0) QSKIP("root reads every file");
        const QString path = write(u"locked.bmp"_s, encoded(markedPicture(QSize(8, 8)), "BMP"));
        // The content is a valid BMP, so error 75 can come only from the missing permissions.
        QVERIFY(QFile::setPermissions(path, {}));
        QCOMPARE(errorOf(path), 75);
    }
#endif
};

QTEST_GUILESS_MAIN(TestPanelPicture)
#include "tst_panelpicture.moc"
