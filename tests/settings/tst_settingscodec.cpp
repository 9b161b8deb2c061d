// The settings record: its layout field by field, round trips, option groups
// and records that end early.
#include "RecordFixture.h"
#include "settings/SettingsCodec.h"

#include <QTest>

using namespace settings;

namespace {

// Names the first group that differs, so a failure says where.
QByteArray firstDifference(const Settings &a, const Settings &b)
{
    if (!(a.folders == b.folders)) return "folders";
    if (!(a.panel == b.panel)) return "panel";
    if (!(a.digitColors == b.digitColors)) return "digitColors";
    if (!(a.infoDigits == b.infoDigits)) return "infoDigits";
    if (!(a.stopName == b.stopName)) return "stopName";
    if (!(a.sounds == b.sounds)) return "sounds";
    if (!(a.preview == b.preview)) return "preview";
    if (!(a.console == b.console)) return "console";
    if (!(a.board == b.board)) return "board";
    if (a.customColors != b.customColors) return "customColors";
    if (a.fareDigitRules != b.fareDigitRules) return "fareDigitRules";
    return {};
}

#define COMPARE_SETTINGS(actual, expected)                                                                   \
    do {                                                                                                     \
        const QByteArray diff = firstDifference(actual, expected);                                           \
        QVERIFY2(diff.isEmpty(), "settings differ in " + diff);                                              \
    } while (false)

Settings withEmptyTexts()
{
    Settings s;
    s.preview.fixedDate.clear();
    return s;
}

} // namespace

class TstSettingsCodec : public QObject {
    Q_OBJECT
private slots:
    void layoutOfEveryField();
    void defaultRecord();
    void textLengthCountsBytes();
    void fixedDateWrittenWhateverTheRule();
    void optionGroups_data();
    void optionGroups();
    void checkBoxStates();
    void endsAtEveryBoundary();
    void endsInsideAField();
    void bytesAfterTheRecordIgnored();
    void overlongText_data();
    void overlongText();
};

// Every field set away from its default: the codec writes the layout's bytes
// and reads them back into the same settings.
void TstSettingsCodec::layoutOfEveryField()
{
    const Settings settings = fixture::distinctSettings();
    const QByteArray record = fixture::distinct().bytes();
    QCOMPARE(encodeSettings(settings), record);

    const StoredSettings decoded = decodeSettings(record);
    COMPARE_SETTINGS(decoded.settings, settings);
    QCOMPARE(encodeSettings(decoded.settings), record);
    QCOMPARE(decoded.checkBoxes.ticketLabelsShown, 0);
    QCOMPARE(decoded.checkBoxes.previewOpen, 1);
}

// A first start saves exactly this; all texts empty is 394 bytes.
void TstSettingsCodec::defaultRecord()
{
    const QByteArray record = encodeSettings(withEmptyTexts());
    QCOMPARE(record.size(), kEmptyRecordSize);
    QCOMPARE(record, fixture::defaults().bytes());
    COMPARE_SETTINGS(decodeSettings(record).settings, withEmptyTexts());
}

void TstSettingsCodec::textLengthCountsBytes()
{
    Settings s;
    s.folders.fareFolder = QStringLiteral("D:\\運賃");
    QCOMPARE(encodeSettings(s).first(9), QByteArray("\x07\x00\x44\x3A\x5C\x89\x5E\x92\xC0", 9));
}

void TstSettingsCodec::fixedDateWrittenWhateverTheRule()
{
    Settings s = withEmptyTexts();
    s.preview.dateRule = TicketPreview::kDateToday;
    s.preview.fixedDate = QStringLiteral("2001/02/03");
    const QByteArray record = encodeSettings(s);
    QVERIFY(record.contains(QByteArray("\x0A\x00" "2001/02/03", 12)));
    QCOMPARE(decodeSettings(record).settings.preview.fixedDate, s.preview.fixedDate);
}

// Button states are read in file order: the last set button wins, zeros
// leave nothing chosen, any non-zero state sets its button.
void TstSettingsCodec::optionGroups_data()
{
    QTest::addColumn<QList<int>>("stored"); // fields 61, 62, 63
    QTest::addColumn<int>("choice");
    QTest::newRow("all clear") << QList<int>{0, 0, 0} << int(kNoChoice);
    QTest::newRow("first") << QList<int>{-1, 0, 0} << 0;
    QTest::newRow("middle") << QList<int>{0, -1, 0} << 1;
    QTest::newRow("last") << QList<int>{0, 0, -1} << 2;
    QTest::newRow("two set: the later") << QList<int>{-1, 0, -1} << 2;
    QTest::newRow("all set") << QList<int>{-1, -1, -1} << 2;
    QTest::newRow("1 sets too") << QList<int>{0, 1, 0} << 1;
}

void TstSettingsCodec::optionGroups()
{
    QFETCH(QList<int>, stored);
    QFETCH(int, choice);
    fixture::Record r = fixture::defaults();
    for (int i = 0; i < 3; ++i) r.value[size_t(61 + i)] = stored[i];
    QCOMPARE(decodeSettings(r.bytes()).settings.preview.dateRule, choice);

    // A pair, and an all-clear pair written back as all clear.
    r = fixture::defaults();
    r.value[9] = 0, r.value[10] = 0, r.value[42] = -1, r.value[43] = -1;
    const Settings s = decodeSettings(r.bytes()).settings;
    QCOMPARE(s.panel.panelPictureRule, kNoChoice);
    QCOMPARE(s.sounds.step.rule, ChimeChoice::kByValue);
    const qsizetype field9 = fixture::defaults().bytes(8).size();
    QCOMPARE(encodeSettings(s).sliced(field9, 4), QByteArray(4, '\0')); // fields 9, 10
}

void TstSettingsCodec::checkBoxStates()
{
    fixture::Record r = fixture::defaults();
    r.value[3] = 0, r.value[8] = 2, r.value[69] = 7;
    const StoredSettings s = decodeSettings(r.bytes());
    QCOMPARE(s.checkBoxes.ticketLabelsShown, 0);
    QCOMPARE(s.checkBoxes.ticketNumberLeadingZero, 2);
    QCOMPARE(s.checkBoxes.previewOpen, 7);
    QVERIFY(!s.settings.panel.ticketLabelsShown);
    QVERIFY(s.settings.panel.ticketNumberLeadingZero);
}

// Cut after any field, the record reads as if every later field were zero
// or empty (the empty record: every field zero).
void TstSettingsCodec::endsAtEveryBoundary()
{
    const fixture::Record full = fixture::distinct();
    for (int last = 0; last <= fixture::kDigitRules; ++last) {
        const StoredSettings cut = decodeSettings(full.bytes(last));
        const StoredSettings expected = decodeSettings(full.upTo(last).bytes());
        const QByteArray diff = firstDifference(cut.settings, expected.settings);
        QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("cut after field %1: %2").arg(last).arg(QString::fromUtf8(diff))));
        QVERIFY2(cut.checkBoxes == expected.checkBoxes, qPrintable(QStringLiteral("after field %1").arg(last)));
    }
    const Settings empty = decodeSettings({}).settings;
    QCOMPARE(empty.console.scrollSpeed, 0);
    QCOMPARE(empty.stopName.fontMode, 0);
    QCOMPARE(empty.preview.dateRule, kNoChoice);
    QVERIFY(empty.preview.fixedDate.isEmpty());
}

// A number cut in half reads as zero; a text cut by the end reads as empty,
// as one beyond it.
void TstSettingsCodec::endsInsideAField()
{
    const QByteArray record = fixture::distinct().bytes();
    QCOMPARE(decodeSettings(record.first(1)).settings.folders.fareFolder, QString());
    QCOMPARE(decodeSettings(record.first(5)).settings.folders.fareFolder, QString());
    QCOMPARE(decodeSettings(record.first(8)).settings.folders.fareFolder, QString());
    QCOMPARE(decodeSettings(record.first(9)).settings.folders.fareFolder, QStringLiteral("D:\\運賃"));

    const qsizetype field3 = fixture::distinct().bytes(2).size();
    fixture::Record r = fixture::distinct();
    r.value[4] = 0x7F123456;
    const QByteArray cutColour = r.bytes().first(field3 + 2 + 3);
    QCOMPARE(decodeSettings(cutColour).settings.panel.ticketLabelColor[0], 0u);
}

void TstSettingsCodec::bytesAfterTheRecordIgnored()
{
    const QByteArray record = fixture::distinct().bytes();
    COMPARE_SETTINGS(decodeSettings(record + QByteArray(1000, '\xFF')).settings, decodeSettings(record).settings);
}

// The 16-bit count holds at most 65535 bytes; a longer text keeps its
// first whole characters.
void TstSettingsCodec::overlongText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    const QString kanji(40000, u'運');
    QTest::newRow("double-byte only") << kanji << kanji.first(32767);
    QTest::newRow("odd single byte first") << (u'x' + kanji) << (u'x' + kanji.first(32767));
    QTest::newRow("exactly the limit") << QString(65535, u'a') << QString(65535, u'a');
}

void TstSettingsCodec::overlongText()
{
    QFETCH(QString, text);
    QFETCH(QString, kept);
    Settings s;
    s.sounds.key = text;
    const Settings back = decodeSettings(encodeSettings(s)).settings;
    QCOMPARE(back.sounds.key, kept);
    QCOMPARE(back.sounds.step.always, QString()); // the next text is still in its place
    QVERIFY(back.console == s.console);
}

QTEST_GUILESS_MAIN(TstSettingsCodec)
#include "tst_settingscodec.moc"
