// Section display, data steps, display clear and the late-night fare,
// through the real panel.
#include "UiFixture.h"
#include "preview/Preview.h"

#include "operation/RouteState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

// Writes small routes to disk, loads them through the panel, steps through them and reads back
// what the board, the route state, the ticket preview and the recorded sounds show. The expected
// fares follow from the fixture's routes: section s holds s * 100 + c in cell c, and a cell shows
// the last three digits, so section 4 has 401 in cell 1. Settings are changed in place through
// ui.ctx and reach the display with the next update, which is why many tests step once more before
// they look.
class TestStepping : public QObject {
    Q_OBJECT

private slots:
    void forwardAndBackStayWithinTheRoute()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(10));
        ui.setRoute(QStringLiteral("1"));
        // Drops whatever loading the route recorded, so that the counts below cover the steps
        // alone.
        ui.sounds.clear();
        for (int i = 0; i < 10; ++i) ui.step(1);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所10"));
        QCOMPARE(ui.fare(5), QStringLiteral("005")); // 1005 in three cells
        QCOMPARE(ui.sounds.size(), 9);                // the tenth step did nothing
        // Ten steps back from the tenth stop again make nine moves, and the one at the first stop
        // is silent: 9 + 9 = 18 sounds.
        for (int i = 0; i < 10; ++i) ui.step(0);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        QCOMPARE(ui.ctx.route().CurIndex, 0);
        QCOMPARE(ui.sounds.size(), 18);
        QCOMPARE(ui.sounds[0].slot, QStringLiteral("S2"));
        QCOMPARE(ui.sounds[0].wait, 0); // asynchronous by default
    }

    // Calls the handlers directly instead of clicking, so a locked button cannot hide a fault in
    // them. Without a route they must leave the index at 0 and give neither sound nor message.
    void noStepBeforeARouteIsLoaded()
    {
        UiFixture ui;
        // The broadcast can run the step handler while the buttons are locked.
        ui.ctl().stepForward();
        ui.ctl().stepBack();
        QCOMPARE(ui.ctx.route().CurIndex, 0);
        QVERIFY(ui.sounds.isEmpty());
        QVERIFY(ui.messages.isEmpty());
    }

    // Values 1 to 3 pick from the three files in byValue; 0, 4 and -1 lie just outside that range
    // and must stay silent.
    void columnChoosesTheChime_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("sound"); // empty: no chime requested
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << QStringLiteral("one.wav");
        QTest::newRow("2") << 2 << QStringLiteral("two.wav");
        QTest::newRow("3") << 3 << QStringLiteral("three.wav");
        QTest::newRow("4") << 4 << QString();
        QTest::newRow("-1") << -1 << QString();
    }

    void columnChoosesTheChime()
    {
        QFETCH(int, value);
        QFETCH(QString, sound);
        UiFixture ui;
        auto recs = UiFixture::route(3);
        // Record 1 is the second stop, the one the single step arrives at: the chime is chosen by
        // the record stepped to, not by the one left.
        recs[1].col[5] = std::int16_t(value);
        ui.writeRoute(1, recs);
        ui.setRoute(QStringLiteral("1"));
        settings::Sounds &snd = ui.ctx.settings().sounds;
        snd.step.rule = settings::ChimeChoice::kByValue;
        // The setting counts columns from 0 and leaves out the ticket number in col[0], so 4 means
        // col[5], the value set above.
        snd.stepColumn = 4; // column 5
        // Set although the rule is by value: a fallback to this file for 0, 4 or -1 would show up
        // as a recorded sound.
        snd.step.always = QStringLiteral("always.wav");
        snd.step.byValue = {QStringLiteral("one.wav"), QStringLiteral("two.wav"), QStringLiteral("three.wav")};
        snd.step.playing = settings::ChimeChoice::kPlayToEnd;
        ui.sounds.clear();
        ui.step(1);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所2")); // shown either way
        if (sound.isEmpty()) {
            QVERIFY(ui.sounds.isEmpty());
        } else {
            QCOMPARE(ui.sounds.size(), 1);
            QCOMPARE(ui.sounds[0].path, sound);
            QCOMPARE(ui.sounds[0].slot, QStringLiteral("S2"));
            QCOMPARE(ui.sounds[0].wait, -1); // synchronous
        }
    }

    void displayClearLocksAndRestoreRedraws()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(5));
        ui.setRoute(QStringLiteral("1"));
        // Moves off the first stop, so that the restore has to redraw the current section and
        // cannot pass by starting the route over.
        ui.step(1);
        QPushButton *clear = ui.panelButton(QStringLiteral("Check1"));
        QTest::mouseClick(clear, Qt::LeftButton);
        QVERIFY(clear->isChecked());
        QCOMPARE(ui.chimei(), QString());
        for (int i = 1; i <= 24; ++i) {
            QCOMPARE(ui.fare(i), QString());
            QCOMPARE(ui.small(i), QString());
        }
        auto enabled = [&ui](const char *name) { return ui.panelControl(QString::fromLatin1(name))->isEnabled(); };
        for (const char *name : {"Frame1_0", "Frame1_1", "Command2_0", "Command2_1", "grpM_Tape", "Frame6"})
            QVERIFY2(!enabled(name), name);
        // Check1 has to stay usable while the display is cleared, since a second click on it is
        // what brings the display back.
        for (const char *name : {"Check1", "Command4", "Command8", "Check4"}) QVERIFY2(enabled(name), name);
        QVERIFY(!ui.board().clockRunning());

        QTest::mouseClick(clear, Qt::LeftButton);
        for (const char *name : {"Frame1_0", "Frame1_1", "Command2_0", "Command2_1", "Frame6"}) QVERIFY2(enabled(name), name);
        QVERIFY(!enabled("grpM_Tape")); // no speech engine
        QVERIFY(!ui.board().clockRunning()); // the clock is hidden in this layout
        QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
        QCOMPARE(ui.fare(1), QStringLiteral("201"));
        // Clearing and restoring touch only the display; the position in the route is still the
        // second stop.
        QCOMPARE(ui.ctx.route().CurIndex, 1);
    }

    void lateNightTakesEffectAtTheNextUpdate()
    {
        UiFixture ui;
        auto recs = UiFixture::route(6);
        // Record 4 is section 5, reached by the fourth step. Its cell 3 holds 210, which the
        // late-night fare doubles to 420.
        recs[4].col[3] = 210;
        recs[4].col[4] = -1;
        recs[4].col[6] = 20000; // doubled past 16 bits
        ui.writeRoute(1, recs);
        ui.setRoute(QStringLiteral("1"));
        // Three steps lead to section 4, one short of the prepared record, so the switch is made
        // while ordinary fares are showing.
        for (int i = 0; i < 3; ++i) ui.step(1);
        QTest::mouseClick(ui.panelControl<QCheckBox>(QStringLiteral("Check2")), Qt::LeftButton);
        QCOMPARE(ui.fare(1), QStringLiteral("401")); // unchanged until the next update
        ui.step(1);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.fare(3), QStringLiteral("420"));
        QCOMPARE(ui.fareCell(4).Value().toInt(), -1); // the marker is never doubled
        // 20000 * 2 = 40000 is beyond the 32767 of a 16-bit value, so the doubling must be done in
        // a wider type. The cell keeps the full number and shows its last three digits, 000.
        QCOMPARE(ui.fareCell(6).Value().toInt(), 40000);
        QCOMPARE(ui.fare(6), QStringLiteral("000"));
        QCOMPARE(ui.small(3), QStringLiteral("3")); // small digits are never doubled
        QTest::mouseClick(ui.panelControl<QCheckBox>(QStringLiteral("Check2")), Qt::LeftButton);
        // Going back to section 4 is the update that takes the switch-off into account: cell 3
        // shows the plain 403, not 806.
        ui.step(0);
        QCOMPARE(ui.fare(3), QStringLiteral("403"));
    }

    void informationDigits()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(8));
        settings::InfoDigits &info = ui.ctx.settings().infoDigits;
        info.showSection = true; // section number on cell 1, from 0
        info.sectionFromZero = true;
        info.showTicketNumber = true; // ticket number on cell 24
        // Cell settings count from 0, so 23 is cell 24. The ticket number and the column are both
        // sent there on purpose, to fix which one wins.
        info.ticketNumberCell = 23;
        info.showColumn = true; // column 81 on cell 24: the later one wins
        info.columnCell = 23;
        info.column = 80;
        ui.setRoute(QStringLiteral("1"));
        QCOMPARE(ui.fareCell(1).Value().toInt(), 0);
        QCOMPARE(ui.fareCell(24).Value().toInt(), 1); // column 81 of section 1
        // Six steps from section 1 lead to section 7, which is shown as 6 when counting from zero.
        for (int i = 0; i < 6; ++i) ui.step(1);
        QCOMPARE(ui.fareCell(1).Value().toInt(), 6);
        // With the column off, the ticket number is no longer overwritten in cell 24. The change
        // shows only after the next step, which arrives at section 8.
        info.showColumn = false;
        ui.step(1);
        QCOMPARE(ui.fareCell(24).Value().toInt(), 8); // ticket number of section 8
    }

    void startSectionKeepsTheLowerCells()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(8));
        // Route 00001 from section 005, keyed on the list frame; then back
        // below the start section.
        ui.bringListsForward();
        // The first five digits are the route and the last three the section. In each list the row
        // equals the digit, so they go to List2_0 to List2_4 and List3_0 to List3_2 as row
        // numbers.
        const int digits[8] = {0, 0, 0, 0, 1, 0, 0, 5};
        for (int k = 0; k < 8; ++k) {
            const QString list = k < 5 ? QStringLiteral("List2_%1").arg(k) : QStringLiteral("List3_%1").arg(k - 5);
            ui.panelControl<QListWidget>(list)->setCurrentRow(digits[k]);
        }
        QTest::mouseClick(ui.panelButton(QStringLiteral("Command1_0")), Qt::LeftButton);
        QCOMPARE(ui.ctx.route().StartSection, 5);
        QCOMPARE(ui.fare(5), QStringLiteral("505"));
        // Remembers what cell 4 shows at the start section, whatever that is, because the test is
        // about it staying the same.
        const QString lower = ui.fare(4);
        // Two steps back from section 5 lead to section 3, below the start section. Cell 4 must
        // keep its content there, while cell 5 still follows the section and shows 305.
        ui.step(0);
        ui.step(0);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所3"));
        QCOMPARE(ui.fare(4), lower);
        QCOMPARE(ui.fare(5), QStringLiteral("305"));
    }

    void previewIsClearedAtEveryUpdate()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        // A red picture is planted as the ticket, so white at (5, 5) after the step proves that
        // the update replaced it; a picture blank from the start would prove nothing.
        QImage red = ui.ctl().blankTicket();
        red.fill(Qt::red);
        ui.ctl().showTicket(red);
        ui.step(1);
        QCOMPARE(ui.ctl().ticket().pixelColor(5, 5), QColor(Qt::white));
    }

    // With the preview on, every update draws the current stop's ticket; off,
    // the picture stays blank.
    void previewDrawsTheTicket()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        settings::TicketPreview &preview = ui.ctx.settings().preview;
        preview.enabled = true;
        preview.pluginFile = QStringLiteral(LUMIKA_SAMPLES "/tickets/dated.4SP");
        // A plug-in that is not accepted returns 0. Checking it here keeps that failure apart from
        // a ticket drawn wrongly.
        QVERIFY(ui.opt().SetPlgin(preview.pluginFile) != 0);
        // Counts the pixels that are not white, fetching the ticket anew at each call, so that 0
        // means a blank picture.
        auto inked = [&ui] {
            const QImage &img = ui.ctl().ticket();
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) != QColor(Qt::white);
            return n;
        };
        ui.setRoute(QStringLiteral("1"));
        const int first = inked();
        QVERIFY(first > 0);
        // A copy of its own, to be compared with the ticket drawn after the step.
        const QImage section1 = ui.ctl().ticket().copy();
        ui.step(1);
        QVERIFY(ui.ctl().ticket() != section1); // another ticket number and stop
        preview.enabled = false;
        ui.step(1);
        QCOMPARE(inked(), 0);
    }

    // A stop that issues no ticket (ticket number 0, here the terminal)
    // shows the bare ticket face: no number, no barcode.
    void previewOfAStopWithoutTicket()
    {
        UiFixture ui;
        std::vector<hy3::Record> recs = UiFixture::route(2);
        // Column 0 of a record is the ticket number; 0 at the second and last stop means that no
        // ticket is issued there.
        recs[1].col[0] = 0;
        ui.writeRoute(1, recs);
        settings::TicketPreview &preview = ui.ctx.settings().preview;
        preview.enabled = true;
        preview.pluginFile = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        QVERIFY(ui.opt().SetPlgin(preview.pluginFile) != 0);
        // Comparing images takes in their size too, so the blank paper must have the 216 by 114
        // pixels of the preview.
        QImage paper(216, 114, QImage::Format_RGB32);
        paper.fill(Qt::white);
        ui.setRoute(QStringLiteral("1"));
        // The first stop does issue a ticket and must leave ink. Without this check, a plug-in
        // that draws nothing would pass the comparison below.
        QVERIFY(ui.ctl().ticket() != paper);
        ui.step(1);
        QCOMPARE(ui.ctl().ticket(), paper);
    }

    // What the preview draws with: the stop's ticket number (a fare zone
    // gives sections 1 and 2 ticket 1), the section, the route number and
    // the company chosen on the panel. The ticket drawn is the one the
    // plug-in host draws from exactly those.
    void previewDrawsWithTheStopsValues()
    {
        UiFixture ui;
        std::vector<hy3::Record> recs = UiFixture::route(3);
        // At section 2 the ticket number is 1 and the section 2, so a preview that mixes up the
        // two draws something else.
        recs[1].col[0] = 1; // section 2 in the zone of section 1
        recs[2].col[0] = 2;
        ui.writeRoute(12, recs);
        // The ticket prints just the four values under test, each at its own place. Date and time
        // are set to 0, so the preview and the comparison drawing do not depend on when they are
        // made.
        ui.writeFile(QStringLiteral("values.4SP"), QByteArrayLiteral("4SP 1\n"
                                                                    "[ticket]\nwidth = 200\nheight = 60\ndate = 0\n"
                                                                    "time = 0\nroute = 1\nstop-name = 0\nbarcode = 0\n"
                                                                    "company-switching = 1\n"
                                                                    "[notes]\nvalues\n"
                                                                    "[companies]\nfirst\nsecond\n"
                                                                    "[draw]\n"
                                                                    "text x=2 y=2 size=14 text={ticket}\n"
                                                                    "text x=60 y=2 size=14 text={section}\n"
                                                                    "text x=120 y=2 size=14 text={route}\n"
                                                                    "text x=2 y=30 size=14 width=190 text={company}\n"));
        const QString plugin = ui.dir.filePath(QStringLiteral("values.4SP"));
        settings::TicketPreview &preview = ui.ctx.settings().preview;
        preview.enabled = true;
        preview.pluginFile = plugin;
        QVERIFY(ui.opt().SetPlgin(plugin) != 0);
        QComboBox *companies = ui.panelControl<QComboBox>(QStringLiteral("Combo1"));
        // Both names under [companies] must have reached the panel's list before the second one,
        // index 1, is chosen.
        QCOMPARE(companies->count(), 2);
        companies->setCurrentIndex(1);
        ui.setRoute(QStringLiteral("12"));
        ui.step(1);

        // Starts from a copy of the shown ticket to get the same size and format, then wipes it,
        // so that only the direct drawing below is compared.
        QImage expected = ui.ctl().ticket().copy();
        expected.fill(Qt::white);
        // The last four arguments are route 12, ticket 1, section 2 and company index 1, the state
        // after one step.
        Zanfo_DrawSeiriken(plugin, expected, QStringLiteral("停留所2"), QString(), QString(), 12, 1, 2, 1);
        QCOMPARE(ui.ctl().ticket(), expected);
        QImage section = ui.ctl().ticket().copy();
        section.fill(Qt::white);
        // The same drawing with ticket 2 in place of 1. If it came out equal, the comparison above
        // could not notice the section being passed as the ticket number.
        Zanfo_DrawSeiriken(plugin, section, QStringLiteral("停留所2"), QString(), QString(), 12, 2, 2, 1);
        QVERIFY(section != expected); // the fixture tells ticket and section apart
    }
};

QTEST_MAIN(TestStepping)
#include "tst_stepping.moc"
