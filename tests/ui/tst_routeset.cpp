// Route entry and route set through the real panel.
#include "UiFixture.h"

#include "platform/AppError.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QtEndian>

// Drives route entry and route loading through the panel and checks what ends up in the shared
// context and on the board. Tests usually build a fresh UiFixture, write numbered route files into
// its folder, enter a number by keypad, list frame or setRoute, then compare the loaded route, the
// displays and the messages, sounds and freezes the fixture has collected. Expected texts follow
// the pattern of UiFixture::route: stop k is named 停留所k, and fare cell i at stop k shows k * 100 +
// i, so cell 24 at stop 1 shows 124. A refused file must leave the route loaded before it fully
// usable.
class TestRouteSet : public QObject {
    Q_OBJECT

private slots:
    void keypadEntry()
    {
        UiFixture ui;
        // Buttons 1 to 6 type their own digit. The entry is full after five, so the 6 is dropped
        // and 12345 remains, yet the sixth click still counts among the sounds.
        for (int k : {1, 2, 3, 4, 5, 6}) QTest::mouseClick(ui.panelButton(QStringLiteral("CommandButton1_%1").arg(k)), Qt::LeftButton);
        QCOMPARE(ui.ctl().routeEntry(1).route, QStringLiteral("12345"));
        QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label2_0"))->text(), QStringLiteral("12345"));
        QCOMPARE(ui.sounds.size(), 6); // every key plays the key sound on S1
        QCOMPARE(ui.sounds[0].slot, QStringLiteral("S1"));
        // Button 10 empties the whole route entry, not just its last digit.
        QTest::mouseClick(ui.panelButton(QStringLiteral("CommandButton1_10")), Qt::LeftButton);
        QCOMPARE(ui.ctl().routeEntry(1).route, QString());
        QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label2_0"))->text(), QString());
        // "区間" (off in this layout; switched on here) only clears the
        // section display; digits still go to the route
        QPushButton *section = ui.panelButton(QStringLiteral("CommandButton1_11"));
        // click() does nothing on a disabled button, so without this the section key would not be
        // tried at all.
        section->setEnabled(true);
        section->click();
        ui.panelButton(QStringLiteral("CommandButton1_7"))->click();
        QCOMPARE(ui.ctl().routeEntry(1).route, QStringLiteral("7"));
        QCOMPARE(ui.ctl().routeEntry(1).section, QString());
        QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label2_2"))->text(), QString());
    }

    void enteredRouteIsWhatTheKeysWouldLeave()
    {
        // Tools key a route in without the keys' sounds: digits only, five at most.
        UiFixture ui;
        // The cases run on one panel, so each also shows that enterRoute replaces the entry:
        // "1234567" after "12" gives 12345, not 12123. In "0a1-2" the other characters drop out
        // and the leading zero stays.
        const QList<std::pair<QString, QString>> cases{
            {QStringLiteral("12"), QStringLiteral("12")},
            {QStringLiteral("1234567"), QStringLiteral("12345")},
            {QStringLiteral("0a1-2"), QStringLiteral("012")},
            {QString(), QString()},
        };
        for (const auto &[typed, entered] : cases) {
            ui.ctl().enterRoute(typed);
            QCOMPARE(ui.ctl().routeEntry(1).route, entered);
            QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label2_0"))->text(), entered);
        }
        QVERIFY(ui.sounds.isEmpty());
    }

    void routeSetShowsFirstSectionAfterLampTest()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(10));
        QStringList duringLampTest;
        // The callback runs while the lamp test is on the displays, which is the only moment its
        // pattern can be read. It has to be installed before setRoute. A QCOMPARE failing in here
        // leaves just the lambda, not the test function.
        ui.ctx.setFreeze([&](int ms) {
            QCOMPARE(ms, 3000);
            duringLampTest << ui.chimei();
            for (int i = 1; i <= 24; ++i) duringLampTest << ui.fare(i) << ui.small(i);
        });
        QVERIFY(!ui.panelButton(QStringLiteral("Command2_1"))->isEnabled());
        ui.setRoute(QStringLiteral("1"));
        QVERIFY(ui.messages.isEmpty());
        // One stop name plus 24 fare and 24 small cells make 49 entries, so this also proves that
        // the freeze ran exactly once; two runs would leave 98.
        QCOMPARE(duringLampTest.size(), 49);
        QCOMPARE(duringLampTest[0], QStringLiteral("系統選別中"));
        QCOMPARE(duringLampTest.count(QStringLiteral("888")), 24);
        QCOMPARE(duringLampTest.count(QStringLiteral("88")), 24);
        QCOMPARE(ui.fare(1), QStringLiteral("101"));
        QCOMPARE(ui.fare(24), QStringLiteral("124"));
        QCOMPARE(ui.small(3), QStringLiteral("3"));
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        QCOMPARE(ui.ctx.route().RecordCount, 10);
        // CurIndex counts from 0 and StartSection from 1; both stand for the first stop here.
        QCOMPARE(ui.ctx.route().CurIndex, 0);
        QCOMPARE(ui.ctx.route().StartSection, 1);
        for (const QString &name : {QStringLiteral("Command2_0"), QStringLiteral("Command2_1"), QStringLiteral("Check1")})
            QVERIFY2(ui.panelButton(name)->isEnabled(), qPrintable(name));
        QCOMPARE(ui.ctx.route().RouteSetDate, QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")));
        QCOMPARE(ui.sounds.last().slot, QStringLiteral("S1")); // the route-set sound
    }

    void leadingZerosLoadTheBareNumber()
    {
        UiFixture ui;
        ui.writeRoute(12, UiFixture::route(3));
        // Must be on before the route is set, because cell 1 is checked for the number right after
        // loading.
        ui.ctx.settings().infoDigits.showRouteNumber = true; // route number on cell 1
        ui.setRoute(QStringLiteral("00012"));
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.ctx.route().RouteNo, QStringLiteral("00012"));
        // The cell's value keeps all five characters, while its three digits show the last three:
        // 00012 appears as 012.
        QCOMPARE(ui.fareCell(1).Value().toString(), QStringLiteral("00012"));
        QCOMPARE(ui.fare(1), QStringLiteral("012"));
    }

    void emptyEntryLoadsRouteZero()
    {
        UiFixture ui;
        ui.writeRoute(0, UiFixture::route(2));
        ui.setRoute(QString());
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
        // The list frame without selections also gives route 0.
        ui.writeRoute(0, UiFixture::route(4));
        // Route 0 now has four records instead of two, so a count of 4 can only come from a new
        // load by this click.
        QTest::mouseClick(ui.panelButton(QStringLiteral("Command1_0")), Qt::LeftButton);
        QCOMPARE(ui.ctx.route().RecordCount, 4);
    }

    void listFrameEntry()
    {
        UiFixture ui;
        ui.writeRoute(305, UiFixture::route(3));
        ui.bringListsForward();
        // One row per list, highest digit first, and the row number is the digit: 0, 0, 3, 0, 5
        // gives 00305, which loads the file of route 305.
        const int digits[5] = {0, 0, 3, 0, 5};
        for (int k = 0; k < 5; ++k) {
            ui.panelControl<QListWidget>(QStringLiteral("List2_%1").arg(k))->setCurrentRow(digits[k]);
        }
        QTest::mouseClick(ui.panelButton(QStringLiteral("Command1_0")), Qt::LeftButton);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.ctx.route().RouteNo, QStringLiteral("00305"));
        QCOMPARE(ui.ctx.route().RecordCount, 3);
    }

    void fareFolderWithOrWithoutSeparator()
    {
        for (const QString &suffix : {QString(), QStringLiteral("/")}) {
            UiFixture ui;
            ui.writeRoute(7, UiFixture::route(2));
            // The same folder is given once bare and once with a trailing slash; both must lead to
            // the file of route 7.
            ui.ctx.settings().folders.fareFolder = ui.dir.path() + suffix;
            ui.setRoute(QStringLiteral("7"));
            QVERIFY2(ui.messages.isEmpty(), qPrintable(suffix));
        }
        // An empty fare folder looks in the current folder.
        UiFixture ui;
        ui.writeRoute(8, UiFixture::route(2));
        ui.ctx.settings().folders.fareFolder.clear();
        const QString old = QDir::currentPath();
        QDir::setCurrent(ui.dir.path());
        ui.setRoute(QStringLiteral("8"));
        // The current folder belongs to the whole process, and a failing QVERIFY returns at once.
        // Restoring it before the checks keeps a failure here from moving the tests that follow.
        QDir::setCurrent(old);
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.ctx.route().RecordCount, 2);
    }

    void refusedFilesKeepThePreviousRoute_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<bool>("asFolder");
        QTest::addColumn<QString>("message");
        // Builds a file of just the two-byte little-endian record count, with no records behind
        // it.
        auto countOnly = [](std::int16_t n) {
            QByteArray b(2, '\0');
            qToLittleEndian(n, b.data());
            return b;
        };
        const QString section =
            QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");
        QTest::newRow("missing") << QByteArray() << false << QStringLiteral("指定した系統のデータがありません...");
        QTest::newRow("N=0") << countOnly(0) << false
                             << QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
        // Not null, unlike the "missing" row's QByteArray(), so a file of zero bytes is written.
        // It gets the same message as a count of 0.
        QTest::newRow("empty file") << QByteArray("", 0) << false
                                    << QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
        // A single record is refused as well; the smallest route loaded in these tests has two.
        QTest::newRow("N=1") << hy3::write(UiFixture::route(1)) << false << section;
        QTest::newRow("N=-5") << countOnly(-5) << false << section;
        // The lowest 16-bit value gets the overflow message, not the section message that -5 gets.
        QTest::newRow("N=-32768") << countOnly(-32768) << false << AppError::overflow().description;
        // One more than the 301 records that fullTableLoads accepts.
        QTest::newRow("N=302") << hy3::write(UiFixture::route(302)) << false
                               << AppError::subscriptOutOfRange().description;
        // A folder under the file's name cannot be read as a file, whichever user runs the test.
        QTest::newRow("unreadable") << QByteArray() << true << AppError::pathFileAccess().description;
    }

    void refusedFilesKeepThePreviousRoute()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asFolder);
        QFETCH(QString, message);
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(5));
        ui.setRoute(QStringLiteral("1"));
        // Moves off the first stop, so that a kept position (index 1) differs from the index 0 of
        // a fresh load.
        ui.step(1);
        QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
        if (asFolder) QVERIFY(QDir(ui.dir.path()).mkdir(QStringLiteral("9.hy3")));
        else if (!bytes.isNull()) ui.writeFile(QStringLiteral("9.hy3"), bytes);
        // The good load has already run its lamp test, so only the difference from this count
        // matters.
        const int freezes = ui.freezes;

        ui.setRoute(QStringLiteral("9"));
        QCOMPARE(ui.messages, QStringList{message});
        QCOMPARE(ui.freezes, freezes); // no lamp test
        QCOMPARE(ui.ctx.route().RecordCount, 5);
        QCOMPARE(ui.ctx.route().CurIndex, 1);
        QCOMPARE(ui.ctx.table().row(5).name, QStringLiteral("停留所5"));
        QCOMPARE(ui.chimei(), QStringLiteral("停留所2"));
        QCOMPARE(ui.fare(1), QStringLiteral("201"));
        // Stepping still follows the route that is loaded.
        for (int i = 0; i < 6; ++i) ui.step(1);
        // Six steps from index 1 would reach index 7, but the route has five records, so stepping
        // stops at the last one.
        QCOMPARE(ui.chimei(), QStringLiteral("停留所5"));
    }

    void fullTableLoads()
    {
        UiFixture ui;
        ui.writeRoute(3, UiFixture::route(301));
        ui.setRoute(QStringLiteral("3"));
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(ui.ctx.table().row(301).name, QStringLiteral("停留所301"));
    }

    void shorterRouteClearsRowsOfTheLongerOne()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(8));
        ui.setRoute(QStringLiteral("1"));
        ui.writeRoute(2, UiFixture::route(3));
        ui.setRoute(QStringLiteral("2"));
        QCOMPARE(ui.ctx.table().row(3).name, QStringLiteral("停留所3"));
        // Row 4 is the first one past the new route. It held 停留所4 from the eight-record route and
        // must be blank, name and numbers alike.
        QCOMPARE(ui.ctx.table().row(4).name, QString());
        QCOMPARE(ui.ctx.table().at(4, 1), 0);
    }
};

QTEST_MAIN(TestRouteSet)
#include "tst_routeset.moc"
