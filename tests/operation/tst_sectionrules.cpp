// The rules of route set, section display and data steps, without windows.
#include "operation/SectionRules.h"
#include "settings/Settings.h"
#include "platform/AppError.h"

#include <QtTest>

using namespace operation;

namespace {

// Section s: name "停留所s", ticket s, fare 100 s + c in column c, small
// number c in column 80 + c, and column 150 = 1000 + s.
FareTable makeTable(int sections)
{
    std::vector<FareRow> rows(static_cast<size_t>(sections));
    for (int s = 1; s <= sections; ++s) {
        // Sections count from 1 and the vector from 0, so section 3 sits in rows[2].
        FareRow &r = rows[size_t(s - 1)];
        r.name = QStringLiteral("停留所%1").arg(s);
        r.col[0] = std::int16_t(s);
        // Each fare names its own origin: section 3, column 7 gives 307, with the small number 7
        // in column 87. A mixed-up row or column therefore shows in the value.
        for (int c = 1; c <= 24; ++c) {
            r.col[size_t(c)] = std::int16_t(100 * s + c);
            r.col[size_t(80 + c)] = std::int16_t(c);
        }
        r.col[150] = std::int16_t(1000 + s);
    }
    FareTable t;
    t.load(rows);
    return t;
}

// A route whose records are all loaded, so the count and the loaded rows agree. The route number
// keeps its leading zeros, which the information digits must show unchanged.
RouteState loaded(int count, int curIndex = 0, int start = 1)
{
    RouteState r;
    r.RecordCount = std::int16_t(count);
    r.loadedRows = count;
    r.CurIndex = std::int16_t(curIndex);
    r.StartSection = std::int16_t(start);
    r.RouteNo = QStringLiteral("0012");
    return r;
}

} // namespace

// Exercises the operation rules as plain functions on a fare table and a route state built in
// memory. makeTable() and loaded() supply these where a test needs a whole route; the other tests
// set just the fields their rule reads. Sections and table columns count from 1 and 0, while
// several settings hold positions that are one lower than the cell or column they select. Refusals
// appear as an enum value, an empty optional or an AppError, depending on the function.
class TstSectionRules : public QObject {
    Q_OBJECT
private slots:
    void lateNight_data()
    {
        QTest::addColumn<int>("fare");
        QTest::addColumn<qlonglong>("shown");
        QTest::addColumn<bool>("wide"); // beyond 16 bits
        QTest::newRow("zero") << 0 << 0LL << false;
        QTest::newRow("doubled") << 170 << 340LL << false;
        // -1 is a marker and not an amount, so it is not doubled; -2 is treated as a number and
        // becomes -4.
        QTest::newRow("marker kept") << -1 << -1LL << false;
        QTest::newRow("other negative") << -2 << -4LL << false;
        QTest::newRow("largest 16-bit") << 16383 << 32766LL << false;
        // 2 x 16384 = 32768 is one more than 16 bits can hold, so the result must come as a 32-bit
        // value instead of wrapping round.
        QTest::newRow("past 16 bits") << 16384 << 32768LL << true;
        QTest::newRow("far below") << -20000 << -40000LL << true;
    }
    void lateNight()
    {
        QFETCH(int, fare);
        QFETCH(qlonglong, shown);
        QFETCH(bool, wide);
        const QVariant v = lateNightFare(std::int16_t(fare));
        QCOMPARE(v.toLongLong(), shown);
        // The number alone would not show the width, so the type stored in the variant is checked
        // as well.
        QCOMPARE(v.metaType() == QMetaType::fromType<std::int32_t>(), wide);
    }

    void startSectionRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::newRow("nothing entered") << QString() << 1;
        QTest::newRow("zero") << QStringLiteral("0") << 1;
        QTest::newRow("five") << QStringLiteral("5") << 5;
        QTest::newRow("300") << QStringLiteral("300") << 300;
        // Numbers above 300 are cut to 300, while an empty entry and 0 both become 1.
        QTest::newRow("301") << QStringLiteral("301") << 300;
        QTest::newRow("999") << QStringLiteral("999") << 300;
    }
    void startSectionRule()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QCOMPARE(int(startSection(text)), start);
    }

    void routeFileChecks_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("check");
        QTest::newRow("loadable") << 10 << 1 << int(RouteFileCheck::Loadable);
        QTest::newRow("no records") << 0 << 1 << int(RouteFileCheck::NoRecords);
        // The start section must be below the record count. With one record even start 1 is too
        // large.
        QTest::newRow("one record") << 1 << 1 << int(RouteFileCheck::SectionTooLarge);
        QTest::newRow("negative") << -5 << 1 << int(RouteFileCheck::SectionTooLarge);
        // One less than -32768 does not fit 16 bits; this count has its own outcome, unlike -5.
        QTest::newRow("-32768") << -32768 << 1 << int(RouteFileCheck::Overflow);
        // 4 is not below 4, whereas the next row passes with 4 below 5.
        QTest::newRow("start beyond") << 4 << 4 << int(RouteFileCheck::SectionTooLarge);
        QTest::newRow("last start") << 5 << 4 << int(RouteFileCheck::Loadable);
        // 301 records are the most that load; one more is refused.
        QTest::newRow("301 rows") << 301 << 1 << int(RouteFileCheck::Loadable);
        QTest::newRow("302 rows") << 302 << 1 << int(RouteFileCheck::TooManyRecords);
    }
    void routeFileChecks()
    {
        QFETCH(int, count);
        QFETCH(int, start);
        QFETCH(int, check);
        QCOMPARE(int(checkRouteFile(std::int16_t(count), std::int16_t(start))), check);
    }

    void namesAndNumbers()
    {
        // An empty folder stays empty, as a lone separator would turn it into the root folder.
        QCOMPARE(withSeparator(QString()), QString());
        QCOMPARE(withSeparator(QStringLiteral("/data")), QStringLiteral("/data/"));
        QCOMPARE(withSeparator(QStringLiteral("/data/")), QStringLiteral("/data/"));
        // A backslash at the end counts as a separator too, so no slash is added behind it.
        QCOMPARE(withSeparator(QStringLiteral("D:\\運賃\\")), QStringLiteral("D:\\運賃\\"));
        QCOMPARE(routeFileBase(QStringLiteral("00012")), QStringLiteral("12"));
        // Leading zeros are dropped, but an empty number still needs a file name and becomes 0.
        QCOMPARE(routeFileBase(QString()), QStringLiteral("0"));
        QCOMPARE(routeNumberValue(QStringLiteral("00305")), 305);
        QCOMPARE(routeNumberValue(QStringLiteral("12.6")), 13); // rounded, not cut
        QCOMPARE(routeNumberValue(QStringLiteral("-7.5")), -8);
        QCOMPARE(dateText(QDate(2008, 3, 5)), QStringLiteral("03-05-2008"));
        QCOMPARE(timeText(QTime(8, 5, 3)), QStringLiteral("08:05:03"));
        // Milliseconds are cut off, not rounded, so the last moment of the day does not turn into
        // midnight.
        QCOMPARE(timeText(QTime(23, 59, 59, 999)), QStringLiteral("23:59:59"));
    }

    void sectionShowsFaresAndSmallDigits()
    {
        const FareTable t = makeTable(5);
        const SectionDisplay d = sectionDisplay(t, loaded(5), settings::InfoDigits{}, false, 3);
        QCOMPARE(d.firstCell, 1);
        // Section 3, column 1: 100 x 3 + 1 = 301. The fourth argument, late night, is false here,
        // so the fare is not doubled.
        QCOMPARE(d.fares[1].toInt(), 301);
        QCOMPARE(d.fares[24].toInt(), 324);
        QCOMPARE(int(d.small[7]), 7);
        QCOMPARE(d.stopName, QStringLiteral("停留所3"));
        QCOMPARE(int(d.ticketNumber), 3);
        QVERIFY(d.infoDigits.empty());
        // A later start section leaves the lower cells alone.
        const SectionDisplay later = sectionDisplay(t, loaded(5, 0, 5), settings::InfoDigits{}, true, 3);
        QCOMPARE(later.firstCell, 5);
        QVERIFY(!later.fares[4].isValid());
        // The late-night flag is true in this call: the fare 305 is shown as 610. Cell 4 lies
        // below the start section and holds no value.
        QCOMPARE(later.fares[5].toInt(), 610);
    }

    void informationDigitsInOrder()
    {
        const FareTable t = makeTable(8);
        settings::InfoDigits info;
        info.showSection = true;
        // Counting from zero shows section 6 as 5.
        info.sectionFromZero = true;
        info.showTicketNumber = true;
        // Cell settings count from 0 and cells from 1, so 23 selects cell 24.
        info.ticketNumberCell = 23;
        info.showRouteNumber = true;
        info.routeNumberCell = settings::kNoChoice; // no cell chosen: the hidden spare
        info.showColumn = true;
        // The column setting counts from 0 as well: 149 reads table column 150, which holds 1000 +
        // 6 = 1006 for this section.
        info.column = 149;
        info.columnCell = 23;
        const SectionDisplay d = sectionDisplay(t, loaded(8), info, false, 6);
        QCOMPARE(d.infoDigits.size(), size_t(4));
        QCOMPARE(d.infoDigits[0].cell, 1);
        QCOMPARE(d.infoDigits[0].value.toInt(), 5);
        QCOMPARE(d.infoDigits[1].cell, 24);
        QCOMPARE(d.infoDigits[1].value.toInt(), 6);
        QCOMPARE(d.infoDigits[2].cell, 0);
        QCOMPARE(d.infoDigits[2].value.toString(), QStringLiteral("0012"));
        // The order of the list matters because two entries share cell 24.
        QCOMPARE(d.infoDigits[3].cell, 24); // after the ticket number: the later wins
        QCOMPARE(d.infoDigits[3].value.toInt(), 1006);
    }

    void rowsOutsideTheTableRaise()
    {
        const FareTable t = makeTable(3);
        // Section 0 lies before the table and 302 just past its last row, 301; both must raise
        // instead of reading outside it.
        QVERIFY_THROWS_EXCEPTION(AppError, sectionDisplay(t, loaded(3), {}, false, 0));
        QVERIFY_THROWS_EXCEPTION(AppError, sectionDisplay(t, loaded(3), {}, false, 302));
        // An empty row inside the table is shown as it is.
        QCOMPARE(sectionDisplay(t, loaded(3), {}, false, 301).stopName, QString());
    }

    void ticketDates_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("keptAtRouteSet");
        QTest::newRow("today") << int(settings::TicketPreview::kDateToday) << QStringLiteral("04-01-2007")
                               << QStringLiteral("04-01-2007");
        // The ticket prints the date stored when the route was set, here 03-31. A route set today
        // stores 04-01, so the two results differ.
        QTest::newRow("route set") << int(settings::TicketPreview::kDateAtRouteSet) << QStringLiteral("03-31-2007")
                                   << QStringLiteral("04-01-2007");
        QTest::newRow("fixed") << int(settings::TicketPreview::kDateFixed) << QStringLiteral("2008/03/05")
                               << QStringLiteral("2008/03/05");
        // With no rule chosen the two functions part: printing uses the fixed date, while setting
        // the route stores today's.
        QTest::newRow("none chosen") << int(settings::kNoChoice) << QStringLiteral("2008/03/05")
                                     << QStringLiteral("04-01-2007");
    }
    void ticketDates()
    {
        QFETCH(int, rule);
        QFETCH(QString, printed);
        QFETCH(QString, keptAtRouteSet);
        settings::TicketPreview p;
        p.dateRule = std::int16_t(rule);
        p.fixedDate = QStringLiteral("2008/03/05");
        // Today is passed in, so the results do not depend on the day the test runs.
        const QDate today(2007, 4, 1);
        QCOMPARE(ticketDate(p, QStringLiteral("03-31-2007"), today), printed);
        QCOMPARE(routeSetDate(p, today), keptAtRouteSet);
    }

    void stepBounds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("loadedRows");
        QTest::addColumn<int>("cur");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("next"); // -1: no step
        QTest::newRow("forward") << 5 << 5 << 0 << true << 1;
        // The index counts from 0, so with 5 records 4 is the last and a step forward gives
        // nothing.
        QTest::newRow("at the last") << 5 << 5 << 4 << true << -1;
        QTest::newRow("back") << 5 << 5 << 2 << false << 1;
        QTest::newRow("at the first") << 5 << 5 << 0 << false << -1;
        QTest::newRow("no route yet") << 0 << 0 << 0 << true << -1;
        // The loaded rows limit the step as well: 9 records are announced, but with 3 loaded index
        // 2 is the last.
        QTest::newRow("fewer rows loaded") << 9 << 3 << 2 << true << -1;
        QTest::newRow("never past 301") << 301 << 301 << 300 << true << -1;
    }
    void stepBounds()
    {
        QFETCH(int, count);
        QFETCH(int, loadedRows);
        QFETCH(int, cur);
        QFETCH(bool, forward);
        QFETCH(int, next);
        RouteState r;
        r.RecordCount = std::int16_t(count);
        r.loadedRows = loadedRows;
        r.CurIndex = std::int16_t(cur);
        const std::optional<std::int16_t> got = stepIndex(r, forward);
        // No row expects a negative index, so -1 can stand for an empty result.
        QCOMPARE(got ? int(*got) : -1, next);
    }

    void stepChimes_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("value"); // in column 5 of the new section
        QTest::addColumn<QString>("file"); // "-": no chime
        QTest::newRow("always") << int(settings::ChimeChoice::kAlways) << 2 << QStringLiteral("always.wav");
        QTest::newRow("value 1") << int(settings::ChimeChoice::kByValue) << 1 << QStringLiteral("one.wav");
        QTest::newRow("value 3") << int(settings::ChimeChoice::kByValue) << 3 << QStringLiteral("three.wav");
        // Only 1 to 3 have a sound; 0, 4 and -1 must give no chime and not index past the three
        // names.
        QTest::newRow("value 0") << int(settings::ChimeChoice::kByValue) << 0 << QStringLiteral("-");
        QTest::newRow("value 4") << int(settings::ChimeChoice::kByValue) << 4 << QStringLiteral("-");
        QTest::newRow("value -1") << int(settings::ChimeChoice::kByValue) << -1 << QStringLiteral("-");
        // Without a chosen rule the column's value decides, as with kByValue: 2 plays the second
        // file.
        QTest::newRow("no rule chosen") << int(settings::kNoChoice) << 2 << QStringLiteral("two.wav");
    }
    void stepChimes()
    {
        QFETCH(int, rule);
        QFETCH(int, value);
        QFETCH(QString, file);
        std::vector<FareRow> rows(2);
        // rows[1] is section 2, the one passed to stepChime() below; its column 5 is what
        // stepColumn 4 selects, as that setting counts from 0.
        rows[1].col[5] = std::int16_t(value);
        FareTable t;
        t.load(rows);
        settings::Sounds snd;
        snd.step.rule = std::int16_t(rule);
        snd.step.playing = settings::ChimeChoice::kPlayToEnd;
        snd.step.always = QStringLiteral("always.wav");
        snd.step.byValue = {QStringLiteral("one.wav"), QStringLiteral("two.wav"), QStringLiteral("three.wav")};
        snd.stepColumn = 4;
        const std::optional<Chime> chime = stepChime(snd, t, 2);
        QCOMPARE(chime ? chime->file : QStringLiteral("-"), file);
        // kPlayToEnd must arrive in the chime as a request to wait for its end.
        if (chime) QVERIFY(chime->waitToEnd);
    }

    void tableLoadRefusesTooManyRows()
    {
        FareTable t = makeTable(2);
        // 302 rows are one too many. The load must throw before it touches the table, which the
        // next check relies on.
        QVERIFY_THROWS_EXCEPTION(AppError, t.load(std::vector<FareRow>(302)));
        QCOMPARE(t.row(2).name, QStringLiteral("停留所2")); // kept as it was
        // A single empty row replaces both sections, so nothing of the former route may remain in
        // row 2.
        t.load(std::vector<FareRow>(1));
        QCOMPARE(t.row(2).name, QString()); // a load clears the rest
    }
};

QTEST_GUILESS_MAIN(TstSectionRules)
#include "tst_sectionrules.moc"
