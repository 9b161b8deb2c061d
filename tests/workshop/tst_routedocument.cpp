// The route as a fare table: edits and their undo, and the route the board
// gets from it, which must be what the fare tools make of the same table.
#include "authoring/FareTableCsv.h"
#include "workshop/RouteDocument.h"

#include <QTest>

using namespace workshop;

namespace {

// A 6-stop route: A issues 1, B 2, C and D are one fare zone (ticket 3), E
// issues no ticket (drop-off only), F is the terminus with ticket 4.
TableContent sixStops()
{
    // The fixed numbers in the tests below come from this table, so a change to a stop, ticket or
    // fare here has to be carried into them.
    TableContent t;
    t.stops = {{QStringLiteral("駅前"), 1, {}},   {QStringLiteral("本町"), 2, QStringLiteral("ほんまち")},
               {QStringLiteral("市役所"), 3, {}}, {QStringLiteral("中央公園"), 3, {}},
               {QStringLiteral("降車口"), 0, {}}, {QStringLiteral("車庫"), 4, {}}};
    const size_t n = t.stops.size();
    t.fares.assign(n, std::vector<int>(n, kBlank));
    t.small.assign(n, std::vector<int>(n, kBlank));
    // Only cells below the diagonal are filled, row being the later stop: [1][0] is 130 and [5][0]
    // is 250. The zone loop then copies column 2 over column 3, which turns [4][3] from 130 into
    // 160 and [5][3] from 160 into 190.
    for (size_t r = 0; r < n; ++r)
        for (size_t c = 0; c < r; ++c) t.fares[r][c] = int(100 + 30 * (r - c));
    // A zone asks the same fares onwards from each of its stops.
    for (size_t r = 4; r < n; ++r) t.fares[r][3] = t.fares[r][2];
    return t;
}

// n stops, a ticket at each of the first 24, every fare filled.
TableContent bigRoute(int n)
{
    TableContent t;
    // Tickets stop at 24 because 25 is an error of its own, as the checks below show; the later
    // stops get 0, no ticket. The number of stops is then the one thing that can bar loading.
    for (int i = 0; i < n; ++i) t.stops.push_back({QStringLiteral("停留所%1").arg(i + 1), i < 24 ? i + 1 : 0, {}});
    t.fares.assign(size_t(n), std::vector<int>(size_t(n), kBlank));
    // The copy is taken while the fares are still blank, so it has to stand before the loop that
    // fills them.
    t.small = t.fares;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < r; ++c) t.fares[size_t(r)][size_t(c)] = 150 + 10 * (r - c);
    return t;
}

RouteDocument &withContent(RouteDocument &doc, const TableContent &t)
{
    // The reset is no undo step: the paste test counts its edits from the content set here.
    doc.reset(t);
    return doc;
}

} // namespace

// Each test fills a RouteDocument of its own, so content and undo history start fresh.
class TestRouteDocument : public QObject {
    Q_OBJECT

private slots:
    void buildIsWhatTheFareToolMakesOfTheTable()
    {
        RouteDocument doc;
        withContent(doc, sixStops());
        doc.setCells(Grid::Small, {{3, 0, 12}, {5, 1, 7}}, QString());
        const Build b = doc.build();
        QVERIFY2(b.loadable(), qPrintable(b.firstError()));
        // The tool gets the document's own table as CSV text, so both ways to the records start
        // from the same cells. A difference then lies in the building, not in the input.
        const QByteArray fares = doc.tableCsv(Grid::Fares), small = doc.tableCsv(Grid::Small);
        const faretable::Result tool = faretable::fromTable({fares, QStringLiteral("t.csv")}, faretable::Source{small, QStringLiteral("s.csv")}, {});
        QVERIFY(tool.ok());
        // The sizes are compared first, as the loop uses one index for both lists.
        QCOMPARE(b.records.size(), tool.records.size());
        for (size_t k = 0; k < b.records.size(); ++k) {
            QCOMPARE(b.records[k].name, tool.records[k].name);
            QVERIFY(b.records[k].col == tool.records[k].col);
        }
        // The zone: ticket 3 is owed from 市役所, its first stop, also at 中央公園.
        QCOMPARE(b.records[3].col[3], std::int16_t(130));
        // The row is the stop and the column the ticket number. Ticket 3 at 降車口 costs 100 + 30 * 2
        // = 160, counted from 市役所 at index 2, not from 中央公園 at index 3.
        QCOMPARE(b.records[4].col[3], std::int16_t(160));
        QCOMPARE(b.records[5].col[4], std::int16_t(0));   // the terminus's own ticket is not owed yet
        QCOMPARE(b.records[5].col[1], std::int16_t(250));
        QCOMPARE(b.records[4].col[0], std::int16_t(0));   // the drop-off stop issues none
        // The small fare 12 was set at row 3 from stop 0, which issues ticket 1, and comes out in
        // column 81; column 1 of the same record belongs to the ordinary fare.
        QCOMPARE(b.records[3].col[81], std::int16_t(12));
    }

    void pasteReadsYenAndFullWidthAndUndoesToTheStart()
    {
        RouteDocument doc;
        TableContent empty = sixStops();
        for (auto &row : empty.fares) std::fill(row.begin(), row.end(), kBlank);
        withContent(doc, empty);
        std::vector<TableContent> states{doc.content()};
        // The block starts at row 1, column 0, and mixes line ends, full-width digits, yen signs
        // and spaces. Its third line fills row 3 with 210 and two blanks, since a dash and an
        // empty cell both count as no fare. An empty string returned means the paste was accepted.
        QCOMPARE(doc.paste(Grid::Fares, 1, 0, QStringLiteral("180円\r\n１８０\t２００円\n 210 \t-\t\n")), QString());
        states.push_back(doc.content());
        QCOMPARE(doc.cell(Grid::Fares, 1, 0), 180);
        QCOMPARE(doc.cell(Grid::Fares, 2, 0), 180);
        QCOMPARE(doc.cell(Grid::Fares, 2, 1), 200);
        QCOMPARE(doc.cell(Grid::Fares, 3, 0), 210);
        QCOMPARE(doc.cell(Grid::Fares, 0, 3), 210); // one cell, seen from either half
        // A block that reaches above the diagonal leaves that half alone.
        QCOMPARE(doc.paste(Grid::Fares, 0, 0, QStringLiteral("1\t2\t3")), QString());
        // The block covered row 0, columns 0 to 2, with nothing below the diagonal. Cell (1, 0) is
        // also seen as (0, 1), so a paste into the upper half would have made it 2. No state is
        // recorded, as nothing changed and no undo step may arise.
        QCOMPARE(doc.cell(Grid::Fares, 1, 0), 180);
        doc.setStopName(0, QStringLiteral("始発"));
        states.push_back(doc.content());
        doc.insertStops(2, 1);
        states.push_back(doc.content());
        // The step is added from cell to cell in the order given: 300, 280, 260.
        doc.fillStep(Grid::Fares, {{5, 0}, {5, 1}, {5, 2}}, 300, -20);
        states.push_back(doc.content());
        QCOMPARE(doc.cell(Grid::Fares, 5, 2), 260);
        doc.setTickets({3, 4}, 7);
        states.push_back(doc.content());

        // A cell that is not a number refuses the whole block.
        QVERIFY(!doc.paste(Grid::Fares, 4, 0, QStringLiteral("100\tabc")).isEmpty());
        // The 100 before the bad cell must not have been written either; the paste is checked as a
        // whole before anything changes.
        QCOMPARE(doc.content(), states.back());

        // Every edit is one step: undo walks back through each state to the
        // empty table, redo forward to the end.
        QUndoStack &undo = doc.undoStack();
        // Five edits stand against six states, the first being the start. The paste above the
        // diagonal and the refused one must have left no step, or the count would be higher.
        QCOMPARE(undo.count(), int(states.size()) - 1);
        for (size_t i = states.size() - 1; i > 0; --i) {
            QCOMPARE(doc.content(), states[i]);
            undo.undo();
        }
        QCOMPARE(doc.content(), states.front());
        QVERIFY(!undo.canUndo());
        for (size_t i = 1; i < states.size(); ++i) {
            undo.redo();
            QCOMPARE(doc.content(), states[i]);
        }
    }

    void stopsMovedInsertedRemovedKeepTheirFares()
    {
        RouteDocument doc;
        withContent(doc, sixStops());
        // Stops are looked up by name because their indices shift with each edit below. Which of
        // the two comes first does not matter, as a cell reads the same from either half.
        const auto fareBetween = [&](const QString &a, const QString &b) {
            int ia = -1, ib = -1;
            for (int i = 0; i < doc.stopCount(); ++i) {
                if (doc.stop(i).name == a) ia = i;
                if (doc.stop(i).name == b) ib = i;
            }
            return doc.cell(Grid::Fares, ia, ib);
        };
        const int before = fareBetween(QStringLiteral("本町"), QStringLiteral("車庫"));
        // The second number is the index the stop has afterwards: 本町 ends up at 4, just before 車庫.
        // It is now behind stops it used to precede, so its fares have to change sides of the
        // diagonal.
        doc.moveStop(1, 4);
        QCOMPARE(doc.stop(4).name, QStringLiteral("本町"));
        QCOMPARE(doc.stop(4).reading, QStringLiteral("ほんまち"));
        QCOMPARE(fareBetween(QStringLiteral("本町"), QStringLiteral("車庫")), before);
        QCOMPARE(fareBetween(QStringLiteral("駅前"), QStringLiteral("本町")), 130);
        doc.insertStops(0, 2);
        QCOMPARE(doc.stopCount(), 8);
        // The new stops are at 0 and 1. Their fares are blank both between themselves and towards
        // the old stops, here the last one at 7.
        QCOMPARE(doc.cell(Grid::Fares, 1, 0), kBlank);
        QCOMPARE(doc.cell(Grid::Fares, 7, 1), kBlank);
        QCOMPARE(fareBetween(QStringLiteral("本町"), QStringLiteral("車庫")), before);
        doc.removeStops(0, 3); // the two new ones and 駅前
        QCOMPARE(doc.stopCount(), 5);
        QCOMPARE(doc.stop(0).name, QStringLiteral("市役所"));
        QCOMPARE(fareBetween(QStringLiteral("本町"), QStringLiteral("車庫")), before);
        // Three edits, three undos: removal, insertion, move. Comparing the whole content also
        // proves that the removed 駅前 comes back with its ticket and fares.
        doc.undoStack().undo();
        doc.undoStack().undo();
        doc.undoStack().undo();
        QCOMPARE(doc.content(), sixStops());
    }

    void aFareFileComesBackAsItsTable()
    {
        RouteDocument doc;
        withContent(doc, sixStops());
        const Build b = doc.build();
        QString error;
        const std::optional<TableContent> back = RouteDocument::contentFromRecords(b.records, error);
        QVERIFY2(back, qPrintable(error));
        RouteDocument again;
        again.reset(*back);
        const Build b2 = again.build();
        // The records are compared, not the tables. A record keeps fares by ticket, so the fare
        // from 降車口, which issues none, has no column to come back from.
        QCOMPARE(b2.records.size(), b.records.size());
        for (size_t k = 0; k < b.records.size(); ++k) QVERIFY(b.records[k].col == b2.records[k].col);
        // A file that is no triangular table is said so.
        std::vector<hy3::Record> odd = b.records;
        // A fare for ticket 5 at the first stop fits no triangular table: nobody has boarded
        // before it.
        odd[0].col[5] = 100;
        QVERIFY(!RouteDocument::contentFromRecords(odd, error));
        QVERIFY(!error.isEmpty());
    }

    void checksStandBesideTheirStop_data()
    {
        // The row is the index of the stop the finding must name, and the kind is the severity
        // expected of it.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("edit");
        QTest::newRow("falling fare") << 5 << int(Finding::Warning) << QStringLiteral("fall");
        QTest::newRow("tickets backwards") << 5 << int(Finding::Warning) << QStringLiteral("backwards");
        QTest::newRow("ticket 25") << 5 << int(Finding::Error) << QStringLiteral("ticket25");
        QTest::newRow("not Shift-JIS") << 2 << int(Finding::Error) << QStringLiteral("name");
        QTest::newRow("empty name") << 3 << int(Finding::Error) << QStringLiteral("empty");
        QTest::newRow("scrolling name") << 1 << int(Finding::Note) << QStringLiteral("long");
        QTest::newRow("missing fare") << 4 << int(Finding::Error) << QStringLiteral("blank");
    }
    void checksStandBesideTheirStop()
    {
        QFETCH(int, row);
        QFETCH(int, kind);
        QFETCH(QString, edit);
        RouteDocument doc;
        withContent(doc, sixStops());
        // The fare from 駅前 is 220 at 降車口, so 120 at the terminus falls along the way. In the next
        // case ticket 2 follows ticket 3.
        if (edit == u"fall") doc.setCells(Grid::Fares, {{5, 0, 120}}, {});
        if (edit == u"backwards") doc.setTicket(5, 2);
        if (edit == u"ticket25") doc.setTicket(5, 25);
        if (edit == u"name") doc.setStopName(2, QStringLiteral("市役所\U0001F68C"));
        if (edit == u"empty") doc.setStopName(3, QString());
        if (edit == u"long") doc.setStopName(1, QStringLiteral("本町二丁目商店街入口"));
        if (edit == u"blank") doc.setCells(Grid::Fares, {{4, 1, kBlank}}, {});
        const Build b = doc.build();
        // The first finding of the wanted kind has to be the one at the edited row, so the
        // unedited table must give none of that kind at another stop before it. Findings of other
        // kinds are passed over.
        const auto it = std::find_if(b.findings.begin(), b.findings.end(), [&](const Finding &f) { return f.kind == kind; });
        QVERIFY2(it != b.findings.end(), qPrintable(edit));
        QCOMPARE(it->row, row);
        QVERIFY(!it->text.isEmpty());
        QVERIFY(!it->text.startsWith(QStringLiteral("fares:")));
        // Only an error bars loading; a warning or a note leaves the route loadable.
        QCOMPARE(b.loadable(), kind != int(Finding::Error));
    }

    void moreStopsThanAFileHoldsCannotBeLoaded()
    {
        RouteDocument doc;
        withContent(doc, bigRoute(302));
        const Build b = doc.build();
        QVERIFY(!b.loadable());
        QVERIFY(b.firstError().contains(QStringLiteral("301")));
        // Index 301 is the last of 302 stops. Without it the route holds exactly 301, the most
        // that can be loaded, so both sides of the limit are tested.
        doc.removeStops(301, 1);
        QVERIFY2(doc.build().loadable(), qPrintable(doc.build().firstError()));
        QCOMPARE(doc.build().records.size(), size_t(301));
    }
};

QTEST_GUILESS_MAIN(TestRouteDocument)
#include "tst_routedocument.moc"
