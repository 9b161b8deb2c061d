// The titled frame draws as a group box with the same caption does: the
// style's own group box, or, with its caption centred, a group box whose
// caption a style sheet colours.
#include "panel/PanelColours.h"
#include "panel/TitledFrame.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QTest>

// Draws a TitledFrame and a real QGroupBox with the same geometry, caption and enabled state into
// images and demands that they match pixel for pixel. The running style is thus its own reference,
// and no stored picture has to follow a change of style or font. The rows vary the caption,
// enabling and centring.
class TstTitledFrame : public QObject {
    Q_OBJECT
private slots:
    void drawsAsAGroupBox_data();
    void drawsAsAGroupBox();
};

void TstTitledFrame::drawsAsAGroupBox_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("centred");
    QTest::newRow("style's own") << QStringLiteral("バックライト") << true << false;
    QTest::newRow("style's own, disabled") << QStringLiteral("バックライト") << false << false;
    QTest::newRow("centred") << QStringLiteral("音合使用可") << true << true;
    QTest::newRow("centred, disabled") << QStringLiteral("音合使用不可") << false << true;
    QTest::newRow("centred, Latin") << QStringLiteral("Tape") << true << true;
}

void TstTitledFrame::drawsAsAGroupBox()
{
    QFETCH(QString, title);
    QFETCH(bool, enabled);
    QFETCH(bool, centred);
    QWidget window;
    window.resize(200, 100);
    TitledFrame frame(&window);
    QGroupBox box(&window);
    for (QWidget *w : {static_cast<QWidget *>(&frame), static_cast<QWidget *>(&box)}) {
        w->setGeometry(0, 0, 86, 85);
        w->setEnabled(enabled);
    }
    frame.setTitle(title);
    frame.setCaptionCentred(centred);
    box.setTitle(title);
    if (centred) {
        // The same two colours reach the frame through setCaption and the box through its style
        // sheet, so a change to one needs the same change in the other.
        panelcolours::setCaption(frame, QColor(0xFF, 0xFF, 0x00), QColor(0x96, 0x96, 0x96));
        box.setStyleSheet(QStringLiteral("QGroupBox { background: #969696; color: #ffff00; }"
                                         "QGroupBox::title { color: #ffff00; }"));
    }
    QCOMPARE(frame.title(), title);
    // Both images are brought to one format without alpha, so the comparison depends on the
    // colours alone.
    const QImage drawn = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(TstTitledFrame)
#include "tst_titledframe.moc"
