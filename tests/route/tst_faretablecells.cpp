// How the fare table reader reads a cell's number, and how a CSV is told to
// be a fare table rather than a route CSV: the rules the tool and any other
// reader of fare tables share.
#include "authoring/FareTableCsv.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs a slot's _data twin first, then calls the slot once for each row added there.
// QFETCH finds a column by its name and type, so a column renamed or retyped in the _data slot has
// to change in the test body as well.
class TstFareTableCells : public QObject {
    Q_OBJECT
private slots:
    void cellNumber_data();
    void cellNumber();
    void isFareTable_data();
    void isFareTable();
};

void TstFareTableCells::cellNumber_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("number");
    // Compared for rows that expect a number; the 0LL in the refused rows just fills the column.
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("plain") << u"180"_s << true << 180LL;
    QTest::newRow("blanks around") << u" 180 "_s << true << 180LL;
    QTest::newRow("full-width digits") << u"１８０"_s << true << 180LL;
    QTest::newRow("yen after") << u"180円"_s << true << 180LL;
    QTest::newRow("yen after a blank, full-width") << u"１８０　円"_s << true << 180LL;
    QTest::newRow("yen sign") << u"¥180"_s << true << 180LL;
    QTest::newRow("full-width yen sign") << u"￥180"_s << true << 180LL;
    QTest::newRow("grouped") << u"1,050円"_s << true << 1050LL;
    QTest::newRow("grouped twice, full-width comma") << u"１，２３４，５６７"_s << true << 1234567LL;
    // The sign survives this step, so a caller that wants fares from 0 up has to check the range
    // itself.
    QTest::newRow("negative stays negative") << u"-170"_s << true << -170LL;
    // A comma counts as grouping when three digits follow it: "1,050円" gives 1050, but "1,05" is
    // refused rather than read as 105.
    QTest::newRow("group of two") << u"1,05"_s << false << 0LL;
    QTest::newRow("group of four") << u"1,0500"_s << false << 0LL;
    QTest::newRow("leading comma") << u",050"_s << false << 0LL;
    QTest::newRow("two yen marks") << u"180円円"_s << false << 0LL;
    QTest::newRow("kanji numerals") << u"百八十"_s << false << 0LL;
    QTest::newRow("a letter O") << u"17O"_s << false << 0LL;
    QTest::newRow("yen alone") << u"円"_s << false << 0LL;
    QTest::newRow("empty") << QString() << false << 0LL;
}

void TstFareTableCells::cellNumber()
{
    QFETCH(QString, cell);
    QFETCH(bool, number);
    QFETCH(qlonglong, value);
    const std::optional<long long> v = faretable::cellNumber(cell);
    // This comes before the dereference below because a failing QCOMPARE returns from the slot, so
    // an empty optional is not read when a number was expected.
    QCOMPARE(v.has_value(), number);
    if (number) QCOMPARE(qlonglong(*v), value);
}

void TstFareTableCells::isFareTable_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<bool>("table");
    QTest::newRow("the README's table") << QByteArray("停留所,整理券,駅前,本町\n駅前,1,,\n本町,2,170,\n") << true;
    // Neither a blank first line nor a missing ticket label hides the header.
    QTest::newRow("empty second label") << QByteArray("\n停留所,,駅前,本町\n駅前,1\n") << true;
    QTest::newRow("quoted header") << QByteArray("\"停留所\",\"整理券\",\"駅前\"\n") << true;
    QTest::newRow("tabs") << QByteArray("停留所\t整理券\t駅前\t本町\n") << true;
    QTest::newRow("semicolons") << QByteArray("停留所;整理券;駅前;本町\n") << true;
    QTest::newRow("route CSV") << QByteArray("駅前,1,0,0\n本町,2,170\n") << false;
    QTest::newRow("route CSV, quoted ticket") << QByteArray("駅前,\"1\",0\n") << false;
    // A ticket that is not a number does not by itself turn a route line into a table header.
    QTest::newRow("route CSV with a bad ticket") << QByteArray("駅前,x,170,200\n") << false;
    QTest::newRow("name and ticket only") << QByteArray("駅前,1\n") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void TstFareTableCells::isFareTable()
{
    QFETCH(QByteArray, csv);
    QFETCH(bool, table);
    QCOMPARE(faretable::isFareTable(csv), table);
}

QTEST_GUILESS_MAIN(TstFareTableCells)
#include "tst_faretablecells.moc"
