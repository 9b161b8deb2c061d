// The .hy3 reader and writer, and the fare table the route set fills.
#include "platform/AppError.h"
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <QTest>
#include <QtEndian>

namespace {

// Builds file bytes field by field, so each fixture shows its layout.
struct Bytes {
    QByteArray b;
    Bytes &i16(int v)
    {
        char x[2];
        // The cast keeps the low 16 bits, so -1 becomes FF FF and 0xFFFF gives the same two bytes.
        // The byte order is fixed here and does not depend on the machine running the test.
        qToLittleEndian(std::uint16_t(v), x);
        b.append(x, 2);
        return *this;
    }
    Bytes &raw(QByteArrayView v) { b.append(v); return *this; }
    // One whole record: name, column 0 = ticket, column c = base + c.
    Bytes &record(QByteArrayView name, int ticket, int base)
    {
        // The length counts bytes, not characters: 駅 passed as 89 77 writes a length of 2. With
        // the ticket and 150 columns, a record takes 304 bytes plus its name.
        i16(int(name.size())).raw(name).i16(ticket);
        for (int c = 1; c <= 150; ++c) i16(base + c);
        return *this;
    }
};

// Follows the same column rule as Bytes::record but fills the struct, so the writer can be tested
// without hand-made bytes.
hy3::Record makeRecord(const QString &name, int ticket, int base)
{
    hy3::Record r;
    r.name = name;
    r.col[0] = std::int16_t(ticket);
    for (int c = 1; c <= 150; ++c) r.col[size_t(c)] = std::int16_t(base + c);
    return r;
}

// Tells a record the reader had no bytes for from one that was read: the fixtures give their
// stored records nonzero tickets, so a read record fails this test even when its name is empty.
bool isEmpty(const hy3::Record &r)
{
    return r.name.isEmpty() && std::all_of(r.col.begin(), r.col.end(), [](std::int16_t v) { return v == 0; });
}

} // namespace

class TstHy3File : public QObject {
    Q_OBJECT
private slots:
    void readCount_data();
    void readCount();
    void recordCount_data();
    void recordCount();
    void threeNames();
    void endsEarly_data();
    void endsEarly();
    void nameRunsPastEnd();
    void writeReadRoundTrip();
    void setFareCellNumbering();
    void setFareCellOutOfRange_data();
    void setFareCellOutOfRange();
    void clearFareTable();
};

void TstHy3File::readCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("empty file") << QByteArray() << 0;
    QTest::newRow("one byte") << QByteArray("\x05") << 0;
    // 2D is 45 and 01 counts 256, which makes 301; read in the other byte order it would be 11521.
    QTest::newRow("little-endian") << QByteArray("\x2D\x01") << 301;
    QTest::newRow("negative") << QByteArray("\xFF\xFF") << -1;
    // The length is passed because the literal starts with a zero byte, at which a plain
    // QByteArray(const char *) would stop and give an empty array.
    QTest::newRow("most negative") << QByteArray("\x00\x80", 2) << -32768;
    QTest::newRow("trailing bytes") << QByteArray("\x03\x00zzz", 5) << 3;
}

void TstHy3File::readCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QCOMPARE(int(hy3::readCount(bytes)), count);
}

// How many records come back for a count and a limit; the file holds 4 whole
// records whatever N says.
void TstHy3File::recordCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("maxRecords");
    QTest::addColumn<int>("expected");
    QTest::newRow("N = 0") << 0 << 301 << 0;
    QTest::newRow("N = -1") << -1 << 301 << 0;
    QTest::newRow("N = -32768") << -32768 << 301 << 0;
    QTest::newRow("N = 4") << 4 << 301 << 4;
    QTest::newRow("N > maxRecords") << 4 << 2 << 2;
    // The limit wins over N, and the result is still filled up to it: 4 records from the file and
    // 297 empty ones.
    QTest::newRow("N = 32767, max 301") << 32767 << 301 << 301;
    QTest::newRow("maxRecords 0") << 4 << 0 << 0;
    QTest::newRow("maxRecords negative") << 4 << -5 << 0;
}

void TstHy3File::recordCount()
{
    QFETCH(int, n);
    QFETCH(int, maxRecords);
    QFETCH(int, expected);
    Bytes f;
    // The count is written apart from the records, so N can claim fewer or more than the 4 that
    // follow.
    f.i16(n);
    for (int k = 1; k <= 4; ++k) f.record("ab", k, 100 * k);
    const auto recs = hy3::readRecords(f.b, maxRecords);
    QCOMPARE(int(recs.size()), expected);
    // Capped at 4 because later records have no bytes in the file; the loop below expects those to
    // be empty.
    for (int k = 1; k <= std::min(expected, 4); ++k) {
        QCOMPARE(recs[size_t(k - 1)].col[0], std::int16_t(k));
        QCOMPARE(recs[size_t(k - 1)].col[150], std::int16_t(100 * k + 150));
    }
    for (int k = 5; k <= expected; ++k) QVERIFY(isEmpty(recs[size_t(k - 1)]));
}

// Names of 1, 2 and 0 bytes keep the records aligned; a trailing tail of the
// file is ignored.
void TstHy3File::threeNames()
{
    Bytes f;
    // Record 1 starts at byte 2 and takes 305 bytes, record 2 starts at 307 and takes 306, record
    // 3 starts at 613 and takes 304. A name length misread by one byte would shift the tickets and
    // columns checked below.
    f.i16(3).record("A", 1, 0).record("\x89\x77", 2, -200).record("", 3, 30000).raw("garbage after the last record");
    const auto recs = hy3::readRecords(f.b, 301);
    QCOMPARE(recs.size(), size_t(3));
    QCOMPARE(recs[0].name, QStringLiteral("A"));
    QCOMPARE(recs[1].name, QStringLiteral("駅"));
    QCOMPARE(recs[2].name, QString());
    QCOMPARE(recs[0].col[1], std::int16_t(1));
    QCOMPARE(recs[1].col[0], std::int16_t(2));
    QCOMPARE(recs[1].col[1], std::int16_t(-199));
    QCOMPARE(recs[2].col[0], std::int16_t(3));
    QCOMPARE(recs[2].col[150], std::int16_t(30150));
}

// A file that ends early is not an error: what is missing stays empty.
void TstHy3File::endsEarly_data()
{
    QTest::addColumn<int>("cut"); // bytes dropped from the end of a 2-record file
    QTest::addColumn<int>("ticket2");
    QTest::addColumn<int>("lastCol2"); // column 150 of record 2
    QTest::addColumn<QString>("name2");
    // record 2 is: 2 (L) + 2 (name) + 2 (col 0) + 300
    QTest::newRow("whole record 2 missing") << 306 << 0 << 0 << QString();
    QTest::newRow("only its length") << 304 << 0 << 0 << QString();
    // Three bytes of record 2 are left: its length and the lead byte 89. A lead byte without its
    // second half decodes to U+FFFD.
    QTest::newRow("half its name") << 303 << 0 << 0 << QString(QChar(0xFFFD));
    QTest::newRow("name only") << 302 << 0 << 0 << QStringLiteral("駅");
    QTest::newRow("last column missing") << 2 << 2 << 0 << QStringLiteral("駅");
    // One byte of column 150 is left. The value 352 is 60 01 in the file, so using the lone byte
    // would give 96; the column is expected to stay 0 instead.
    QTest::newRow("last column half there") << 1 << 2 << 0 << QStringLiteral("駅");
    QTest::newRow("complete") << 0 << 2 << 352 << QStringLiteral("駅");
}

void TstHy3File::endsEarly()
{
    QFETCH(int, cut);
    QFETCH(int, ticket2);
    QFETCH(int, lastCol2);
    QFETCH(QString, name2);
    Bytes f;
    // The count says 3 but two records follow, so the third is empty whatever the cut.
    f.i16(3).record("A", 1, 100).record("\x89\x77", 2, 202);
    f.b.chop(cut);
    const auto recs = hy3::readRecords(f.b, 301);
    QCOMPARE(recs.size(), size_t(3));
    QCOMPARE(recs[0].name, QStringLiteral("A"));
    QCOMPARE(recs[0].col[150], std::int16_t(250));
    QCOMPARE(recs[1].name, name2);
    QCOMPARE(int(recs[1].col[0]), ticket2);
    QCOMPARE(int(recs[1].col[150]), lastCol2);
    // Column 1 of record 2 is 202 + 1. It is still in the file for the cuts of 0, 1 and 2 bytes,
    // while the other rows cut it away.
    if (cut < 300) QCOMPARE(recs[1].col[1], std::int16_t(203));
    QVERIFY(isEmpty(recs[2]));
}

// A length that runs past the end takes what is there as the name and leaves
// the rest of the record and the following ones empty.
void TstHy3File::nameRunsPastEnd()
{
    Bytes f;
    // The length FF FF is meant as 65535, far more than the 4 bytes left. The literal is split
    // because a hex escape takes in the hex digits that follow it, so "\x77AB" would be one
    // escape.
    f.i16(2).i16(0xFFFF).raw("\x89\x77" "AB");
    const auto recs = hy3::readRecords(f.b, 301);
    QCOMPARE(recs.size(), size_t(2));
    QCOMPARE(recs[0].name, QStringLiteral("駅AB"));
    QVERIFY(std::all_of(recs[0].col.begin(), recs[0].col.end(), [](std::int16_t v) { return v == 0; }));
    QVERIFY(isEmpty(recs[1]));
}

void TstHy3File::writeReadRoundTrip()
{
    std::vector<hy3::Record> recs;
    // The first record's columns run from -32766 up and the third's reach exactly 32767, so both
    // ends of the 16-bit range pass through the writer.
    recs.push_back(makeRecord(QStringLiteral("緑ヶ丘駅前"), 1, -32768 + 1));
    recs.push_back(makeRecord(QString(), 2, 0));
    recs.push_back(makeRecord(QStringLiteral("第①街区～北口ｲﾘｸﾞﾁ"), 3, 32767 - 150));
    recs[1].col[5] = -1;
    const QByteArray bytes = hy3::write(recs);
    // 2 bytes of count, 304 for each record, then the names in Shift-JIS: five full-width
    // characters make 10, the empty name 0, and seven full-width plus five half-width ones 14 + 5
    // = 19.
    QCOMPARE(bytes.size(), qsizetype(2 + 3 * 304 + 10 + 0 + 19));
    // Count 3, then the first name's length 10, both low byte first.
    QCOMPARE(bytes.left(4), QByteArray("\x03\x00\x0A\x00", 4));
    QCOMPARE(int(hy3::readCount(bytes)), 3);
    const auto back = hy3::readRecords(bytes, 301);
    QCOMPARE(back.size(), recs.size());
    for (size_t i = 0; i < recs.size(); ++i) {
        QCOMPARE(back[i].name, recs[i].name);
        QVERIFY(back[i].col == recs[i].col);
    }
}

void TstHy3File::setFareCellNumbering()
{
    auto table = std::make_unique<FareTable>();
    // SetFareCell numbers columns from 1: column 1 is the name, column 2 the ticket, and column c
    // from 2 on lands in at(row, c - 2). So 3 goes to 1, 83 to 81 and 152 to 150.
    table->SetFareCell(1, 1, QStringLiteral("駅前"));
    table->SetFareCell(1, 2, std::int16_t(7));
    table->SetFareCell(1, 3, std::int16_t(170));
    table->SetFareCell(1, 152, std::int16_t(-1));
    table->SetFareCell(301, 83, std::int16_t(90));
    QCOMPARE(table->row(1).name, QStringLiteral("駅前"));
    QCOMPARE(table->at(1, 0), std::int16_t(7));
    QCOMPARE(table->at(1, 1), std::int16_t(170));
    QCOMPARE(table->at(1, 150), std::int16_t(-1));
    QCOMPARE(table->at(301, 81), std::int16_t(90));
    // An untouched column and an untouched row are read too, so a value stored one place off would
    // show.
    QCOMPARE(table->at(1, 2), std::int16_t(0));
    QCOMPARE(table->at(2, 1), std::int16_t(0));
}

void TstHy3File::setFareCellOutOfRange_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("text");
    // The column is valid here, so the row alone causes the error; the column rows below use the
    // valid row 1 for the same reason.
    QTest::newRow("row 0") << 0 << 3 << false;
    QTest::newRow("row 302") << 302 << 3 << false;
    QTest::newRow("row -1") << -1 << 2 << false;
    QTest::newRow("column 0") << 1 << 0 << false;
    QTest::newRow("column 153") << 1 << 153 << false;
    QTest::newRow("name on row 302") << 302 << 1 << true;
    QTest::newRow("name on column 0") << 1 << 0 << true;
    QTest::newRow("name on column 153") << 1 << 153 << true;
}

// Out of range raises error 9 and stores nothing anywhere.
void TstHy3File::setFareCellOutOfRange()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, text);
    auto table = std::make_unique<FareTable>();
    // Stays 0 when nothing is thrown, so the comparison with 9 also fails for a call that wrongly
    // succeeds.
    int number = 0;
    try {
        if (text) table->SetFareCell(row, column, QStringLiteral("x"));
        else table->SetFareCell(row, column, std::int16_t(55));
    } catch (const AppError &e) {
        number = e.number;
    }
    QCOMPARE(number, 9);
    for (int r = 1; r <= FareTable::kRows; ++r) {
        QVERIFY(table->row(r).name.isEmpty());
        for (int c = 0; c < FareTable::kColumns; ++c) QCOMPARE(table->at(r, c), std::int16_t(0));
    }
    QVERIFY_THROWS_EXCEPTION(AppError, table->at(0, 0));
    // at() counts columns from 0 to 150, so 151 is the first one past the end, while SetFareCell
    // accepts 151 and 152.
    QVERIFY_THROWS_EXCEPTION(AppError, table->at(1, 151));
    QVERIFY_THROWS_EXCEPTION(AppError, table->row(302));
}

void TstHy3File::clearFareTable()
{
    auto table = std::make_unique<FareTable>();
    for (int r = 1; r <= FareTable::kRows; ++r) {
        table->SetFareCell(r, 1, QStringLiteral("x"));
        // The stored value is at least 1 + 2 = 3, so no filled column is zero beforehand and one
        // that the clearing skips is noticed.
        for (int c = 2; c <= 152; ++c) table->SetFareCell(r, c, std::int16_t(r + c));
    }
    table->ClearFareTable();
    for (int r = 1; r <= FareTable::kRows; ++r) {
        QVERIFY(table->row(r).name.isEmpty());
        for (int c = 0; c < FareTable::kColumns; ++c) QCOMPARE(table->at(r, c), std::int16_t(0));
    }
}

QTEST_GUILESS_MAIN(TstHy3File)
#include "tst_hy3file.moc"
