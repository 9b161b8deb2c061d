// The posted table's grid and its pages, without painting.
#include "export/FareSheet.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestFareSheet : public QObject {
    Q_OBJECT
private slots:
    // A fare zone (two stops on ticket 2) has one column, at its first stop;
    // a ticket the board has no cell for issues nothing.
    void gridHasAColumnPerFirstIssuer()
    {
        std::vector<hy3::Record> r(5);
        const int tickets[] = {1, 2, 2, 30, 0};
        for (int k = 0; k < 5; ++k) {
            r[size_t(k)].name = u"S%1"_s.arg(k);
            r[size_t(k)].col[0] = std::int16_t(tickets[k]);
            r[size_t(k)].col[1] = std::int16_t(100 + k);
            r[size_t(k)].col[2] = std::int16_t(200 + k);
        }
        const faresheet::Grid g = faresheet::gridOf(r);
        QCOMPARE(g.tickets, (QList<int>{1, 2, 2, 0, 0}));
        QCOMPARE(g.fare(4, 0), std::optional<int>(104));
        QCOMPARE(g.fare(4, 1), std::optional<int>(204));
        QCOMPARE(g.fare(4, 2), std::nullopt); // the zone's second stop
        QCOMPARE(g.fare(4, 3), std::nullopt); // ticket 30
        QCOMPARE(g.fare(1, 1), std::nullopt); // a stop's own column
        QCOMPARE(g.fare(0, 0), std::nullopt);
    }

    void pages_data()
    {
        QTest::addColumn<int>("stops");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("pages"); // row,col:rows x cols each
        QTest::newRow("one page") << 5 << 10 << 10 << u"0,0:5x4"_s;
        QTest::newRow("rows go on") << 32 << 26 << 31 << u"0,0:26x31 26,0:6x31"_s;
        // The band right of the first rows lies above the diagonal: blank.
        QTest::newRow("blank band left out") << 60 << 20 << 30 << u"0,0:20x30 20,0:20x30 20,30:20x29 40,0:20x30 40,30:20x29"_s;
        QTest::newRow("one stop") << 1 << 10 << 10 << u"0,0:1x1"_s;
        QTest::newRow("no room") << 3 << 0 << 0 << u"0,0:1x1 1,0:1x1 2,0:1x1 2,1:1x1"_s;
    }
    void pages()
    {
        QFETCH(int, stops);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(QString, pages);
        QStringList got;
        for (const faresheet::Page &p : faresheet::paginate(stops, rows, columns))
            got << u"%1,%2:%3x%4"_s.arg(p.firstRow).arg(p.firstColumn).arg(p.rowCount).arg(p.columnCount);
        QCOMPARE(got.join(u' '), pages);
    }
};

QTEST_GUILESS_MAIN(TestFareSheet)
#include "tst_faresheet.moc"
