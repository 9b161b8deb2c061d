// Saving the board's picture: written whole or not at all, pipes refused.
#include "gui/PngFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Saves small pictures into a temporary folder and reads them back, then tries targets that must
// be refused. An empty string from savePng() means success, and a failure returns the text for the
// user.
class TestPngFile : public QObject {
    Q_OBJECT

private slots:
    void writesAndReplaces()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("盤.png"));
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        QCOMPARE(savePng(img, path), QString());
        // The file may load in another pixel format, so it is converted before the comparison.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), img);
        // A second save to the same path must replace the first picture.
        img.fill(Qt::blue);
        QCOMPARE(savePng(img, path), QString());
        QCOMPARE(QImage(path).pixel(0, 0), QColor(Qt::blue).rgb());
    }

    void refusesWhatCannotBeAFile()
    {
        QTemporaryDir dir;
        QImage img(4, 3, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
        // The pipe must really exist, or the refusal below would prove nothing about pipes.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Would block until a reader came: refused without opening it.
        QVERIFY(savePng(img, fifo).startsWith(QStringLiteral("画像を保存できませんでした。")));
        QVERIFY(!savePng(img, dir.path()).isEmpty());
        QVERIFY(!savePng(img, dir.filePath(QStringLiteral("no/such/folder/x.png"))).isEmpty());
        // A null picture fails and must leave no file behind.
        QVERIFY(!savePng(QImage(), dir.filePath(QStringLiteral("empty.png"))).isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.png"))));
    }
};

QTEST_GUILESS_MAIN(TestPngFile)
#include "tst_pngfile.moc"
