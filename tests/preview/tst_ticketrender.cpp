// Drawing tickets: the fields land where the layout says, the barcode reads
// back to its digits, and the host's draw call never fails.
#include "preview/Preview.h"
#include "preview/TicketRenderer.h"

#include <QImage>
#include <QTest>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

using namespace ticket;

namespace {

const QString kBarcodeSample = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");

TicketPlugin sample(const QString &path)
{
    ParseResult r = loadTicketPlugin(path);
    if (!r.plugin) qFatal("%s: %s", qPrintable(path), qPrintable(r.error.text()));
    return std::move(*r.plugin);
}

TicketPlugin parsed(const QByteArray &bytes)
{
    ParseResult r = parseTicketPlugin(bytes);
    if (!r.plugin) qFatal("fixture: %s", qPrintable(r.error.text()));
    return std::move(*r.plugin);
}

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int inkIn(const QImage &image, const QRect &area)
{
    int dark = 0;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The Codabar symbol in the image, start and stop letters included; empty
// when none is found.
QString readCodabar(const QImage &image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Codabar);
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result r = ZXing::ReadBarcode(
        {gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine())}, hints);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

TicketFields fields(std::int32_t route, std::int16_t ticketNo, std::int16_t section, std::int16_t company = 0)
{
    return {QStringLiteral("緑ヶ丘駅前"), QStringLiteral("05-01-2024"), QStringLiteral("08:30:15"), route, ticketNo,
            section, company};
}

const QByteArray kTicketHead = "4SP 1\n[ticket]\nwidth = 100\nheight = 60\ndate = 0\ntime = 0\nroute = 0\n"
                               "stop-name = 0\nbarcode = 0\ncompany-switching = 0\n[draw]\n";

} // namespace

class TstTicketRender : public QObject {
    Q_OBJECT
private slots:
    void fillTemplate_data();
    void fillTemplate();
    void fieldsAppear();
    void characterBudget();
    void barcodeReadsBack_data();
    void barcodeReadsBack();
    void rotationAndSqueeze();
    void paperBoxAndLine();
    void hostDrawNeverFails();
};

void TstTicketRender::fillTemplate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << QByteArray("{route:3}-{ticket:2}-{section}") << 7 << 0 << QStringLiteral("007-03-12");
    QTest::newRow("longer than the pad") << QByteArray("{route:2}") << 1234 << 0 << QStringLiteral("1234");
    QTest::newRow("negative") << QByteArray("{route:3}") << -5 << 0 << QStringLiteral("-005");
    QTest::newRow("company") << QByteArray("{company}社") << 1 << 1 << QStringLiteral("ひかりバス社");
    QTest::newRow("no company selected") << QByteArray("[{company}]") << 1 << -1 << QStringLiteral("[]");
    QTest::newRow("company past the list") << QByteArray("[{company}]") << 1 << 2 << QStringLiteral("[]");
    QTest::newRow("text fields") << QByteArray("{stop} {date} {time}") << 1 << 0
                                 << QStringLiteral("緑ヶ丘駅前 05-01-2024 08:30:15");
}

void TstTicketRender::fillTemplate()
{
    QFETCH(QByteArray, text);
    QFETCH(int, route);
    QFETCH(int, company);
    QFETCH(QString, expected);
    const QByteArray bytes = QByteArray(kTicketHead)
                                 .replace("date = 0\ntime = 0\nroute = 0\nstop-name = 0", "date = 1\ntime = 1\nroute = 1\nstop-name = 1")
                                 .replace("company-switching = 0", "company-switching = 1") +
                             "text x=0 y=0 text=\"" + text + "\"\n" +
                             "text x=0 y=0 text=\"{date}{time}{route}{stop}{company}\"\n" +
                             "[companies]\nみどり交通\nひかりバス\n";
    const TicketPlugin p = parsed(bytes);
    const TextTemplate &t = std::get<TextElement>(p.elements[0]).text;
    QCOMPARE(ticket::fillTemplate(t, fields(route, 3, 12, std::int16_t(company)), p.companies), expected);
}

// The barcode sample's texts hold the fields, lie on the ticket and carry ink.
void TstTicketRender::fieldsAppear()
{
    const TicketPlugin p = sample(kBarcodeSample);
    QImage image = blank(216, 114);
    const TicketLayout layout = drawTicket(p, fields(12, 7, 7, 1), image);
    QStringList texts;
    for (const PlacedText &t : layout.texts) {
        texts << t.text;
        QVERIFY2(QRectF(image.rect()).contains(t.bounds), qPrintable(t.text));
        QVERIFY2(inkIn(image, t.bounds.toAlignedRect()) > 0, qPrintable(t.text));
    }
    QCOMPARE(texts, QStringList({QStringLiteral("ひかりバス"), QStringLiteral("系統 12"), QStringLiteral("整理券"),
                                 QStringLiteral("7"), QStringLiteral("05-01-2024"), QStringLiteral("08:30:15"),
                                 QStringLiteral("緑ヶ丘駅前"), QStringLiteral("0120007")}));
    // The big ticket number is the largest text.
    QVERIFY(layout.texts[3].bounds.height() > 2 * layout.texts[4].bounds.height());
}

// A long stop name is cut per text, and a ticket draws at most
// kMaxTicketChars characters in all.
void TstTicketRender::characterBudget()
{
    QByteArray bytes = QByteArray(kTicketHead).replace("stop-name = 0", "stop-name = 1");
    for (int i = 0; i < 5; ++i) bytes += "text x=0 y=0 text=\"{stop}{stop}\"\n";
    const TicketPlugin p = parsed(bytes);
    TicketFields f;
    f.stopName = QString(64 * 1024, QChar(0x7DD1));
    QImage image = blank(100, 60);
    const TicketLayout layout = drawTicket(p, f, image);
    QList<qsizetype> sizes;
    for (const PlacedText &t : layout.texts) sizes << t.text.size();
    QCOMPARE(sizes, QList<qsizetype>({kMaxDrawnChars, kMaxDrawnChars, kMaxDrawnChars, kMaxDrawnChars, 0}));
    static_assert(4 * kMaxDrawnChars == kMaxTicketChars);
}

void TstTicketRender::barcodeReadsBack_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("expected"); // empty: not printed
    QTest::newRow("route 12, stop 7") << 12 << 7 << QStringLiteral("A0120007A");
    QTest::newRow("lowest") << 1 << 1 << QStringLiteral("A0010001A");
    QTest::newRow("highest") << 999 << 300 << QStringLiteral("A9990300A");
    QTest::newRow("route past the range") << 1000 << 7 << QString();
    QTest::newRow("route 0") << 0 << 7 << QString();
    QTest::newRow("stop past the range") << 12 << 301 << QString();
}

void TstTicketRender::barcodeReadsBack()
{
    QFETCH(int, route);
    QFETCH(int, section);
    QFETCH(QString, expected);
    const TicketPlugin p = sample(kBarcodeSample);
    QImage image = blank(216, 114);
    const TicketLayout layout = drawTicket(p, fields(route, 1, std::int16_t(section)), image);
    QCOMPARE(layout.barcodes.size(), size_t(1));
    const PlacedBarcode &b = layout.barcodes[0];
    QCOMPARE(b.drawn, !expected.isEmpty());
    QCOMPARE(readCodabar(image), expected);
    if (b.drawn) {
        QCOMPARE(QString::fromLatin1('A' + b.data + 'A'), expected);
        QVERIFY(QRect(8, 70, 200, 26).contains(b.bars));
        QVERIFY(inkIn(image, b.bars) > b.bars.width() * b.bars.height() / 3);
    } else {
        QCOMPARE(inkIn(image, QRect(8, 70, 200, 26)), 0);
    }
}

// A text turned by 90° runs downwards from its anchor; a text wider than its
// width is squeezed to it.
void TstTicketRender::rotationAndSqueeze()
{
    const TicketPlugin p = parsed(kTicketHead + "text x=90 y=2 size=12 rotate=90 text=整理券番号\n"
                                                "text x=50 y=40 size=12 align=center width=30 text=ひばり台ショッピングセンター前\n");
    QImage image = blank(100, 60);
    const TicketLayout layout = drawTicket(p, {}, image);
    const QRectF turned = layout.texts[0].bounds;
    QVERIFY(turned.height() > 3 * turned.width());
    QCOMPARE(turned.top(), 2.0);
    QCOMPARE(turned.right(), 90.0);
    QVERIFY(inkIn(image, turned.toAlignedRect()) > 0);

    const QRectF squeezed = layout.texts[1].bounds;
    QVERIFY(qAbs(squeezed.width() - 30) < 0.01);
    QVERIFY(qAbs(squeezed.center().x() - 50) < 0.01);
    QCOMPARE(inkIn(image, QRect(0, 40, 34, 20)), 0);
    QCOMPARE(inkIn(image, QRect(66, 40, int(turned.left()) - 67, 20)), 0);
}

void TstTicketRender::paperBoxAndLine()
{
    const TicketPlugin p = parsed(QByteArray(kTicketHead).replace("[draw]", "paper = #FFFFC0\n[draw]") +
                                  "box x=10 y=10 w=20 h=10 width=2 fill=#00FF00\n"
                                  "line x1=50 y1=30 x2=90 y2=30 width=1\n");
    QImage image = blank(120, 70);
    drawTicket(p, {}, image);
    QCOMPARE(image.pixel(0, 0), qRgb(0xFF, 0xFF, 0xC0));   // paper
    QCOMPARE(image.pixel(110, 65), qRgb(0xFF, 0xFF, 0xFF)); // beyond the ticket, left alone
    QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 0));           // outline, inside the box
    QCOMPARE(image.pixel(11, 19), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(29, 15), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(12, 12), qRgb(0, 0xFF, 0));        // fill
    QCOMPARE(image.pixel(30, 15), qRgb(0xFF, 0xFF, 0xC0));  // nothing past the box
    QVERIFY(inkIn(image, QRect(50, 29, 40, 3)) >= 40);
}

// An empty or bad path, or a picture smaller than the ticket, never fails.
void TstTicketRender::hostDrawNeverFails()
{
    QImage image = blank(216, 114);
    const QImage before = image;
    for (const QString &path : {QString(), QStringLiteral("/nonexistent/x.4SP"), QStringLiteral("/dev/null"),
                                QStringLiteral(LUMIKA_SAMPLES "/route1-fares.csv")}) {
        Zanfo_DrawSeiriken(path, image, QStringLiteral("緑ヶ丘駅前"), {}, {}, 1, 1, 1, -1);
        QCOMPARE(image, before);
    }
    Zanfo_DrawSeiriken(kBarcodeSample, image, QStringLiteral("緑ヶ丘駅前"), QStringLiteral("05-01-2024"),
                       QStringLiteral("08:30:15"), 12, 7, 7, -1);
    QCOMPARE(readCodabar(image), QStringLiteral("A0120007A"));

    QImage small = blank(40, 20);
    Zanfo_DrawSeiriken(kBarcodeSample, small, QStringLiteral("緑ヶ丘駅前"), {}, {}, 12, 7, 7, 0);
    QVERIFY(inkIn(small, small.rect()) > 0);
    QImage none;
    Zanfo_DrawSeiriken(kBarcodeSample, none, {}, {}, {}, 12, 7, 7, 0);
    QVERIFY(none.isNull());
}

QTEST_MAIN(TstTicketRender)
#include "tst_ticketrender.moc"
