// The exhibit run (自動運行) through the real windows, on a short dwell: the
// route driven to its terminal and round again, stop requests when asked,
// and any key or click ending it with nothing else done.
#include "UiFixture.h"

#include "FakeSpeech.h"
#include "app/ExhibitRun.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QFile>

namespace {

operation::ExhibitPlan quickPlan()
{
    operation::ExhibitPlan plan;
    plan.dwellMs = {20};
    return plan;
}

} // namespace

class TestExhibitRun : public QObject {
    Q_OBJECT

private slots:
    void drivesToTheTerminalAndRoundAgain()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(4));
        operation::ExhibitPlan plan;
        plan.dwellMs = {100};
        ExhibitRun &run = ui.ctx.exhibitRun();
        QVERIFY(run.start(QStringLiteral("1"), plan));
        QVERIFY(run.running());
        // The stops as the board shows them, each once, in the order shown.
        QStringList seen{ui.chimei()};
        QElapsedTimer clock;
        clock.start();
        while (seen.size() < 6 && clock.elapsed() < 20000) {
            QTest::qWait(5);
            if (ui.chimei() != seen.last()) seen << ui.chimei();
        }
        run.stop();
        QCOMPARE(seen, QStringLiteral("停留所1 停留所2 停留所3 停留所4 停留所1 停留所2").split(u' '));
        QCOMPARE(run.rounds(), 2);
    }

    // With a script and a voice, the script leads: each of its lines is
    // spoken once per round and steps the fares where it says so.
    void theSampleRouteIsAnnouncedToItsEndAndRoundAgain()
    {
        QStringList said;
        UiFixture ui(QString(), [&said](AppContext &ctx) {
            ctx.broadcast().createSpeech = [&said] { return std::make_unique<FakeSpeech>(said); };
        });
        ui.ctx.settings().folders.fareFolder = QStringLiteral(LUMIKA_BUILT_SAMPLES);
        ui.ctx.settings().folders.broadcastFolder = QStringLiteral(LUMIKA_SAMPLES "/");
        ExhibitRun &run = ui.ctx.exhibitRun();
        operation::ExhibitPlan plan;
        plan.dwellMs = {100};
        QVERIFY(run.start(QStringLiteral("1"), plan));
        const int lines = ui.ctx.broadcast().count();
        const int stops = ui.ctx.route().RecordCount;
        QVERIFY(lines > 1 && stops > 1);
        QList<int> sections{ui.ctx.route().CurIndex};
        QElapsedTimer clock;
        clock.start();
        while (run.rounds() < 2 && clock.elapsed() < 30000) {
            QTest::qWait(5);
            if (ui.ctx.route().CurIndex != sections.last()) sections << ui.ctx.route().CurIndex;
        }
        run.stop();
        QList<int> round;
        for (int s = 0; s < stops; ++s) round << s;
        QCOMPARE(sections.mid(0, stops), round);
        QCOMPARE(said.filter(QStringLiteral("say ")).size(), lines);
    }

    // A line marked as before arrival is said halfway through the dwell
    // before it (まもなく), without a step; 送り passes over it.
    void theLineBeforeArrivalIsSaidOnTheWay()
    {
        QStringList said;
        UiFixture ui(QString(), [&said](AppContext &ctx) {
            ctx.broadcast().createSpeech = [&said] { return std::make_unique<FakeSpeech>(said); };
        });
        ui.writeRoute(1, UiFixture::route(3));
        QTemporaryDir scripts;
        QFile script(scripts.filePath(QStringLiteral("1tp.csv")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("next2,1,0\r\nsoon3,0,0\r\nnext3,1,0\r\n");
        script.close();
        QFile marks(scripts.filePath(QStringLiteral("1tp-approach.txt")));
        QVERIFY(marks.open(QIODevice::WriteOnly));
        marks.write("2\n");
        marks.close();
        ui.ctx.settings().folders.broadcastFolder = scripts.path() + u'/';
        ExhibitRun &run = ui.ctx.exhibitRun();
        operation::ExhibitPlan plan;
        plan.dwellMs = {200};
        QVERIFY(run.start(QStringLiteral("1"), plan));
        QTRY_VERIFY_WITH_TIMEOUT(said.contains(QStringLiteral("say next3")), 20000);
        run.stop();
        const QStringList spoken = said.filter(QStringLiteral("say "));
        QCOMPARE(spoken.mid(0, 3), (QStringList{QStringLiteral("say next2"), QStringLiteral("say soon3"), QStringLiteral("say next3")}));
        QCOMPARE(ui.chimei(), QStringLiteral("停留所3"));
    }

    void returnRouteAlternatesWithTheMainOne()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(2));
        auto back = UiFixture::route(2);
        back[0].name = QStringLiteral("折返し");
        ui.writeRoute(2, back);
        operation::ExhibitPlan plan = quickPlan();
        plan.returnRoute = QStringLiteral("2");
        ExhibitRun &run = ui.ctx.exhibitRun();
        // Watched at every turn of the event loop, not at QTRY's polls: at
        // 20 ms a stop, a loaded machine would see rounds go by unseen.
        QStringList routes;
        QString firstOnReturn;
        int roundsWhenBack = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            // A route counts once it is set (its lamp test over).
            const QString route = ui.ctx.route().RouteNo;
            if (ui.ctx.route().setting || route.isEmpty() || (!routes.isEmpty() && routes.last() == route)) return;
            routes << route;
            if (route == QStringLiteral("2")) firstOnReturn = ui.chimei();
            if (routes.size() == 3) {
                roundsWhenBack = run.rounds();
                run.stop();
            }
        });
        watch.start();
        QVERIFY(run.start(QStringLiteral("1"), plan));
        QTRY_COMPARE(routes.size(), 3);
        QCOMPARE(routes, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
        QCOMPARE(firstOnReturn, QStringLiteral("折返し"));
        QCOMPARE(roundsWhenBack, 3);
    }

    void aClearedBoardIsShownAgain()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check1")), Qt::LeftButton);
        QCOMPARE(ui.fare(1), QString());
        QVERIFY(ui.ctx.exhibitRun().start(QStringLiteral("1"), quickPlan()));
        QVERIFY(!ui.panelButton(QStringLiteral("Check1"))->isChecked());
        QCOMPARE(ui.fare(1), QStringLiteral("101"));
        ui.ctx.exhibitRun().stop();
    }

    void aRouteThatDoesNotSetIsNoRun()
    {
        UiFixture ui;
        QVERIFY(!ui.ctx.exhibitRun().start(QStringLiteral("9"), quickPlan()));
        QVERIFY(!ui.ctx.exhibitRun().running());
        QCOMPARE(ui.messages.size(), 1); // the route set's own message
        QVERIFY(!ui.ctx.exhibitRun().start(QStringLiteral("x1"), quickPlan()));
    }

    void stopRequestsWhenAsked()
    {
        UiFixture ui;
        ui.ctx.setStopRequestSound(QStringLiteral("req.wav"));
        ui.ctx.setStopRequestShown(true);
        ui.writeRoute(1, UiFixture::route(30));
        operation::ExhibitPlan plan;
        plan.dwellMs = {1000}; // half a second for the lamp to be seen lit
        plan.stopRequestPercent = 100;
        ExhibitRun &run = ui.ctx.exhibitRun();
        QVERIFY(run.start(QStringLiteral("1"), plan));
        // Half way to the next stop the lamp lights; the departure puts it out.
        QTRY_VERIFY(ui.board().stopRequestLit());
        QCOMPARE(ui.ctx.route().CurIndex, 0);
        QTRY_VERIFY(!ui.board().stopRequestLit());
        QCOMPARE(ui.ctx.route().CurIndex, 1);
        run.stop();
        QVERIFY(std::any_of(ui.sounds.begin(), ui.sounds.end(),
                            [](const SoundRequest &s) { return s.path == QStringLiteral("req.wav"); }));
    }

    void anyKeyOrClickEndsItAndDoesNothingElse_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("→ on the console") << QStringLiteral("right");
        QTest::newRow("a digit on the board") << QStringLiteral("digit");
        QTest::newRow("a click on データ送り") << QStringLiteral("click");
    }
    void anyKeyOrClickEndsItAndDoesNothingElse()
    {
        QFETCH(QString, input);
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(30));
        operation::ExhibitPlan plan;
        plan.dwellMs = {60000};
        ExhibitRun &run = ui.ctx.exhibitRun();
        QVERIFY(run.start(QStringLiteral("1"), plan));
        const QString entry = ui.ctl().routeEntry(1).route;
        if (input == QStringLiteral("click")) {
            QTest::mouseClick(ui.panelButton(QStringLiteral("Command2_1")), Qt::LeftButton);
        } else {
            QWidget &w = input == QStringLiteral("right") ? static_cast<QWidget &>(ui.ctl()) : ui.board();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, input == QStringLiteral("right") ? Qt::Key_Right : Qt::Key_5);
        }
        QApplication::processEvents();
        QVERIFY(!run.running());
        QCOMPARE(ui.ctx.route().CurIndex, 0);              // the ending input stepped nothing
        QCOMPARE(ui.ctl().routeEntry(1).route, entry); // nor keyed a digit
        // Control is the user's again.
        ui.step(1);
        QCOMPARE(ui.ctx.route().CurIndex, 1);
    }
};

QTEST_MAIN(TestExhibitRun)
#include "tst_exhibitrun.moc"
