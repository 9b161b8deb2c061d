// The exhibit run's timetable: dwell lists as users write them, and the
// rounds with and without a return route.
#include "operation/ExhibitPlan.h"

#include <QTest>

using operation::ExhibitPlan;

// Checks how a typed list of seconds becomes dwell times in milliseconds, which dwell applies at a
// given stop, and which route the next round runs. Text that cannot be used gives the default list
// instead of an error.
class TestExhibitPlan : public QObject {
    Q_OBJECT

private slots:
    void dwellList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ms");
        const QList<int> fallback{ExhibitPlan::kDefaultDwellMs};
        QTest::newRow("one value") << "12" << QList<int>{12000};
        QTest::newRow("a list with spaces") << " 12, 8 ,20" << QList<int>{12000, 8000, 20000};
        QTest::newRow("decimal") << "0.5" << QList<int>{500};
        QTest::newRow("empty entries skipped") << "5,,6," << QList<int>{5000, 6000};
        QTest::newRow("empty") << "" << fallback;
        // One bad entry drops the whole list: the valid 12 is not kept.
        QTest::newRow("not a number") << "12,abc" << fallback;
        QTest::newRow("zero") << "0" << fallback;
        QTest::newRow("negative") << "-3" << fallback;
        QTest::newRow("over an hour") << "3601" << fallback;
        // Qt's number parsing accepts "nan" as a double, so a failed conversion alone would not
        // catch it.
        QTest::newRow("not a number at all") << "nan" << fallback;
        // 302 entries of one second each; every value is valid and only the length is refused.
        QTest::newRow("longer than any route") << QString(QStringLiteral("1,")).repeated(302) << fallback;
    }
    void dwellList()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ms);
        const std::vector<int> got = operation::parseDwellList(text);
        QCOMPARE(QList<int>(got.begin(), got.end()), ms);
    }

    void dwellPastTheListKeepsTheLast()
    {
        ExhibitPlan plan;
        plan.dwellMs = {1000, 2000};
        QCOMPARE(plan.dwellAt(0), 1000);
        QCOMPARE(plan.dwellAt(1), 2000);
        QCOMPARE(plan.dwellAt(50), 2000);
        // An index before the start takes the first dwell.
        QCOMPARE(plan.dwellAt(-1), 1000);
        plan.dwellMs.clear();
        // An emptied list gives the default, so there is no last entry to fall back on.
        QCOMPARE(plan.dwellAt(3), ExhibitPlan::kDefaultDwellMs);
    }

    void rounds()
    {
        ExhibitPlan plan;
        QCOMPARE(operation::nextRoundRoute(plan, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("1"));
        plan.returnRoute = QStringLiteral("2");
        // With a return route the rounds alternate: after route 1 comes 2, and after 2 comes 1
        // again.
        QCOMPARE(operation::nextRoundRoute(plan, QStringLiteral("1"), QStringLiteral("1")), QStringLiteral("2"));
        QCOMPARE(operation::nextRoundRoute(plan, QStringLiteral("1"), QStringLiteral("2")), QStringLiteral("1"));
    }
};

QTEST_GUILESS_MAIN(TestExhibitPlan)
#include "tst_exhibitplan.moc"
