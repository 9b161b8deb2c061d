// The .4SP reader: what a good file yields, and the line and reason of the
// first fault of a bad one.
#include "platform/ShiftJis.h"
#include "preview/TicketPlugin.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/stat.h>

using namespace ticket;

namespace {

// A small valid plug-in; every bad case below changes one thing of it.
const QByteArray kPlain = "4SP 1\n"                   // 1
                          "[ticket]\n"                // 2
                          "width = 100\n"             // 3
                          "height = 50\n"             // 4
                          "date = 0\n"                // 5
                          "time = 0\n"                // 6
                          "route = 0\n"               // 7
                          "stop-name = 0\n"           // 8
                          "barcode = 0\n"             // 9
                          "company-switching = 0\n"   // 10
                          "[draw]\n"                  // 11
                          "text x=0 y=0 text={ticket}\n"; // 12

// The same with one barcode (lines 9 to 18).
const QByteArray kBarcode = "4SP 1\n[ticket]\nwidth = 200\nheight = 50\ndate = 0\ntime = 0\nroute = 0\n"
                            "stop-name = 0\n"
                            "barcode = 1\n"                 // 9
                            "barcode-count = 1\n"           // 10
                            "barcode-route-method = 1\n"    // 11
                            "barcode-highest-route = 999\n" // 12
                            "barcode-first-stop = 1\n"      // 13
                            "barcode-last-stop = 300\n"     // 14
                            "company-switching = 0\n"       // 15
                            "[draw]\n"                      // 16
                            "text x=0 y=0 text={ticket}\n"  // 17
                            "barcode x=0 y=20 w=200 h=30 value={route:3}{section:3}\n"; // 18

// QByteArray::replace() exchanges each occurrence of from, so callers pick a text that stands in
// the fixture once. A text that is not there ends the run at once: otherwise an edit to a fixture
// would leave the good bytes unchanged and the row would no longer test its fault. from goes to a
// %s, so it has to end in a NUL, as string literals do.
QByteArray replaced(QByteArray base, QByteArrayView from, QByteArrayView to)
{
    if (!base.contains(from)) qFatal("fixture has no %s", from.data());
    return base.replace(from, to);
}

QByteArray manyElements(int count)
{
    QByteArray b = kPlain;
    for (int i = 1; i < count; ++i) b += "line x1=0 y1=0 x2=10 y2=10\n";
    return b;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a partner ending in
// _data runs once for each row that the partner adds; the _data slots are not run as tests
// themselves.
class TstTicketPlugin : public QObject {
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void plainFile();
    void sampleInfo_data();
    void sampleInfo();
    void documentedExample();
    void encodingsAndLineEnds();
    void elementAttributes();
    void templates();
    void notesAndCompanies();
    void fileChecks();
};

void TstTicketPlugin::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    // A literal passed as bytes is turned into a QByteArray up to its first NUL. A row with a NUL
    // in its data therefore has to build the QByteArray itself and give the length.
    auto row = [](const char *name, const QByteArray &bytes, int line, const char *reason) {
        QTest::newRow(name) << bytes << line << QString::fromUtf8(reason);
    };
    // The file as a whole.
    row("empty", "", 0, "空のファイル");
    row("blank lines", "\n \n", 0, "空のファイル");
    // The length 9 is 6 bytes for the first line with its newline and 3 control bytes. Without it
    // the array would end before the NUL and the row would hold only a good first line.
    row("binary", QByteArray("4SP 1\n\x00\x01\x02", 9), 2, "制御文字 U+0000");
    row("neither UTF-8 nor Shift-JIS", "4SP 1\n\x81\x20\n", 0, "UTF-8 でも Shift-JIS でもありません");
    row("not our format", "[ticket]\nwidth = 1\n", 1, "整理券プラグインではありません");
    row("newer version", "4SP 2\n", 1, "対応していない形式の版");
    // The surplus is a comment after a complete plug-in, so the size is the one thing wrong with
    // it.
    row("too large", kPlain + "#" + QByteArray(kMaxFileBytes, 'x'), 0, "大きすぎます");
    row("no ticket section", "4SP 1\n[draw]\n", 0, "[ticket] 節がありません");
    row("unknown section", replaced(kPlain, "[draw]", "[drawing]"), 11, "知らない節 [drawing]");
    row("section twice", kPlain + "[ticket]\n", 13, "二度あります（2行目");
    row("content before a section", "4SP 1\nwidth = 100\n", 2, "節の見出し");

    // [ticket] keys.
    row("zero width", replaced(kPlain, "width = 100", "width = 0"), 3, "width は 1 から 2000");
    row("negative height", replaced(kPlain, "height = 50", "height = -50"), 4, "height は 1 から 2000");
    row("too wide", replaced(kPlain, "width = 100", "width = 2001"), 3, "width は 1 から 2000");
    // The value does not fit in 32 bits. It has to give the same range message as 2001, not wrap
    // round to some number that might be accepted.
    row("huge number", replaced(kPlain, "width = 100", "width = 99999999999999"), 3, "width は 1 から 2000");
    // The last character is the letter O, not a zero. A reader that stopped at the first non-digit
    // would take this as 5 and accept it.
    row("not a number", replaced(kPlain, "height = 50", "height = 5O"), 4, "height は");
    row("flag 2", replaced(kPlain, "date = 0", "date = 2"), 5, "date は 0 から 1");
    row("missing key", replaced(kPlain, "height = 50\n", ""), 2, "[ticket] に height がありません");
    row("unknown key", replaced(kPlain, "date = 0", "dates = 0"), 5, "知らない項目 dates");
    row("key twice", replaced(kPlain, "time = 0", "width = 90"), 6, "width が二度あります（3行目");
    row("no equals sign", replaced(kPlain, "time = 0", "time 0"), 6, "名前 = 値");
    row("no-ticket neither blank nor draw", replaced(kPlain, "date = 0", "date = 0\nno-ticket = 0"), 6,
        "no-ticket は blank か draw");
    row("no-ticket twice", replaced(kPlain, "date = 0", "no-ticket = draw\nno-ticket = blank"), 6,
        "no-ticket が二度あります（5行目");
    row("unknown direction", replaced(kPlain, "text={ticket}", "direction=down text={ticket}"), 12,
        "direction は horizontal vertical");
    row("bad paper colour", replaced(kPlain, "date = 0", "date = 0\npaper = #12345G"), 6, "#RRGGBB");

    // Capabilities and the drawing agree.
    row("date printed but not declared", kPlain + "text x=0 y=20 text={date}\n", 13, "date = 0 なのに {date}");
    row("stop printed but not declared", kPlain + "text x=0 y=20 text=\"{stop}前\"\n", 13, "stop-name = 0 なのに {stop}");
    row("time declared but not printed", replaced(kPlain, "time = 0", "time = 1"), 6, "time = 1 なのに {time}");
    row("company printed, no switching", kPlain + "text x=0 y=20 text={company}\n", 13, "company-switching = 0 なのに {company}");
    // The added text prints {company}, so that the declaration and the drawing agree and the empty
    // list of names is the only fault left. It is reported at the company-switching line.
    row("switching without companies",
        replaced(kPlain, "company-switching = 0", "company-switching = 1") + "text x=0 y=20 text={company}\n", 10,
        "[companies] に社名がありません");
    row("companies without switching", kPlain + "[companies]\nみどり交通\n", 13, "company-switching = 0 なのに社名");
    row("too many companies",
        replaced(kPlain, "company-switching = 0", "company-switching = 1") + "text x=0 y=20 text={company}\n[companies]\n" +
            QByteArray("社\n").repeated(kMaxCompanies + 1),
        15 + kMaxCompanies, "社名が多すぎます");
    row("company name too long", kPlain + "[companies]\n" + QByteArray(kMaxCompanyChars + 1, 'x') + "\n", 14, "社名が長すぎます");

    // Elements.
    row("unknown element", kPlain + "circle x=1 y=1\n", 13, "知らない描画要素 circle");
    row("unknown attribute", replaced(kPlain, "text x=0 y=0", "text x=0 y=0 font=mincho"), 12, "知らない属性 font");
    row("attribute twice", replaced(kPlain, "text x=0 y=0", "text x=0 x=1 y=0"), 12, "属性 x が二度");
    row("attribute without value", replaced(kPlain, "text x=0 y=0", "text x y=0"), 12, "名前=値");
    row("open quote", replaced(kPlain, "text={ticket}", "text=\"{ticket}"), 12, "「\"」が閉じていません");
    row("missing text", replaced(kPlain, " text={ticket}", ""), 12, "text に text がありません");
    row("bad choice", replaced(kPlain, "y=0", "y=0 align=middle"), 12, "align は left center right");
    row("rotation by 45", replaced(kPlain, "y=0", "y=0 rotate=45"), 12, "rotate は 0 90 180 270");
    row("font too big", replaced(kPlain, "y=0", "y=0 size=401"), 12, "size は 4 から 400");
    // The ticket is 100 wide and its far edge still counts as on it: x=101 is refused here, while
    // elementAttributes() places an anchor at x=100 y=50.
    row("anchor off the ticket", replaced(kPlain, "x=0 y=0", "x=101 y=0"), 12, "はみ出しています");
    // The right edge would be at 50 + 51 = 101, one past the width. The box in elementAttributes()
    // that is 100 wide from x=0 just fits.
    row("box off the ticket", kPlain + "box x=50 y=0 w=51 h=10\n", 13, "はみ出しています");
    row("line off the ticket", kPlain + "line x1=0 y1=0 x2=0 y2=51\n", 13, "はみ出しています");
    row("too many elements", manyElements(kMaxElements + 1), 12 + kMaxElements, "描画要素が多すぎます（256");
    // The 20 names a0 to a19 all differ, so the duplicate check can't be what refuses the line.
    // They are also unknown to a box, and the row expects the limit on their number to be reported
    // before any unknown name.
    QByteArray manyAttributes = "box";
    for (int i = 0; i < 20; ++i) manyAttributes += " a" + QByteArray::number(i) + "=1";
    row("too many attributes", kPlain + manyAttributes + "\n", 13, "属性が多すぎます");

    // Placeholders.
    row("unknown field", replaced(kPlain, "{ticket}", "{number}"), 12, "知らない差し込み項目 {number}");
    row("unclosed field", replaced(kPlain, "{ticket}", "{ticket"), 12, "「{」に対応する「}」");
    row("width on a text field", kPlain + "text x=0 y=0 text={company:3}\n", 13, "書き方を指定できるのは");
    // date is set to 1 so that the undeclared field is not the fault and the unknown form is
    // reached. The time row below does the same.
    row("unknown date form", replaced(kPlain, "date = 0", "date = 1") + "text x=0 y=0 text={date:dd.mm}\n", 13,
        "{date:dd.mm} は書けません");
    row("seconds dropped twice", replaced(kPlain, "time = 0", "time = 1") + "text x=0 y=0 text={time:hh}\n", 13,
        "{time:hh} は書けません");
    // On a number the part after the colon is a count of digits, so a date form gets the message
    // about the range 1 to 9.
    row("date form on a number", replaced(kPlain, "{ticket}", "{ticket:mm/dd}"), 12, "桁数 は 1 から 9");
    row("width 10", replaced(kPlain, "{ticket}", "{ticket:10}"), 12, "桁数 は 1 から 9");
    // The limit applies to the text as written: the 8 characters of {ticket} come on top of
    // kMaxTemplateChars others.
    row("text too long", replaced(kPlain, "{ticket}", "{ticket}" + QByteArray(kMaxTemplateChars, 'x')), 12, "長すぎます（256");

    // Barcodes.
    row("barcode not declared", kPlain + "barcode x=0 y=0 w=100 h=30 value={route}{section}\n", 13,
        "barcode = 0 なのに barcode");
    row("barcode keys without barcodes", replaced(kPlain, "barcode = 0", "barcode = 0\nbarcode-count = 1"), 10,
        "barcode = 0 なのに barcode-count");
    // As with the other required keys, the missing one is reported at the [ticket] heading. It is
    // required only because barcode is 1; kPlain does without it.
    row("barcode key missing", replaced(kBarcode, "barcode-highest-route = 999\n", ""), 2,
        "barcode-highest-route がありません");
    row("count disagrees", replaced(kBarcode, "barcode-count = 1", "barcode-count = 2"), 10,
        "barcode-count = 2 ですが barcode は 1 個");
    row("route method 3", replaced(kBarcode, "barcode-route-method = 1", "barcode-route-method = 3"), 11,
        "barcode-route-method は 1 から 2");
    row("stops reversed", replaced(kBarcode, "barcode-first-stop = 1", "barcode-first-stop = 301"), 14,
        "barcode-first-stop より小さく");
    row("letter in the value", replaced(kBarcode, "value={route:3}", "value=X{route:3}"), 18, "表せない文字「X」");
    // A is a Codabar start and stop letter, so it is in the symbol's alphabet but can't be part of
    // the data between them. The letter X in the row above is not in the alphabet at all.
    row("start letter in the value", replaced(kBarcode, "value={route:3}", "value=A{route:3}"), 18, "表せない文字「A」");
    row("stop name in the value", replaced(kBarcode, "{section:3}", "{section:3}{stop}"), 18,
        "入れられるのは {route} {ticket} {section} だけ");
    // The value must identify both the route and the stop. Here the route is present and neither
    // {section} nor {ticket} is; the next row has a ticket number and no route.
    row("no stop number in the value", replaced(kBarcode, "{route:3}{section:3}", "{route:3}"), 18,
        "{route} と、{section} か {ticket}");
    row("no route in the value", replaced(kBarcode, "{route:3}{section:3}", "{ticket}"), 18, "{route} と");
    row("too narrow", replaced(kBarcode, "w=200", "w=60"), 18, "幅 60 に収まりません");
    // {route:3} is a minimum width, so a declared highest route of 99999999 gives 8 route digits
    // and 3 stop digits. The width must be checked against these 11 digits and not against the 6
    // that the pads suggest.
    row("longest route too wide",
        replaced(replaced(kBarcode, "barcode-highest-route = 999", "barcode-highest-route = 99999999"), "w=200", "w=120"),
        18, "収まりません");
    row("start letter E", replaced(kBarcode, "h=30", "h=30 start=E"), 18, "start は A B C D");
}

// A refused file must yield no plug-in, the exact line and a reason that contains the row's text.
// Comparing only a part lets the wording around it change; on a mismatch the full reason is
// printed.
void TstTicketPlugin::refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const ParseResult r = parseTicketPlugin(bytes);
    QVERIFY(!r.plugin);
    QCOMPARE(r.error.line, line);
    if (!r.error.reason.contains(reason)) QFAIL(qPrintable(QStringLiteral("reason: ") + r.error.reason));
    QCOMPARE(r.error.text().startsWith(QString::number(line) + QStringLiteral("行目: ")), line > 0);
}

// This proves that the fixture behind the refused rows is good by itself, so that their faults
// come from the change made. It also fixes the defaults: no notes, no companies and opaque white
// paper.
void TstTicketPlugin::plainFile()
{
    const ParseResult r = parseTicketPlugin(kPlain);
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    QCOMPARE(r.plugin->info.previewWidth, 100);
    QCOMPARE(r.plugin->info.previewHeight, 50);
    QCOMPARE(r.plugin->elements.size(), size_t(1));
    QVERIFY(r.plugin->notes.isEmpty());
    QVERIFY(r.plugin->companies.isEmpty());
    QCOMPARE(r.plugin->paper, QRgb(0xFFFFFFFF));
}

// Every PlgInfo field of the sample plug-ins, in the record's order.
void TstTicketPlugin::sampleInfo_data()
{
    // The list holds the record as 14 plain numbers. A field that is added, dropped or moved
    // changes what sampleInfo() reads back, so these rows have to follow the record.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<int>>("fields");
    QTest::newRow("plain") << QStringLiteral("plain.4SP") << QList<int>{1, 216, 114, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("dated") << QStringLiteral("dated.4SP") << QList<int>{1, 216, 114, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("barcode") << QStringLiteral("barcode.4SP")
                             << QList<int>{1, 216, 114, 1, 1, 1, 1, 1, 1, 999, 2, 1, 300, 1};
    QTest::newRow("vertical") << QStringLiteral("vertical.4SP") << QList<int>{1, 120, 230, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
}

void TstTicketPlugin::sampleInfo()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, fields);
    // LUMIKA_SAMPLES must be a string literal set by the build, because it is joined to the next
    // literal at compile time.
    const ParseResult r = loadTicketPlugin(QStringLiteral(LUMIKA_SAMPLES "/tickets/") + file);
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    // The record is compared as raw memory, which checks the order and size of its fields and not
    // just their values. That needs info to be 14 consecutive 32-bit integers, 56 bytes without
    // padding.
    std::int32_t raw[14];
    std::memcpy(raw, &r.plugin->info, sizeof raw);
    QCOMPARE(QList<int>(raw, raw + 14), fields);
}

// The worked example of the plug-in authors' guide is a valid plug-in.
void TstTicketPlugin::documentedExample()
{
    QFile doc(QStringLiteral(LUMIKA_SAMPLES "/../docs/ticket-plugins.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // The example is found by a code fence directly followed by the format line. Adding a language
    // name to the fence, or text before 4SP 1, would make this search fail.
    const qsizetype start = text.indexOf("```\n4SP 1\n");
    QVERIFY(start >= 0);
    // The opening fence with its newline takes 4 bytes. The search for the closing fence starts
    // after them, or it would find the opening one again. With start at 100 and end at 500, the
    // plug-in is the 396 bytes from 104.
    const qsizetype end = text.indexOf("```", start + 4);
    const ParseResult r = parseTicketPlugin(text.mid(start + 4, end - start - 4));
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    // The count is tied to the text of the guide: changing its example's company list means
    // changing this number.
    QCOMPARE(r.plugin->companies.size(), 2);
}

// Shift-JIS is taken when the bytes are not UTF-8; a BOM and CR LF are
// accepted.
void TstTicketPlugin::encodingsAndLineEnds()
{
    // The two symbols are a deliberate choice: ① is found in the Windows form of Shift-JIS but not
    // in the basic JIS X 0208 set, and ～ is mapped differently by different Shift-JIS tables.
    const QString text = QString::fromUtf8(kPlain + "[notes]\n若葉台第①街区～北口\n");
    const QByteArray sjisBytes = sjis::encode(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder returns a proxy and does its work when that is converted to a QString. The
    // otherwise unused variable forces the conversion; without it hasError() would have nothing to
    // report.
    [[maybe_unused]] const QString asUtf8 = utf8(sjisBytes);
    QVERIFY(utf8.hasError()); // the fixture really is not UTF-8
    // The byte order mark comes before the 4SP line, so the reader must skip it before it looks
    // for the format name. The comparison of the notes then shows that no CR is left at the end of
    // a line.
    QByteArray crlf = "\xEF\xBB\xBF" + text.toUtf8();
    crlf.replace("\n", "\r\n");
    for (const QByteArray &bytes : {sjisBytes, crlf}) {
        const ParseResult r = parseTicketPlugin(bytes);
        QVERIFY2(r.plugin, qPrintable(r.error.text()));
        QCOMPARE(r.plugin->notes, QStringLiteral("若葉台第①街区～北口"));
    }
}

void TstTicketPlugin::elementAttributes()
{
    // The appended lines start at 13. Inside a quoted value a doubled quote stands for one quote.
    // The comment line and the tab before the last box must neither end the section nor count as
    // elements, so with the text of kPlain there are five.
    const QByteArray bytes = kPlain +
                             "text x=100 y=50 size=30 face=mincho weight=bold align=right rotate=270 width=80 "
                             "color=#FF0000 text=\"say \"\"hi\"\"\"\n"
                             "box x=10 y=5 w=20 h=10 width=0 fill=#00FF00\n"
                             "line x1=0 y1=50 x2=100 y2=0 width=3\n"
                             "  # a comment among the elements\n"
                             "\tbox x=0 y=0 w=100 h=50\n";
    const ParseResult r = parseTicketPlugin(bytes);
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    QCOMPARE(r.plugin->elements.size(), size_t(5));
    QVERIFY(!r.plugin->drawNoTicket);
    QVERIFY(std::get<TextElement>(r.plugin->elements[0]).vertical == false);
    const ParseResult v = parseTicketPlugin(replaced(kPlain, "date = 0", "date = 0\nno-ticket = draw") +
                                            "text x=50 y=0 direction=vertical width=40 text=縦\n");
    QVERIFY2(v.plugin, qPrintable(v.error.text()));
    QVERIFY(v.plugin->drawNoTicket);
    QVERIFY(std::get<TextElement>(v.plugin->elements[1]).vertical);

    const auto &t = std::get<TextElement>(r.plugin->elements[1]);
    // An element remembers its source line, here the first line after the 12 of kPlain.
    QCOMPARE(t.line, 13);
    QCOMPARE(t.anchor, QPoint(100, 50));
    QCOMPARE(t.pixelSize, 30);
    QCOMPARE(t.face, Face::Mincho);
    QVERIFY(t.bold);
    QCOMPARE(t.align, Align::Right);
    QCOMPARE(t.rotation, 270);
    QVERIFY(!t.vertical);
    // The attribute width has two meanings: on a text it is the most room the text may take, on a
    // box or line it is the thickness of the pen.
    QCOMPARE(t.maxWidth, 80);
    // Colours in a file have no alpha part; the parser stores them fully opaque, so #FF0000
    // becomes 0xFFFF0000.
    QCOMPARE(t.color, QRgb(0xFFFF0000));
    QCOMPARE(t.text.pieces.size(), size_t(1));
    QCOMPARE(t.text.pieces[0].literal, QStringLiteral("say \"hi\""));

    const auto &filled = std::get<BoxElement>(r.plugin->elements[2]);
    QCOMPARE(filled.rect, QRect(10, 5, 20, 10));
    QCOMPARE(filled.penWidth, 0);
    QCOMPARE(filled.fill, std::optional<QRgb>(0xFF00FF00));
    QCOMPARE(std::get<LineElement>(r.plugin->elements[3]).penWidth, 3);
    // The last box names neither width nor fill. It gets a pen of 1 and an unset fill, which
    // differs from a fill in the paper's colour.
    const auto &outline = std::get<BoxElement>(r.plugin->elements[4]);
    QCOMPARE(outline.penWidth, 1);
    QVERIFY(!outline.fill);
}

void TstTicketPlugin::templates()
{
    // The braces are read from the left: {{ gives one brace, {ticket:3} is the field, }} gives one
    // closing brace, and the last single } stands for itself. The three pieces are therefore the
    // literal up to the brace, the field, and the rest.
    const ParseResult r = parseTicketPlugin(replaced(kPlain, "text={ticket}", "text=\"No.{{{ticket:3}}} }\""));
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    const TextTemplate &t = std::get<TextElement>(r.plugin->elements[0]).text;
    QCOMPARE(t.pieces.size(), size_t(3));
    QCOMPARE(t.pieces[0].literal, QStringLiteral("No.{"));
    QCOMPARE(t.pieces[1].field, std::optional<Field>(Field::TicketNo));
    QCOMPARE(t.pieces[1].zeroPadTo, 3);
    QCOMPARE(t.pieces[2].literal, QStringLiteral("} }"));
    QVERIFY(t.uses(Field::TicketNo));
    QVERIFY(!t.uses(Field::Route));

    const ParseResult d = parseTicketPlugin(replaced(replaced(kPlain, "date = 0", "date = 1"), "time = 0", "time = 1") +
                                            "text x=0 y=0 text=\"{date:yyyy/mm/dd}{date:mm/dd}{date:和暦}{date}{time:hh:mm}{time}\"\n");
    QVERIFY2(d.plugin, qPrintable(d.error.text()));
    const TextTemplate &dated = std::get<TextElement>(d.plugin->elements[1]).text;
    // Six fields side by side give six pieces, with no empty literals between them. A bare {date}
    // or {time} is stored as Given.
    QCOMPARE(dated.pieces.size(), size_t(6));
    QCOMPARE(dated.pieces[0].dateFormat, DateFormat::YearMonthDay);
    QCOMPARE(dated.pieces[1].dateFormat, DateFormat::MonthDay);
    QCOMPARE(dated.pieces[2].dateFormat, DateFormat::JapaneseEra);
    QCOMPARE(dated.pieces[3].dateFormat, DateFormat::Given);
    QCOMPARE(dated.pieces[4].timeFormat, TimeFormat::HourMinute);
    QCOMPARE(dated.pieces[5].timeFormat, TimeFormat::Given);
}

// Notes keep their inner blank lines and '#'; companies skip comments.
void TstTicketPlugin::notesAndCompanies()
{
    // The notes have blank lines at both ends as well as inside; those at the ends are dropped.
    // The first company is indented and followed by spaces, which must not become part of its
    // name.
    const QByteArray bytes = replaced(kPlain, "company-switching = 0", "company-switching = 1") +
                             "text x=0 y=20 text={company}\n"
                             "[notes]\n\n一行目\n\n# 二行目\n\n"
                             "[companies]\n  みどり交通  \n# 休止中\n\nひかりバス\n";
    const ParseResult r = parseTicketPlugin(bytes);
    QVERIFY2(r.plugin, qPrintable(r.error.text()));
    QCOMPARE(r.plugin->notes, QStringLiteral("一行目\n\n# 二行目"));
    QCOMPARE(r.plugin->companies, QStringList({QStringLiteral("みどり交通"), QStringLiteral("ひかりバス")}));
}

// A file that is missing, a folder or a FIFO is refused without opening it.
void TstTicketPlugin::fileChecks()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.4SP"));
    // Opening a FIFO for reading blocks until some process opens it for writing. If the reader did
    // not check the kind of file first, this test would hang instead of failing.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {QString(), dir.filePath(QStringLiteral("none.4SP")), dir.path(), fifo}) {
        const ParseResult r = loadTicketPlugin(path);
        QVERIFY(!r.plugin);
        QCOMPARE(r.error.line, 0);
    }
    const QString good = dir.filePath(QStringLiteral("good.4SP"));
    QFile f(good);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kPlain);
    // The file is closed first so that its buffered bytes are on disk when the loader reads it.
    // Loading it then shows that the refusals above do not come from the temporary folder.
    f.close();
    QVERIFY(loadTicketPlugin(good).plugin);
}

// The reader needs no fonts or windows, so a core application is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(TstTicketPlugin)
#include "tst_ticketplugin.moc"
