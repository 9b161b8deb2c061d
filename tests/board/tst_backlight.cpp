// The backlight modes on the real board: panel pictures, built-in or from a
// user file, the label colours, and the picture error box.
#include "PictureFiles.h"
#include "UiFixture.h"
#include "gui/Colors.h"
#include "options/ColorButton.h"
#include "settings/Settings.h"

#include <QRadioButton>
#include <QGroupBox>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace picturefiles;
using namespace Qt::StringLiterals;

namespace {

QColor textColor(QLabel *label)
{
    label->ensurePolished();
    return label->palette().color(label->foregroundRole());
}

// The board with its error boxes caught.
struct BacklightFixture : UiFixture {
    QStringList boxes; // title + "|" + text
    BacklightFixture()
    {
        board().setCriticalBox([this](const QString &title, const QString &text) { boxes << title + u'|' + text; });
    }

    void checkLabels(std::uint32_t bgr)
    {
        for (int i = 1; i <= 24; ++i) QCOMPARE(textColor(&ticketLabel(i)), fromBgr(bgr));
    }

    // The panel settings with a user picture for `mode`.
    settings::Panel userPanel(std::int16_t mode, const QString &file)
    {
        settings::Panel panel;
        panel.panelPictureRule = 1;
        panel.modePicture[size_t(mode)] = settings::Panel::kPictureUser;
        panel.userPanelPicture[size_t(mode)] = file;
        return panel;
    }

    QString writePicture(const QString &name, const QByteArray &bytes)
    {
        writeFile(name, bytes);
        return dir.filePath(name);
    }

    QImage shot() { return board().grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

const QRgb kGrey = qRgb(0x80, 0x80, 0x80);
// Board pixels no digit, stop-name column or label covers.
const QPoint kRightBand(505, 100), kBottomBand(300, 230), kInsideSmall(300, 190);

} // namespace

class TestBacklight : public QObject {
    Q_OBJECT

private slots:
    void builtInModesChangeOnlyTheColour()
    {
        BacklightFixture ui;
        Form1 &board = ui.board();
        const settings::Panel panel; // built-in pictures, the default colours
        const QImage startPicture = board.picture();
        for (std::int16_t mode : {1, 2, 0, 2}) {
            board.switchBacklight(mode, panel);
            QCOMPARE(board.picture(), startPicture);
            ui.checkLabels(panel.ticketLabelColor[size_t(mode)]);
        }
        ui.checkLabels(0x80C0FF); // ON2: light orange
        board.switchBacklight(1, panel);
        ui.checkLabels(0xC0FFC0); // ON1: light green
        board.switchBacklight(0, panel);
        ui.checkLabels(0xFFFFFF);
        QCOMPARE(ui.boxes, QStringList());
    }

    // The switch on the panel, shown as a layout with the frame would show
    // it: each button sets its mode on the board and is the mode the
    // options re-apply after OK.
    void panelSwitchAndOptionsReapply()
    {
        BacklightFixture ui;
        Form1 &board = ui.board();
        const QImage builtIn = board.picture();
        const QString file = ui.writePicture(u"on1.bmp"_s, pictureBytes(markedPicture(QSize(600, 300)), "bmp"));
        ui.ctx.settings().panel = ui.userPanel(1, file);
        ui.panelControl(u"Frame2"_s)->show();
        QTest::mouseClick(ui.panelControl<QRadioButton>(u"Option4_1"_s), Qt::LeftButton);
        QCOMPARE(ui.ctx.settings().console.backlight, 1);
        QCOMPARE(ui.shot().pixel(kRightBand), kFill);
        ui.checkLabels(0xC0FFC0);

        // A new ON1 colour chosen in the options reaches the labels at OK.
        QTimer::singleShot(0, [&] {
            ui.opt().findChild<ColorButton *>(u"Command5_1"_s)->setColor(0x123456);
            QTest::mouseClick(ui.opt().findChild<QPushButton *>(u"Command4"_s), Qt::LeftButton);
        });
        QTest::mouseClick(ui.panelButton(u"Command4"_s), Qt::LeftButton);
        ui.checkLabels(0x123456);
        QCOMPARE(ui.ctx.settings().panel.ticketLabelColor[1], 0x123456u);

        QTest::mouseClick(ui.panelControl<QRadioButton>(u"Option4_0"_s), Qt::LeftButton);
        QCOMPARE(board.picture(), builtIn);
        ui.checkLabels(0xFFFFFF);
        QCOMPARE(ui.boxes, QStringList());
    }

    void userPicturesFromTheTopLeft_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("600 x 300 BMP, cut") << QSize(600, 300) << QByteArray("bmp");
        QTest::newRow("400 x 200 BMP, grey band") << QSize(400, 200) << QByteArray("bmp");
        QTest::newRow("600 x 300 GIF, cut") << QSize(600, 300) << QByteArray("gif");
        QTest::newRow("400 x 200 GIF, grey band") << QSize(400, 200) << QByteArray("gif");
    }

    void userPicturesFromTheTopLeft()
    {
        QFETCH(QSize, size);
        QFETCH(QByteArray, format);
        BacklightFixture ui;
        Form1 &board = ui.board();
        const QString file = ui.writePicture(u"on1"_s, pictureBytes(markedPicture(size), format));
        board.switchBacklight(1, ui.userPanel(1, file));
        QCOMPARE(ui.boxes, QStringList());
        QCOMPARE(board.picture().size(), size.boundedTo(board.size()));
        ui.checkLabels(0xC0FFC0);

        const QImage shot = ui.shot();
        const bool cut = size.width() > board.width();
        QCOMPARE(shot.pixel(kRightBand), cut ? kFill : kGrey);
        QCOMPARE(shot.pixel(kBottomBand), cut ? kFill : kGrey);
        QCOMPARE(shot.pixel(kInsideSmall), kFill);
        // The corner mark of the part shown lies at the board's edge (cut) or
        // at the picture's own corner (smaller): nothing is moved or scaled.
        QCOMPARE(shot.pixel(cut ? QPoint(515, 237) : QPoint(360, 185)), kCorner);
        QCOMPARE(shot.pixel(4, 4), kFill);
    }

    // Nothing at the path: the picture stays, no box, the colour changes.
    void missingFileKeepsThePicture()
    {
        BacklightFixture ui;
        Form1 &board = ui.board();
        const QImage before = board.picture();
        board.switchBacklight(1, ui.userPanel(1, ui.dir.filePath(u"gone.bmp"_s)));
        QCOMPARE(board.picture(), before);
        QCOMPARE(ui.boxes, QStringList());
        ui.checkLabels(0xC0FFC0);
        board.switchBacklight(2, ui.userPanel(2, QString())); // no path chosen
        QCOMPARE(board.picture(), before);
        QCOMPARE(ui.boxes, QStringList());
        ui.checkLabels(0x80C0FF);
    }

    void badFilesKeepThePicture_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");
        const QString invalid = u"エラー|エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"_s;
        QTest::newRow("not a picture") << QByteArray("GIF89a, or so it says") << invalid;
        QTest::newRow("header of 100000 x 100000") << bmpHeader(100000, 100000) << invalid;
#ifdef Q_OS_UNIX
        QTest::newRow("FIFO") << QByteArray() // made by the test
                              << u"エラー|エラーです。\r\n\r\nエラーコード：57　デバイスエラーもしくは準備が出来ていません。"_s;
#endif
    }

    void badFilesKeepThePicture()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        BacklightFixture ui;
        Form1 &board = ui.board();
        // A user picture for OFF first, so that "previous" is not the built-in one.
        const QString good = ui.writePicture(u"off.bmp"_s, pictureBytes(markedPicture(QSize(400, 200)), "bmp"));
        board.switchBacklight(0, ui.userPanel(0, good));
        const QImage before = board.picture();
        QCOMPARE(before.size(), QSize(400, 200));

        QString bad = ui.dir.filePath(u"on2.bmp"_s);
#ifdef Q_OS_UNIX
        if (QByteArray(QTest::currentDataTag()) == "FIFO")
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0600), 0);
        else
#endif
            bad = ui.writePicture(u"on2.bmp"_s, bytes);
        board.switchBacklight(2, ui.userPanel(2, bad));
        QCOMPARE(ui.boxes, QStringList{box});
        QCOMPARE(board.picture(), before);
        ui.checkLabels(0x80C0FF); // the colour changes all the same
    }

    void modeOutsideTheSwitch()
    {
        BacklightFixture ui;
        Form1 &board = ui.board();
        const QImage before = board.picture();
        for (std::int16_t mode : {3, -1}) {
            board.switchBacklight(1, settings::Panel{});
            board.switchBacklight(mode, settings::Panel{});
            QCOMPARE(board.picture(), before);
            ui.checkLabels(0x000000);
        }
        QCOMPARE(ui.boxes, QStringList());
    }
};

QTEST_MAIN(TestBacklight)
#include "tst_backlight.moc"
