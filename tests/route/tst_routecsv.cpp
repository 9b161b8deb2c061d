// Reading and writing the route CSV of the hy3 tool.
#include "authoring/CsvRows.h"
#include "authoring/RouteCsv.h"
#include "platform/ShiftJis.h"

#include <QTest>

namespace {

// A full line: name, ticket, then c1..c150 with c_k = k * mul.
QByteArray line(QByteArrayView name, int ticket, int mul)
{
    // The name goes in as raw bytes, so a caller whose name holds a comma or quote must pass it
    // already quoted. With the ticket and 150 values, a line has 152 fields.
    QByteArray l = name.toByteArray() + ',' + QByteArray::number(ticket);
    for (int k = 1; k <= 150; ++k) l += ',' + QByteArray::number(k * mul);
    return l + '\n';
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data first fills the table of rows
// that X is then run with, once per row. The class is declared in a .cpp file, so the moc output
// has to be included at the end for Q_OBJECT to link.
class TstRouteCsv : public QObject {
    Q_OBJECT
private slots:
    void parsesRows();
    void errors_data();
    void errors();
    void encodings_data();
    void encodings();
    void formatRoundTrip();
    void sectionLimit();
    void csvRowsCountLinesInsideQuotes();
};

void TstRouteCsv::parsesRows()
{
    // Three line styles in one input: an LF line, a blank CR LF line that must not become a
    // record, and a line ending in CR LF. The replace call binds to the second line alone. The
    // last row is short and mixes plain, quoted and padded numbers.
    const QByteArray csv = line("駅前", 1, 1) + "\r\n" + line("\"市役所,\"\"北\"\"\"", 2, -1).replace('\n', "\r\n")
                           + "\"北浜\",3,170,\"200\", -1 \n";
    const routecsv::ParseResult r = routecsv::parse(csv, QStringLiteral("route.csv"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    // A failed QCOMPARE returns from the test, so this size check also guards the indexing below.
    QCOMPARE(r.records.size(), size_t(3));
    QCOMPARE(r.records[0].name, QStringLiteral("駅前"));
    // Column 0 is the ticket and column k is c_k, which is why a record has 151 columns, 0 to 150.
    QCOMPARE(r.records[0].col[0], std::int16_t(1));
    QCOMPARE(r.records[0].col[150], std::int16_t(150));
    QCOMPARE(r.records[1].name, QStringLiteral("市役所,\"北\""));
    QCOMPARE(r.records[1].col[24], std::int16_t(-24));
    // Missing trailing columns are 0; quoted and blank-padded numbers are read.
    QCOMPARE(r.records[2].name, QStringLiteral("北浜"));
    QCOMPARE(r.records[2].col[1], std::int16_t(170));
    QCOMPARE(r.records[2].col[2], std::int16_t(200));
    QCOMPARE(r.records[2].col[3], std::int16_t(-1));
    QCOMPARE(r.records[2].col[4], std::int16_t(0));
}

// Each row pairs an input with the whole message expected. The position reads file:line:field,
// where the last number counts fields from 1, not characters.
void TstRouteCsv::errors_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("error");
    const QByteArray ok = line("A", 1, 1);
    QTest::newRow("not an integer") << ok + ok + ok + "B,4,1,2,3,12a\n"
                                    << QStringLiteral("route.csv:4:6: \"12a\" is not an integer");
    QTest::newRow("too large") << QByteArray("A,1,32768\n") << QStringLiteral("route.csv:1:3: \"32768\" is outside -32768..32767");
    QTest::newRow("too small") << QByteArray("A,-32769\n") << QStringLiteral("route.csv:1:2: \"-32769\" is outside -32768..32767");
    QTest::newRow("empty value") << QByteArray("A,1,,3\n") << QStringLiteral("route.csv:1:3: \"\" is not an integer");
    QTest::newRow("decimal") << QByteArray("A,1.5\n") << QStringLiteral("route.csv:1:2: \"1.5\" is not an integer");
    // However many digits, an integer is out of range, not "not an integer".
    QTest::newRow("13 digits") << QByteArray("A,1,1234567890123\n") << QStringLiteral("route.csv:1:3: \"1234567890123\" is outside -32768..32767");
    QTest::newRow("huge digits") << QByteArray("A,-99999999999999999999\n") << QStringLiteral("route.csv:1:2: \"-99999999999999999999\" is outside -32768..32767");
    QTest::newRow("name only") << ok + "\nB\n" << QStringLiteral("route.csv:3:2: the ticket number is missing; a line is name,ticket,c1,…,c150");
    // Dropping the final line break lets ",7" extend the full 152-field line to a 153rd field.
    QTest::newRow("153 fields") << ok.chopped(1) + ",7\n" << QStringLiteral("route.csv:1:153: more than 152 fields; a line is name,ticket,c1,…,c150");
    QTest::newRow("unclosed quote") << QByteArray("A,1\n\"B,2\n") << QStringLiteral("route.csv:2:1: quoted field is not closed");
    QTest::newRow("text after quote") << QByteArray("\"A\"x,1\n") << QStringLiteral("route.csv:1:1: text after the closing quote");
    QTest::newRow("stray quote") << QByteArray("A\"B,1\n") << QStringLiteral("route.csv:1:1: a quote inside an unquoted field (quote the whole field and double the quote)");
    // A character Shift-JIS cannot hold is named with its code point, and
    // the usual replacement where there is one.
    QTest::newRow("not Shift-JIS") << QByteArray("한국,1\n") << QStringLiteral("route.csv:1:1: \"한국\": \"한\" (U+D55C) cannot be written in Shift-JIS (code page 932)");
    // Only the first character that cannot be encoded is named, though the name is quoted whole.
    QTest::newRow("vertical bracket") << QByteArray("港︵北口︶,1\n") << QStringLiteral("route.csv:1:1: \"港︵北口︶\": \"︵\" (U+FE35) cannot be written in Shift-JIS (code page 932); write \"（\" (U+FF08) instead");
    QTest::newRow("wave dash") << QByteArray("A,1\n本町〜駅前,2\n") << QStringLiteral("route.csv:2:1: \"本町〜駅前\": \"〜\" (U+301C) cannot be written in Shift-JIS (code page 932); write \"～\" (U+FF5E) instead");
    // The four bytes are the UTF-8 form of U+20BB7, which a QString holds as two surrogates; the
    // message must name the one code point, not a half.
    QTest::newRow("beyond the BMP") << QByteArray("\xF0\xA0\xAE\xB7野家,1\n") << QStringLiteral("route.csv:1:1: \"𠮷野家\": \"𠮷\" (U+20BB7) cannot be written in Shift-JIS (code page 932); write \"吉\" (U+5409) instead");
    QTest::newRow("line break in name") << QByteArray("\"A\nB\",1\nC,x\n") << QStringLiteral("route.csv:1:1: \"A\\nB\" holds a control character or line break");
    QTest::newRow("line break inside a quoted number counted")
        << QByteArray("A,\"1\n\",2\r\nB,x\n") << QStringLiteral("route.csv:3:2: \"x\" is not an integer");
    QTest::newRow("blank line counted") << QByteArray("\"A,\"\"\",1\n\n\"B\",2,\"x\"\n") << QStringLiteral("route.csv:3:3: \"x\" is not an integer");
    // Rows are read one at a time: the first fault of the file is the one
    // named, whether the reader or the route finds it.
    QTest::newRow("first fault wins") << QByteArray("A,x\nB,1\n\"C,2\n") << QStringLiteral("route.csv:1:2: \"x\" is not an integer");
    // Decoding fails before there are any rows, so the message has no line or field.
    QTest::newRow("neither encoding") << QByteArray("A\xFF,1\n") << QStringLiteral("route.csv: not UTF-8 nor Shift-JIS (code page 932) text");
    // The bytes after the BOM are valid Shift-JIS but not UTF-8; a BOM must not be followed by a
    // fallback to Shift-JIS.
    QTest::newRow("BOM but Shift-JIS") << QByteArray("\xEF\xBB\xBF\x89\x77,1\n") << QStringLiteral("route.csv: not UTF-8 nor Shift-JIS (code page 932) text");
}

void TstRouteCsv::errors()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, error);
    const routecsv::ParseResult r = routecsv::parse(csv, QStringLiteral("route.csv"));
    QCOMPARE(r.error, error);
    // A failure returns no partial result, even when good lines came before the fault, as in the
    // "not an integer" row.
    QVERIFY(r.records.empty());
}

void TstRouteCsv::encodings_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("name");
    QTest::newRow("UTF-8") << QByteArray("駅前～①,1\n") << QStringLiteral("駅前～①");
    // The BOM must not end up as an invisible first character of the name.
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF駅前,1\n") << QStringLiteral("駅前");
    // The parser is given no encoding, so it has to work it out from the bytes.
    QTest::newRow("Shift-JIS") << sjis::encode(QStringLiteral("駅前～①ｱ,1\n")) << QStringLiteral("駅前～①ｱ");
}

void TstRouteCsv::encodings()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, name);
    const routecsv::ParseResult r = routecsv::parse(csv, QStringLiteral("route.csv"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.records.size(), size_t(1));
    QCOMPARE(r.records[0].name, name);
    QCOMPARE(r.records[0].col[0], std::int16_t(1));
}

// What format writes, parse reads back to the same records and format to the
// same bytes.
void TstRouteCsv::formatRoundTrip()
{
    std::vector<hy3::Record> recs(3);
    recs[0].name = QStringLiteral("駅前");
    recs[1].name = QStringLiteral("\"本町\",二丁目");
    for (int c = 0; c <= 150; ++c) {
        // Runs from -15000 at c = 0 to 15000 at c = 150, which stays inside the 16-bit range.
        recs[0].col[size_t(c)] = std::int16_t(c * 200 - 15000);
        recs[1].col[size_t(c)] = std::int16_t(-c);
    }
    // The lowest value allowed, in the last column, of a record whose name is never set.
    recs[2].col[150] = -32768;
    const QByteArray csv = routecsv::format(recs);
    QVERIFY(csv.startsWith("駅前,-15000,-14800,"));
    // The leading line break in the pattern proves that the quoted name starts a line.
    QVERIFY(csv.contains("\n\"\"\"本町\"\",二丁目\",0,-1,"));
    QCOMPARE(csv.count('\n'), 3);
    // 152 fields need 151 commas per line; the extra one is inside the quoted name.
    QCOMPARE(csv.count(','), 3 * 151 + 1);
    const routecsv::ParseResult r = routecsv::parse(csv, QStringLiteral("x.csv"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.records.size(), recs.size());
    for (size_t i = 0; i < recs.size(); ++i) {
        QCOMPARE(r.records[i].name, recs[i].name);
        QVERIFY(r.records[i].col == recs[i].col);
    }
    QCOMPARE(routecsv::format(r.records), csv);
}

void TstRouteCsv::sectionLimit()
{
    QByteArray csv;
    // Short rows are enough here, as only the number of sections matters.
    for (int k = 1; k <= 301; ++k) csv += "S," + QByteArray::number(k) + '\n';
    routecsv::ParseResult r = routecsv::parse(csv, QStringLiteral("r.csv"));
    QVERIFY2(r.ok(), qPrintable(r.error));
    QCOMPARE(r.records.size(), size_t(301));
    QCOMPARE(r.records[300].col[0], std::int16_t(301));
    // The blank line is number 302 and T is on 303, yet T is only the 302nd section: blank lines
    // count as lines, not as sections.
    r = routecsv::parse(csv + "\nT,302\n", QStringLiteral("r.csv"));
    QCOMPARE(r.error, QStringLiteral("r.csv:303:1: more than 301 sections; a route holds at most 301"));
}

// The fare table's rows keep the line they start on, counting the line
// breaks inside quoted fields (LF, CR LF and a lone CR each once).
void TstRouteCsv::csvRowsCountLinesInsideQuotes()
{
    const csvrows::Result r = csvrows::split(QStringLiteral("a,\"x\ny\"\nb,\"p\r\nq\rr\"\nc,d\n"), QStringLiteral("t.csv"), 10);
    QVERIFY(r.ok());
    QCOMPARE(r.rows.size(), size_t(3));
    QCOMPARE(r.rows[1].line, 3);
    QCOMPARE(r.rows[2].line, 6);
    const csvrows::Result bad = csvrows::split(QStringLiteral("a,\"x\ny\"\n\"b\"c\n"), QStringLiteral("t.csv"), 10);
    QCOMPARE(bad.error, QStringLiteral("t.csv:3:1: text after the closing quote"));
}

// Runs the tests under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstRouteCsv)
#include "tst_routecsv.moc"
