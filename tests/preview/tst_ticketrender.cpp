// Drawing tickets: the fields land where the layout says, the barcode reads
// back to its digits, and the host's draw call never fails.
#include "preview/JapaneseEra.h"
#include "preview/Preview.h"
#include "preview/TicketRenderer.h"

#include <QImage>
#include <QTest>

// This must be defined before the header is included. It selects the form of Result::text() that
// returns a UTF-8 std::string, which readCodabar() hands to QString::fromStdString().
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

using namespace ticket;

namespace {

const QString kBarcodeSample = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");

// A sample that does not load ends the whole run with the reader's message, because no drawing
// test can go on without it. The plug-in is moved out of the result, which is not used again.
TicketPlugin sample(const QString &path)
{
    ParseResult r = loadTicketPlugin(path);
    if (!r.plugin) qFatal("%s: %s", qPrintable(path), qPrintable(r.error.text()));
    return std::move(*r.plugin);
}

// The same for a plug-in written in the test itself: a fault in such a fixture is an error of the
// test, not a result.
TicketPlugin parsed(const QByteArray &bytes)
{
    ParseResult r = parseTicketPlugin(bytes);
    if (!r.plugin) qFatal("fixture: %s", qPrintable(r.error.text()));
    return std::move(*r.plugin);
}

// The pixels of a new QImage are not initialised, so it has to be filled before ink is counted or
// images are compared.
QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Ink is any pixel whose gray value is below 128. The area is first cut to the image, so one that
// lies partly outside is counted as far as it goes and one fully outside gives 0. The paper colour
// #FFFFC0 has gray 245 and does not count; pure green has 127 and just does.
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
    // The decoder gets a view of these pixels and no copy, so gray must stay alive until
    // ReadBarcode() returns. The line length is passed on its own because QImage pads each line to
    // a multiple of 4 bytes: a width of 214 takes 216.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Codabar);
    // By default the start and stop letters are dropped from the result. The expected texts
    // include them, as in A0120007A.
    hints.setReturnCodabarStartEnd(true);
    const ZXing::Result r = ZXing::ReadBarcode(
        {gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum, int(gray.bytesPerLine())}, hints);
    return r.isValid() ? QString::fromStdString(r.text()) : QString();
}

// The ticket number and the stop's section are neighbours of the same type, so the compiler won't
// notice if a caller swaps them. The date has the form of a system date, and company 0 is the
// first name in the list.
TicketFields fields(std::int32_t route, std::int16_t ticketNo, std::int16_t section, std::int16_t company = 0)
{
    return {QStringLiteral("緑ヶ丘駅前"), QStringLiteral("05-01-2024"), QStringLiteral("08:30:15"), route, ticketNo,
            section, company};
}

// The head stops right after the [draw] heading, so tests append elements directly. It declares no
// capabilities; a test that prints a date, time, stop name or company must first switch it on by
// replacing its line.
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
    void japaneseEra_data();
    void japaneseEra();
    void hostDates_data();
    void hostDates();
    void noTicket();
    void verticalText();
    void paperBoxAndLine();
    void hostDrawNeverFails();
};

// The ticket number is 3 and the section 12 in each row, so the first row gives 007-03-12 for
// route 7.
void TstTicketRender::fillTemplate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("company");
    QTest::addColumn<QString>("expected");
    QTest::newRow("padded") << QByteArray("{route:3}-{ticket:2}-{section}") << 7 << 0 << QStringLiteral("007-03-12");
    // The pad is a minimum width: a longer number is printed in full, not cut.
    QTest::newRow("longer than the pad") << QByteArray("{route:2}") << 1234 << 0 << QStringLiteral("1234");
    // The sign is not counted in the pad, so -5 with three digits gives -005.
    QTest::newRow("negative") << QByteArray("{route:3}") << -5 << 0 << QStringLiteral("-005");
    QTest::newRow("company") << QByteArray("{company}社") << 1 << 1 << QStringLiteral("ひかりバス社");
    // Company -1 means that none is selected. This and an index past the two names, in the next
    // row, give an empty text and not a failure.
    QTest::newRow("no company selected") << QByteArray("[{company}]") << 1 << -1 << QStringLiteral("[]");
    QTest::newRow("company past the list") << QByteArray("[{company}]") << 1 << 2 << QStringLiteral("[]");
    QTest::newRow("text fields") << QByteArray("{stop} {date} {time}") << 1 << 0
                                 << QStringLiteral("緑ヶ丘駅前 05-01-2024 08:30:15");
    QTest::newRow("date and time forms") << QByteArray("{date:yyyy/mm/dd} {date:mm/dd} {date:和暦} {time:hh:mm}") << 1
                                         << 0 << QStringLiteral("2024/05/01 05/01 令和6年5月1日 08:30");
}

void TstTicketRender::fillTemplate()
{
    QFETCH(QByteArray, text);
    QFETCH(int, route);
    QFETCH(int, company);
    QFETCH(QString, expected);
    // All the capabilities that the rows may print are switched on. The parser refuses a
    // capability that is declared but not printed, so a second text prints each of those fields.
    // Only the first element is then looked at.
    const QByteArray bytes = QByteArray(kTicketHead)
                                 .replace("date = 0\ntime = 0\nroute = 0\nstop-name = 0", "date = 1\ntime = 1\nroute = 1\nstop-name = 1")
                                 .replace("company-switching = 0", "company-switching = 1") +
                             "text x=0 y=0 text=\"" + text + "\"\n" +
                             "text x=0 y=0 text=\"{date}{time}{route}{stop}{company}\"\n" +
                             "[companies]\nみどり交通\nひかりバス\n";
    const TicketPlugin p = parsed(bytes);
    const TextTemplate &t = std::get<TextElement>(p.elements[0]).text;
    // The namespace has to be written out, because inside the class the plain name means the test
    // slot.
    QCOMPARE(ticket::fillTemplate(t, fields(route, 3, 12, std::int16_t(company)), p.companies), expected);
}

// The barcode sample's texts hold the fields, lie on the ticket and carry ink.
void TstTicketRender::fieldsAppear()
{
    const TicketPlugin p = sample(kBarcodeSample);
    QImage image = blank(216, 114);
    // Company 1 is the second name in the sample's list, since the index starts at 0.
    const TicketLayout layout = drawTicket(p, fields(12, 7, 7, 1), image);
    QStringList texts;
    for (const PlacedText &t : layout.texts) {
        texts << t.text;
        // The bounds are checked against the image, and ink is then looked for inside them.
        // Together they catch a text that is reported but not drawn, and one whose reported place
        // is off the ticket.
        QVERIFY2(QRectF(image.rect()).contains(t.bounds), qPrintable(t.text));
        QVERIFY2(inkIn(image, t.bounds.toAlignedRect()) > 0, qPrintable(t.text));
    }
    // The texts come in the order of the elements in the sample, so moving a line there changes
    // this list. The last one spells out the barcode's digits: route 12 as 012 and stop 7 as 0007.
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
    // Each of the five texts asks for the stop name twice. With a name of 65536 characters that is
    // 131072 per text, far above both limits.
    QByteArray bytes = QByteArray(kTicketHead).replace("stop-name = 0", "stop-name = 1");
    for (int i = 0; i < 5; ++i) bytes += "text x=0 y=0 text=\"{stop}{stop}\"\n";
    const TicketPlugin p = parsed(bytes);
    TicketFields f = fields(1, 1, 1);
    f.stopName = QString(64 * 1024, QChar(0x7DD1));
    QImage image = blank(100, 60);
    const TicketLayout layout = drawTicket(p, f, image);
    QList<qsizetype> sizes;
    for (const PlacedText &t : layout.texts) sizes << t.text.size();
    // The first four texts are each cut to kMaxDrawnChars and use up the ticket's budget together.
    // The fifth still has its entry in the layout, with nothing in it, so the indexes of texts
    // keep matching the elements.
    QCOMPARE(sizes, QList<qsizetype>({kMaxDrawnChars, kMaxDrawnChars, kMaxDrawnChars, kMaxDrawnChars, 0}));
    // The list above is right only while four full texts make up the ticket's limit exactly. If
    // either constant changes, this stops the build until the list is adapted.
    static_assert(4 * kMaxDrawnChars == kMaxTicketChars);
}

// The sample declares routes up to 999 and stops 1 to 300. The rows take both ends of these ranges
// and a step beyond them. A number out of range must leave the barcode out, not print a wrong or
// shortened one.
void TstTicketRender::barcodeReadsBack_data()
{
    QTest::addColumn<int>("route");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("expected"); // empty: not printed
    // The symbol is the start letter A, three route digits, four stop digits and the stop letter
    // A.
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
    // The barcode keeps its entry in the layout even when it is not printed; drawn tells the two
    // cases apart.
    QCOMPARE(layout.barcodes.size(), size_t(1));
    const PlacedBarcode &b = layout.barcodes[0];
    QCOMPARE(b.drawn, !expected.isEmpty());
    // The picture itself is decoded, so this covers the bars and their margins and not just the
    // digits the layout claims. When nothing is printed both sides are empty.
    QCOMPARE(readCodabar(image), expected);
    if (b.drawn) {
        // data holds the digits only; the start and stop letters are added here for the
        // comparison.
        QCOMPARE(QString::fromLatin1('A' + b.data + 'A'), expected);
        // The rectangle is the place that the sample gives its barcode. The bars may be narrower
        // than it but must not go past it.
        QVERIFY(QRect(8, 70, 200, 26).contains(b.bars));
        QVERIFY(inkIn(image, b.bars) > b.bars.width() * b.bars.height() / 3);
    } else {
        // The whole area must be free of ink, so a barcode that is given up may not leave some of
        // its bars behind.
        QCOMPARE(inkIn(image, QRect(8, 70, 200, 26)), 0);
    }
}

// A text turned by 90° runs downwards from its anchor; a text wider than its
// width is squeezed to it.
void TstTicketRender::rotationAndSqueeze()
{
    // The second text has fifteen characters, which at 12 pixels each would take about 180 pixels
    // and must fit into 30.
    const TicketPlugin p = parsed(kTicketHead + "text x=90 y=2 size=12 rotate=90 text=整理券番号\n"
                                                "text x=50 y=40 size=12 align=center width=30 text=ひばり台ショッピングセンター前\n");
    QImage image = blank(100, 60);
    const TicketLayout layout = drawTicket(p, fields(1, 1, 1), image);
    const QRectF turned = layout.texts[0].bounds;
    QVERIFY(turned.height() > 3 * turned.width());
    QCOMPARE(turned.top(), 2.0);
    // Turned clockwise by 90°, the text has its start at the top and its former top edge on the
    // right. The anchor 90, 2 is therefore the top right corner of the bounds.
    QCOMPARE(turned.right(), 90.0);
    QVERIFY(inkIn(image, turned.toAlignedRect()) > 0);

    const QRectF squeezed = layout.texts[1].bounds;
    // Centred on 50 and 30 wide, the text runs from 35 to 65. The pixels outside that, with a
    // little room for soft edges, must be free of ink.
    QVERIFY(qAbs(squeezed.width() - 30) < 0.01);
    QVERIFY(qAbs(squeezed.center().x() - 50) < 0.01);
    QCOMPARE(inkIn(image, QRect(0, 40, 34, 20)), 0);
    // The turned text can reach down into these rows, so the strip ends before it. Were its left
    // edge at 75, the strip would be 8 wide and cover columns 66 to 73.
    QCOMPARE(inkIn(image, QRect(66, 40, int(turned.left()) - 67, 20)), 0);
}

// The era table at each era's first day and the day before it.
void TstTicketRender::japaneseEra_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    // The date is also the name of the row, so a failure says which day is wrong.
    auto row = [](int y, int m, int d, const char *expected) {
        QTest::addRow("%04d-%02d-%02d", y, m, d) << QDate(y, m, d) << QString::fromUtf8(expected);
    };
    // A day before the first era in the table is written with its western year.
    row(1868, 1, 24, "1868年1月24日");
    row(1868, 1, 25, "明治元年1月25日");
    // The year of an era goes up on 1 January, not on the day the era began, so the second year of
    // Meiji starts less than twelve months after the first.
    row(1869, 1, 1, "明治2年1月1日");
    row(1912, 7, 29, "明治45年7月29日");
    row(1912, 7, 30, "大正元年7月30日");
    row(1926, 12, 24, "大正15年12月24日");
    row(1926, 12, 25, "昭和元年12月25日");
    // The number is the year minus the era's first year plus one: 1989 - 1926 + 1 = 64. The next
    // day belongs to a new era whose first year is written 元 and not 1.
    row(1989, 1, 7, "昭和64年1月7日");
    row(1989, 1, 8, "平成元年1月8日");
    row(2019, 4, 30, "平成31年4月30日");
    row(2019, 5, 1, "令和元年5月1日");
    row(2020, 1, 1, "令和2年1月1日");
    row(2026, 12, 20, "令和8年12月20日");
}

void TstTicketRender::japaneseEra()
{
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    QCOMPARE(japaneseEraDate(date), expected);
}

// The host hands a system date as mm-dd-yyyy and a fixed one as yyyy/mm/dd;
// anything else is printed as it came, in every form.
void TstTicketRender::hostDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");
    // The seconds are dropped without rounding, so 23:59:59 gives 23:59.
    QTest::newRow("system date") << QStringLiteral("12-20-2026") << QStringLiteral("23:59:59")
                                 << QStringLiteral("2026/12/20|12/20|令和8年12月20日|23:59");
    QTest::newRow("fixed date") << QStringLiteral("2019/04/30") << QStringLiteral("00:00:00")
                                << QStringLiteral("2019/04/30|04/30|平成31年4月30日|00:00");
    // The hour 25 is not a time, so the text is printed as it came, with its seconds, although the
    // form asks for hours and minutes only.
    QTest::newRow("neither") << QStringLiteral("明日") << QStringLiteral("25:00:00")
                             << QStringLiteral("明日|明日|明日|25:00:00");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("|||");
}

void TstTicketRender::hostDates()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    const TicketPlugin p = parsed(QByteArray(kTicketHead).replace("date = 0\ntime = 0", "date = 1\ntime = 1") +
                                  "text x=0 y=0 text=\"{date:yyyy/mm/dd}|{date:mm/dd}|{date:和暦}|{time:hh:mm}\"\n");
    // The usual date and time are replaced by the row's. No company is printed here, so an empty
    // list of names is enough for the call.
    TicketFields f = fields(1, 1, 1);
    f.date = date;
    f.time = time;
    QCOMPARE(ticket::fillTemplate(std::get<TextElement>(p.elements[0]).text, f, {}), expected);
}

// Ticket number 0 (a stop that issues none) shows the bare paper unless the
// plug-in asks for the design; other numbers always draw.
void TstTicketRender::noTicket()
{
    // The paper line is put in front of the [draw] heading so that it falls into the [ticket]
    // section.
    const QByteArray base = QByteArray(kTicketHead).replace("[draw]", "paper = #FFFFC0\n[draw]") +
                            "box x=0 y=0 w=100 h=60\ntext x=50 y=10 size=30 align=center text={ticket}\n";
    const TicketPlugin blankDefault = parsed(base);
    // replace() changes the array it is called on, so it works on a copy and base stays as it is.
    const TicketPlugin drawn = parsed(QByteArray(base).replace("[draw]", "no-ticket = draw\n[draw]"));
    QImage paper = blank(100, 60);
    paper.fill(qRgb(0xFF, 0xFF, 0xC0));

    QImage image = blank(100, 60);
    const TicketLayout none = drawTicket(blankDefault, fields(1, 0, 5), image);
    // The image is exactly as large as the ticket, so comparing it with an evenly filled one shows
    // that neither the box nor the number was drawn.
    QCOMPARE(image, paper);
    QVERIFY(none.texts.empty());
    drawTicket(blankDefault, fields(1, 3, 5), image);
    QVERIFY(inkIn(image, image.rect()) > 0);

    image = blank(100, 60);
    const TicketLayout zero = drawTicket(drawn, fields(1, 0, 5), image);
    QCOMPARE(zero.texts.size(), size_t(1));
    QCOMPARE(zero.texts[0].text, QStringLiteral("0"));
    // The area lies well inside the box, so the ink found there comes from the digit and not from
    // the outline.
    QVERIFY(inkIn(image, QRect(30, 10, 40, 40)) > 0);
}

// Vertical texts stack upright characters down from the anchor; a long one
// is squeezed down to half height and cut with an ellipsis beyond that. The
// long vowel mark is drawn as a vertical stroke, a bracket turned.
void TstTicketRender::verticalText()
{
    const TicketPlugin p =
        parsed(QByteArray(kTicketHead).replace("width = 100\nheight = 60", "width = 120\nheight = 230") +
               "text x=20 y=10 size=16 direction=vertical text=ひばり台\n"
               "text x=60 y=10 size=16 align=center direction=vertical width=48 text=ひばり台\n"
               "text x=100 y=10 size=16 align=right direction=vertical width=80 text=ひばり台ショッピングセンター前\n"
               "text x=60 y=100 size=16 align=center direction=vertical text=ー\n"
               "text x=60 y=130 size=16 align=center direction=vertical text=「\n"
               "text x=60 y=160 size=16 align=center text=ー\n");
    QImage image = blank(120, 230);
    const TicketLayout layout = drawTicket(p, fields(1, 1, 1), image);

    const QRectF natural = layout.texts[0].bounds;
    // Four characters of 16 pixels make a column 16 wide and 64 high, with the anchor at its top
    // left corner.
    QCOMPARE(natural, QRectF(20, 10, 16, 64));
    QVERIFY(!layout.texts[0].cut);
    QVERIFY(inkIn(image, natural.toAlignedRect()) > 40);
    QCOMPARE(inkIn(image, QRect(0, 0, 19, 230)), 0);

    const QRectF squeezed = layout.texts[1].bounds;
    // For a vertical text width limits the height of the column. The 64 pixels are squeezed to 48,
    // which is above half and so needs no cut. Centring puts the left edge at 60 - 8 = 52.
    QCOMPARE(squeezed, QRectF(52, 10, 16, 48));
    QVERIFY(!layout.texts[1].cut);

    const PlacedText &cut = layout.texts[2];
    // Fifteen characters need 240 pixels, and half of that is 120, still more than the 80 allowed.
    // The column is therefore cut, but text keeps the full wording and only the flag tells of it.
    QVERIFY(cut.cut);
    QCOMPARE(cut.text, QStringLiteral("ひばり台ショッピングセンター前"));
    QCOMPARE(cut.bounds, QRectF(84, 10, 16, 80));
    // The column ends at 10 + 80 = 90. Rows 91 to 99 below it must stay empty, which shows that
    // the text was really cut and not just reported with a smaller height.
    QCOMPARE(inkIn(image, QRect(80, 91, 40, 9)), 0);

    // ー upright in a column is a vertical stroke: taller than wide, the
    // horizontal one wider than tall.
    auto inkBox = [&](const QRect &area) {
        // The box grows to hold each dark pixel. Without any ink it stays empty with width and
        // height 0, and the comparisons below then fail instead of passing by chance. The area
        // must lie inside the image, as it is not cut to it here.
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect vowel = inkBox(QRect(50, 100, 20, 16));
    QVERIFY2(vowel.height() > 2 * vowel.width(), qPrintable(QStringLiteral("%1x%2").arg(vowel.width()).arg(vowel.height())));
    const QRect flat = inkBox(QRect(50, 160, 20, 20));
    QVERIFY(flat.width() > 2 * flat.height());
    // 「 turned: its long stroke runs across, in the upper half of its cell.
    const QRect bracket = inkBox(QRect(50, 130, 20, 16));
    // An upright 「 is taller than it is wide, so the comparison fails if the bracket was not
    // turned.
    QVERIFY2(bracket.width() > bracket.height(), qPrintable(QStringLiteral("%1x%2").arg(bracket.width()).arg(bracket.height())));
}

void TstTicketRender::paperBoxAndLine()
{
    const TicketPlugin p = parsed(QByteArray(kTicketHead).replace("[draw]", "paper = #FFFFC0\n[draw]") +
                                  "box x=10 y=10 w=20 h=10 width=2 fill=#00FF00\n"
                                  "line x1=50 y1=30 x2=90 y2=30 width=1\n");
    // The picture is 20 pixels wider and 10 higher than the ticket, to show that the paper covers
    // the ticket only.
    QImage image = blank(120, 70);
    drawTicket(p, fields(1, 1, 1), image);
    QCOMPARE(image.pixel(0, 0), qRgb(0xFF, 0xFF, 0xC0));   // paper
    QCOMPARE(image.pixel(110, 65), qRgb(0xFF, 0xFF, 0xFF)); // beyond the ticket, left alone
    // The box covers columns 10 to 29 and rows 10 to 19. Its pen of 2 lies fully inside, so the
    // outline takes columns 10, 11, 28 and 29 and rows 10, 11, 18 and 19, and the fill starts at
    // 12, 12.
    QCOMPARE(image.pixel(10, 10), qRgb(0, 0, 0));           // outline, inside the box
    QCOMPARE(image.pixel(11, 19), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(29, 15), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(12, 12), qRgb(0, 0xFF, 0));        // fill
    QCOMPARE(image.pixel(30, 15), qRgb(0xFF, 0xFF, 0xC0));  // nothing past the box
    // The line is 40 pixels long. Counting over three rows leaves open which row a line of width 1
    // at y=30 falls on.
    QVERIFY(inkIn(image, QRect(50, 29, 40, 3)) >= 40);
}

// An empty or bad path, or a picture smaller than the ticket, never fails.
void TstTicketRender::hostDrawNeverFails()
{
    QImage image = blank(216, 114);
    const QImage before = image;
    // The four paths are an empty one, a missing file, a device and a readable file in another
    // format. In each case the picture must stay exactly as the host handed it over.
    for (const QString &path : {QString(), QStringLiteral("/nonexistent/x.4SP"), QStringLiteral("/dev/null"),
                                QStringLiteral(LUMIKA_SAMPLES "/route1-fares.csv")}) {
        Zanfo_DrawSeiriken(path, image, QStringLiteral("緑ヶ丘駅前"), {}, {}, 1, 1, 1, -1);
        QCOMPARE(image, before);
    }
    // The image is still blank after the loop, so the barcode read below comes from this call
    // alone.
    Zanfo_DrawSeiriken(kBarcodeSample, image, QStringLiteral("緑ヶ丘駅前"), QStringLiteral("05-01-2024"),
                       QStringLiteral("08:30:15"), 12, 7, 7, -1);
    QCOMPARE(readCodabar(image), QStringLiteral("A0120007A"));

    // The ticket is larger than this picture, so only a part of it can show. That part must still
    // be drawn and not be given up.
    QImage small = blank(40, 20);
    Zanfo_DrawSeiriken(kBarcodeSample, small, QStringLiteral("緑ヶ丘駅前"), {}, {}, 12, 7, 7, 0);
    QVERIFY(inkIn(small, small.rect()) > 0);
    QImage none;
    // An image without any pixels must be left as it is and not be replaced by one of the ticket's
    // size.
    Zanfo_DrawSeiriken(kBarcodeSample, none, {}, {}, {}, 12, 7, 7, 0);
    QVERIFY(none.isNull());
}

// Drawing text needs fonts, which Qt offers only with a GUI application, so the guiless main of
// the reader's test will not do here.
QTEST_MAIN(TstTicketRender)
#include "tst_ticketrender.moc"
