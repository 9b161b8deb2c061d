// Which stored values a control refuses, which step stops the restore, and
// what the settings are once it has stopped.
#include "RecordFixture.h"
#include "settings/RestorePlan.h"
#include "settings/SettingsErrors.h"

#include <QTest>

using namespace settings;
Q_DECLARE_METATYPE(settings::RestoreStep)

namespace {

StoredSettings storedWith(int field, std::int32_t value)
{
    return decodeSettings(fixture::withValue(fixture::defaults(), field, value));
}

} // namespace

class TstRestorePlan : public QObject {
    Q_OBJECT
private slots:
    void refusedValues_data();
    void refusedValues();
    void firstInRestoreOrder_data();
    void firstInRestoreOrder();
    void stopKeepsWhatWasApplied();
    void boardColoursComeFirst();
    void wholeRestore();
    void grayedCheckBoxSavedAsChecked();
    void errorMessage();
};

// Each row: one field of a valid record replaced. kDone: the value is taken.
void TstRestorePlan::refusedValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<RestoreStep>("step");
    QTest::addColumn<int>("error");
    const RestoreStep taken = RestoreStep::Done;

    QTest::newRow("check box 0") << 3 << 0 << taken << 0;
    QTest::newRow("check box 2, grayed") << 3 << 2 << taken << 0;
    QTest::newRow("check box 3") << 3 << 3 << RestoreStep::TicketLabelsShown << 380;
    QTest::newRow("check box -1") << 8 << -1 << RestoreStep::TicketLeadingZero << 380;
    QTest::newRow("info check box 32767") << 33 << 32767 << RestoreStep::InfoColumnShown << 380;
    QTest::newRow("bold 3") << 39 << 3 << RestoreStep::StopNameBold << 380;
    QTest::newRow("preview in use 5") << 59 << 5 << RestoreStep::TicketPreviewShown << 380;

    QTest::newRow("numbering: last style") << 7 << 11 << taken << 0;
    QTest::newRow("numbering: none") << 7 << -1 << taken << 0;
    QTest::newRow("numbering: past the 12") << 7 << 12 << RestoreStep::TicketNumbering << 380;
    QTest::newRow("numbering: -2") << 7 << -2 << RestoreStep::TicketNumbering << 380;
    QTest::newRow("cell 24 of 24") << 27 << 23 << taken << 0;
    QTest::newRow("cell past 24") << 27 << 24 << RestoreStep::InfoSectionCell << 380;
    QTest::newRow("ticket cell 32767") << 30 << 32767 << RestoreStep::InfoTicketCell << 380;
    QTest::newRow("route cell -2") << 32 << -2 << RestoreStep::InfoRouteCell << 380;
    QTest::newRow("column 150 of 150") << 34 << 149 << taken << 0;
    QTest::newRow("column past 150") << 34 << 150 << RestoreStep::InfoColumn << 380;
    QTest::newRow("column cell past 24") << 35 << 24 << RestoreStep::InfoColumnCell << 380;
    QTest::newRow("font 5 of 5") << 38 << 4 << taken << 0;
    QTest::newRow("font past 5") << 38 << 5 << RestoreStep::StopNameFont << 380;
    QTest::newRow("step column past 150") << 47 << 150 << RestoreStep::StepChimeColumn << 380;

    QTest::newRow("speed 1") << 66 << 1 << taken << 0;
    QTest::newRow("speed 2000") << 66 << 2000 << taken << 0;
    QTest::newRow("speed 0") << 66 << 0 << RestoreStep::ScrollSpeed << 380;
    QTest::newRow("speed 2001") << 66 << 2001 << RestoreStep::ScrollSpeed << 380;
    QTest::newRow("speed past 16 bits") << 66 << 65537 << RestoreStep::ScrollSpeed << 6;
    QTest::newRow("speed below 16 bits") << 66 << -40000 << RestoreStep::ScrollSpeed << 6;
    QTest::newRow("wait 3000") << 67 << 3000 << taken << 0;
    QTest::newRow("wait 3001") << 67 << 3001 << RestoreStep::ScrollStartWait << 380;
    QTest::newRow("wait -1") << 67 << -1 << RestoreStep::ScrollStartWait << 380;
    QTest::newRow("wait 32768") << 67 << 32768 << RestoreStep::ScrollStartWait << 6;
    QTest::newRow("preview open 3") << 69 << 3 << RestoreStep::PreviewOpen << 380;
    QTest::newRow("late night -1") << 68 << -1 << RestoreStep::LateNightFare << 380;

    QTest::newRow("entry frame 1") << 65 << 1 << taken << 0;
    QTest::newRow("entry frame 2") << 65 << 2 << RestoreStep::EntryFrameReplay << 340;
    QTest::newRow("entry frame -1") << 65 << -1 << RestoreStep::EntryFrameReplay << 340;

    QTest::newRow("colour with its top byte") << 20 << int(0xFF000000u) << taken << 0;
    QTest::newRow("option button 5") << 9 << 5 << taken << 0;
    QTest::newRow("window far off") << 72 << -2000000000 << taken << 0;
}

void TstRestorePlan::refusedValues()
{
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(RestoreStep, step);
    QFETCH(int, error);
    const std::optional<Rejection> rejection = firstRejection(storedWith(field, value));
    const RestorePlan plan = planRestore(Settings{}, storedWith(field, value));
    QCOMPARE(plan.stoppedAt, step);
    if (step == RestoreStep::Done) {
        QVERIFY(!rejection);
        QVERIFY(!plan.error);
        return;
    }
    QVERIFY(rejection);
    QCOMPARE(rejection->step, step);
    QCOMPARE(rejection->field, field);
    QCOMPARE(rejection->error.number, error);
    QCOMPARE(plan.error->number, error);
}

// Two refused values: the one restored first stops the restore, whatever
// their places in the file.
void TstRestorePlan::firstInRestoreOrder_data()
{
    QTest::addColumn<int>("fieldA");
    QTest::addColumn<int>("valueA");
    QTest::addColumn<int>("fieldB");
    QTest::addColumn<int>("valueB");
    QTest::addColumn<RestoreStep>("step");
    QTest::newRow("options before the panel") << 66 << 0 << 59 << 9 << RestoreStep::TicketPreviewShown;
    QTest::newRow("preview toggle before late night") << 68 << 9 << 69 << 9 << RestoreStep::PreviewOpen;
    QTest::newRow("sliders before the replay") << 65 << 7 << 67 << 5000 << RestoreStep::ScrollStartWait;
}

void TstRestorePlan::firstInRestoreOrder()
{
    QFETCH(int, fieldA);
    QFETCH(int, valueA);
    QFETCH(int, fieldB);
    QFETCH(int, valueB);
    QFETCH(RestoreStep, step);
    fixture::Record r = fixture::defaults();
    r.value[size_t(fieldA)] = valueA;
    r.value[size_t(fieldB)] = valueB;
    QCOMPARE(planRestore(Settings{}, decodeSettings(r.bytes())).stoppedAt, step);
}

// Stopped at the column list: everything restored before it holds the
// stored values, the column and all after it keep the current ones.
void TstRestorePlan::stopKeepsWhatWasApplied()
{
    Settings current;
    current.console.backlight = BacklightOn2;
    fixture::Record r = fixture::distinct();
    r.value[34] = 150;
    const StoredSettings stored = decodeSettings(r.bytes());
    const RestorePlan plan = planRestore(current, stored);

    QCOMPARE(plan.stoppedAt, RestoreStep::InfoColumn);
    QVERIFY(plan.ran(RestoreStep::BacklightReapply));
    QVERIFY(!plan.ran(RestoreStep::InfoColumn));
    QVERIFY(!plan.ran(RestoreStep::PluginLoad));
    QVERIFY(!plan.ran(RestoreStep::ApplyOptions));

    const Settings &s = plan.settings;
    QVERIFY(s.fareDigitRules == stored.settings.fareDigitRules);
    QVERIFY(s.customColors == stored.settings.customColors);
    QVERIFY(s.folders == stored.settings.folders);
    QVERIFY(s.panel == stored.settings.panel);
    QVERIFY(s.digitColors == stored.settings.digitColors);
    QVERIFY(s.stopName.back == stored.settings.stopName.back);
    QCOMPARE(s.infoDigits.showColumn, true);
    QCOMPARE(s.infoDigits.column, current.infoDigits.column);
    QCOMPARE(s.infoDigits.columnCell, current.infoDigits.columnCell);
    QCOMPARE(s.stopName.fontMode, current.stopName.fontMode);
    QVERIFY(s.sounds == current.sounds);
    QVERIFY(s.preview == current.preview);
    QVERIFY(s.console == current.console);
    QVERIFY(s.board == current.board);
}

// The board's fare digits and stop name take their colours before any step
// can fail; the small digits only with the dialog's colour buttons.
void TstRestorePlan::boardColoursComeFirst()
{
    fixture::Record r = fixture::distinct();
    r.value[3] = 9;
    const StoredSettings stored = decodeSettings(r.bytes());
    const Settings current;
    const RestorePlan plan = planRestore(current, stored);
    QCOMPARE(plan.stoppedAt, RestoreStep::TicketLabelsShown);
    QCOMPARE(plan.settings.digitColors.fareLit, stored.settings.digitColors.fareLit);
    QCOMPARE(plan.settings.digitColors.smallLit, current.digitColors.smallLit);
    QCOMPARE(plan.settings.stopName.lit, stored.settings.stopName.lit);
    QVERIFY(plan.settings.folders == stored.settings.folders);
    QVERIFY(plan.settings.panel == current.panel);
}

void TstRestorePlan::wholeRestore()
{
    Settings current;
    current.console.backlight = BacklightOn1;
    const StoredSettings stored = decodeSettings(fixture::distinct().bytes());
    const RestorePlan plan = planRestore(current, stored);
    QCOMPARE(plan.stoppedAt, RestoreStep::Done);
    QVERIFY(plan.ran(RestoreStep::ApplyOptions));
    QVERIFY(!plan.error);
    Settings expected = fixture::distinctSettings();
    expected.console.backlight = BacklightOn1; // not in the file
    QVERIFY(plan.settings == expected);
}

void TstRestorePlan::grayedCheckBoxSavedAsChecked()
{
    const RestorePlan plan = planRestore(Settings{}, storedWith(8, 2));
    QVERIFY(plan.settings.panel.ticketNumberLeadingZero);
    QCOMPARE(decodeSettings(encodeSettings(plan.settings)).checkBoxes.ticketNumberLeadingZero, 1);
}

void TstRestorePlan::errorMessage()
{
    QCOMPARE(settings::errorMessage(errors::invalidPropertyValue()),
             QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。"));
    const RestorePlan failed = failedRestore(Settings{}, errors::pathFileAccess());
    QCOMPARE(failed.stoppedAt, RestoreStep::FareDigits);
    QVERIFY(!failed.ran(RestoreStep::FareDigits));
}

QTEST_GUILESS_MAIN(TstRestorePlan)
#include "tst_restoreplan.moc"
