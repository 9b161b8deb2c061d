// Which stored values a control refuses, and what the settings are once the
// restore has run over them: a refused value costs its own field only.
#include "RecordFixture.h"
#include "settings/RestorePlan.h"
#include "settings/SettingsErrors.h"

#include <QTest>

using namespace settings;
// Lets RestoreStep be the type of a test data column. It has to stand outside any namespace and
// ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(settings::RestoreStep)

namespace {

// Goes through the record's bytes, so the value meets the decoder as it would from a file. The
// field must be a number field, since a text field ignores the value. In a 16-bit field only the
// low two bytes are written: 65537 would arrive as 1, so overflow rows need a 32-bit field.
StoredSettings storedWith(int field, std::int32_t value)
{
    return decodeSettings(fixture::withValue(fixture::defaults(), field, value));
}

// The first refused step; Done when nothing was refused.
RestoreStep firstRefused(const RestorePlan &plan)
{
    // The refusals are listed in the order of the restore, so the front one is also the one whose
    // error is reported.
    return plan.refused.empty() ? RestoreStep::Done : plan.refused.front().step;
}

} // namespace

// Each test alters a fixture record, decodes its bytes and plans the restore over some current
// settings. The plan is then checked from four sides: the refused steps, the first error, which
// steps ran, and the resulting settings.
class TstRestorePlan : public QObject {
    Q_OBJECT
private slots:
    void refusedValues_data();
    void refusedValues();
    void twoRefusals_data();
    void twoRefusals();
    void refusalCostsItsFieldOnly();
    void wholeRestore();
    void grayedCheckBoxes_data();
    void grayedCheckBoxes();
    void errorMessage();
};

// Each row: one field of a valid record replaced. kDone: the value is taken.
void TstRestorePlan::refusedValues_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<RestoreStep>("step");
    // The expected error number. It is 0 where the value is taken, and the test returns before
    // reading it there.
    QTest::addColumn<int>("error");
    const RestoreStep taken = RestoreStep::Done;

    // Check boxes take 0, 1 and 2. A stored -1 is refused here, although the option buttons use it
    // for a chosen button.
    QTest::newRow("check box 0") << 3 << 0 << taken << 0;
    QTest::newRow("check box 2, grayed") << 3 << 2 << taken << 0;
    QTest::newRow("check box 3") << 3 << 3 << RestoreStep::TicketLabelsShown << 380;
    QTest::newRow("check box -1") << 8 << -1 << RestoreStep::TicketLeadingZero << 380;
    QTest::newRow("info check box 32767") << 33 << 32767 << RestoreStep::InfoColumnShown << 380;
    QTest::newRow("bold 3") << 39 << 3 << RestoreStep::StopNameBold << 380;
    QTest::newRow("preview in use 5") << 59 << 5 << RestoreStep::TicketPreviewShown << 380;

    // List indexes run from -1, nothing selected, to the count less one: with 12 styles, 11 is
    // taken and 12 refused.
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
    // The 16-bit limit is tested before the control's range, and with another error: 2001 fits 16
    // bits but exceeds the range and gives 380, while 65537 does not fit and gives 6.
    QTest::newRow("speed past 16 bits") << 66 << 65537 << RestoreStep::ScrollSpeed << 6;
    QTest::newRow("speed below 16 bits") << 66 << -40000 << RestoreStep::ScrollSpeed << 6;
    QTest::newRow("wait 3000") << 67 << 3000 << taken << 0;
    QTest::newRow("wait 3001") << 67 << 3001 << RestoreStep::ScrollStartWait << 380;
    QTest::newRow("wait -1") << 67 << -1 << RestoreStep::ScrollStartWait << 380;
    // One past 32767, the largest 16-bit value, so this is an overflow and not a range error.
    QTest::newRow("wait 32768") << 67 << 32768 << RestoreStep::ScrollStartWait << 6;
    QTest::newRow("preview open 3") << 69 << 3 << RestoreStep::PreviewOpen << 380;
    QTest::newRow("late night -1") << 68 << -1 << RestoreStep::LateNightFare << 380;

    // Only entry frames 0 and 1 exist. Any other value gives 340 instead of the 380 of the
    // controls above.
    QTest::newRow("entry frame 1") << 65 << 1 << taken << 0;
    QTest::newRow("entry frame 2") << 65 << 2 << RestoreStep::EntryFrameReplay << 340;
    QTest::newRow("entry frame -1") << 65 << -1 << RestoreStep::EntryFrameReplay << 340;

    // These fields have no range to violate: any colour, option button value or window position is
    // taken. The cast is needed because the column holds a signed int.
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
    // firstRejection and planRestore get the same record and must agree on step and error.
    const std::optional<Rejection> rejection = firstRejection(storedWith(field, value));
    const RestorePlan plan = planRestore(Settings{}, storedWith(field, value));
    QCOMPARE(firstRefused(plan), step);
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
    // One bad value gives exactly one refusal, and the restore still goes on to its last steps.
    QCOMPARE(plan.refused.size(), size_t(1));
    QVERIFY(!plan.ran(step));
    QVERIFY(plan.ran(RestoreStep::ApplyOptions));
}

// Two refused values: both are skipped, and the message is the one restored
// first, whatever their places in the file.
void TstRestorePlan::twoRefusals_data()
{
    QTest::addColumn<int>("fieldA");
    QTest::addColumn<int>("valueA");
    QTest::addColumn<int>("fieldB");
    QTest::addColumn<int>("valueB");
    QTest::addColumn<RestoreStep>("first");
    QTest::addColumn<RestoreStep>("second");
    QTest::newRow("options before the panel")
        << 66 << 0 << 59 << 9 << RestoreStep::TicketPreviewShown << RestoreStep::ScrollSpeed;
    // Here the restore order is the reverse of the file order: field 69 is restored before field
    // 68.
    QTest::newRow("preview toggle before late night")
        << 68 << 9 << 69 << 9 << RestoreStep::PreviewOpen << RestoreStep::LateNightFare;
    // The only row whose two errors differ, 380 for the wait and 340 for the entry frame, so only
    // here does the error number show which refusal was reported.
    QTest::newRow("sliders before the replay")
        << 65 << 7 << 67 << 5000 << RestoreStep::ScrollStartWait << RestoreStep::EntryFrameReplay;
}

void TstRestorePlan::twoRefusals()
{
    QFETCH(int, fieldA);
    QFETCH(int, valueA);
    QFETCH(int, fieldB);
    QFETCH(int, valueB);
    QFETCH(RestoreStep, first);
    QFETCH(RestoreStep, second);
    fixture::Record r = fixture::defaults();
    r.value[size_t(fieldA)] = valueA;
    r.value[size_t(fieldB)] = valueB;
    const RestorePlan plan = planRestore(Settings{}, decodeSettings(r.bytes()));
    QCOMPARE(plan.refused.size(), size_t(2));
    QCOMPARE(plan.refused[0].step, first);
    QCOMPARE(plan.refused[1].step, second);
    QCOMPARE(plan.error->number, plan.refused[0].error.number);
    QVERIFY(plan.ran(RestoreStep::ApplyOptions));
}

// A refused value keeps the current value of its own field; everything
// before and after it is restored as stored.
void TstRestorePlan::refusalCostsItsFieldOnly()
{
    Settings current;
    // These current values differ from the refused ones and from the defaults, so the final
    // comparison can tell a kept value from a reset one.
    current.console.backlight = BacklightOn2;
    current.infoDigits.column = 17;
    current.console.scrollSpeed = 33;
    current.console.entryFrame = 1;
    fixture::Record r = fixture::distinct();
    r.value[34] = 150; // the column list, one past its end
    r.value[66] = 0;   // the scroll speed, below its range
    r.value[65] = 2;   // no such entry frame
    const StoredSettings stored = decodeSettings(r.bytes());
    const RestorePlan plan = planRestore(current, stored);

    QCOMPARE(plan.refused.size(), size_t(3));
    // The entry frame's own error would be 340; 380 shows that an earlier refusal is the one
    // reported.
    QCOMPARE(plan.error->number, 380);
    for (RestoreStep refused : {RestoreStep::InfoColumn, RestoreStep::ScrollSpeed, RestoreStep::EntryFrameReplay})
        QVERIFY(!plan.ran(refused));
    // Steps from different parts of the restore, among them the cell restored beside the refused
    // column and the wait beside the refused speed.
    for (RestoreStep taken : {RestoreStep::BacklightReapply, RestoreStep::InfoColumnCell, RestoreStep::PluginLoad,
                              RestoreStep::ScrollStartWait, RestoreStep::BoardPosition, RestoreStep::ApplyOptions})
        QVERIFY(plan.ran(taken));

    // What decoding left in the three refused fields does not matter, as they are overwritten
    // below. All others must equal the stored values.
    Settings expected = stored.settings;
    expected.console.backlight = BacklightOn2; // not in the file
    expected.infoDigits.column = 17;
    expected.console.scrollSpeed = 33;
    expected.console.entryFrame = 1;
    QVERIFY(plan.settings == expected);
}

void TstRestorePlan::wholeRestore()
{
    Settings current;
    current.console.backlight = BacklightOn1;
    const StoredSettings stored = decodeSettings(fixture::distinct().bytes());
    const RestorePlan plan = planRestore(current, stored);
    QVERIFY(plan.refused.empty());
    QVERIFY(plan.ran(RestoreStep::ApplyOptions));
    QVERIFY(!plan.error);
    // Compared with the settings written out by hand, not with stored.settings, so a decoding
    // error would show here too.
    Settings expected = fixture::distinctSettings();
    expected.console.backlight = BacklightOn1; // not in the file
    QVERIFY(plan.settings == expected);
}

// A box stored as 2 counts as its use says and is written back as 2.
void TstRestorePlan::grayedCheckBoxes_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("countsAsChecked");
    // Only the first two boxes count 2 as checked; the other five count it as unchecked.
    QTest::newRow("labels shown") << 3 << true;
    QTest::newRow("leading zero") << 8 << true;
    QTest::newRow("section digit") << 26 << false;
    QTest::newRow("bold") << 39 << false;
    QTest::newRow("preview in use") << 59 << false;
    QTest::newRow("late-night fare") << 68 << false;
    QTest::newRow("preview open") << 69 << false;
}

void TstRestorePlan::grayedCheckBoxes()
{
    QFETCH(int, field);
    QFETCH(bool, countsAsChecked);
    fixture::Record stored = fixture::defaults();
    stored.value[size_t(field)] = 2;
    const RestorePlan plan = planRestore(Settings{}, decodeSettings(stored.bytes()));
    QVERIFY(plan.refused.empty());
    const Settings &s = plan.settings;
    // The last branch stands for field 69. A row for a new field needs its own branch here, or it
    // would test previewOpen.
    const bool checked = field == 3 ? s.panel.ticketLabelsShown
        : field == 8 ? s.panel.ticketNumberLeadingZero
        : field == 26 ? s.infoDigits.showSection
        : field == 39 ? s.stopName.bold
        : field == 59 ? s.preview.enabled
        : field == 68 ? s.console.lateNightFare
                      : s.console.previewOpen;
    QCOMPARE(checked, countsAsChecked);
    // A bool cannot hold the third state, so the marks in s.grayed must bring the 2 back.
    // Comparing the whole record also shows that no other field moved.
    QCOMPARE(encodeSettings(s), stored.bytes());

    // Changed and changed back in the dialog: no longer grayed.
    Settings changed = s;
    changed.stopName.bold = !changed.stopName.bold;
    changed.console.lateNightFare = !changed.console.lateNightFare;
    changed.panel.ticketLabelsShown = !changed.panel.ticketLabelsShown;
    // Clears a mark where the two settings differ in that box. Changing a box back later then
    // leaves it plainly checked or unchecked.
    forgetChangedGrayed(changed, s);
    QCOMPARE(changed.grayed.stopNameBold, false);
    QCOMPARE(changed.grayed.lateNightFare, false);
    QCOMPARE(changed.grayed.ticketLabelsShown, false);
    // The leading zero was not touched, so its mark must survive; the row for field 8 is the one
    // where it is set.
    QCOMPARE(changed.grayed.ticketNumberLeadingZero, s.grayed.ticketNumberLeadingZero);
}

void TstRestorePlan::errorMessage()
{
    QCOMPARE(settings::errorMessage(errors::invalidPropertyValue()),
             QStringLiteral("エラー Code:380\r\n内容:プロパティの値が不正です。"));
    // An unreadable file is a different case from a refused value: no step runs, not even
    // ApplyOptions, which does run after refusals.
    const RestorePlan failed = failedRestore(Settings{}, errors::pathFileAccess());
    QVERIFY(!failed.read);
    QVERIFY(!failed.ran(RestoreStep::FareDigits));
    QVERIFY(!failed.ran(RestoreStep::ApplyOptions));
}

QTEST_GUILESS_MAIN(TstRestorePlan)
#include "tst_restoreplan.moc"
