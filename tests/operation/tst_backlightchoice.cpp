// What each backlight mode shows, and the texts of the picture error box.
#include "operation/BacklightChoice.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Picture = BacklightChoice::Picture;

// The test table carries its values as metatypes, so the enum needs this declaration, at global
// scope, before addColumn<Picture>() uses it.
Q_DECLARE_METATYPE(BacklightChoice::Picture)

class TestBacklightChoice : public QObject {
    Q_OBJECT

private slots:
    void choice_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("modePicture"); // of the mode pressed
        QTest::addColumn<int>("mode");
        QTest::addColumn<Picture>("picture");
        QTest::addColumn<int>("builtIn");
        QTest::addColumn<QString>("userFile");
        QTest::addColumn<uint>("labelColor");

        const int builtIn = settings::Panel::kPictureBuiltIn, user = settings::Panel::kPictureUser;
        // Rule 0 overrules the mode's own choice: the mode is set to the user's picture, yet the
        // built-in one is shown. The label colours in these rows are the defaults of
        // settings::Panel, as choice() sets none.
        QTest::newRow("OFF, built-in for all") << 0 << user << 0 << Picture::BuiltIn << 0 << QString() << 0xFFFFFFu;
        QTest::newRow("ON1, built-in for all") << 0 << user << 1 << Picture::BuiltIn << 1 << QString() << 0xC0FFC0u;
        QTest::newRow("ON2, built-in for all") << 0 << user << 2 << Picture::BuiltIn << 2 << QString() << 0x80C0FFu;
        QTest::newRow("ON1 per mode, built-in") << 1 << builtIn << 1 << Picture::BuiltIn << 1 << QString() << 0xC0FFC0u;
        // The file is the entry of userPanelPicture at the mode's index, so mode 0 gives off.bmp.
        // The builtIn column is a filler here and is not compared.
        QTest::newRow("OFF per mode, user") << 1 << user << 0 << Picture::UserFile << 0 << u"/p/off.bmp"_s << 0xFFFFFFu;
        QTest::newRow("ON2 per mode, user") << 1 << user << 2 << Picture::UserFile << 0 << u"/p/on2.jpg"_s << 0x80C0FFu;
        // A file can say that neither choice is selected: built-in pictures.
        QTest::newRow("no rule chosen") << -1 << user << 1 << Picture::BuiltIn << 1 << QString() << 0xC0FFC0u;
        QTest::newRow("no mode picture chosen") << 1 << -1 << 1 << Picture::BuiltIn << 1 << QString() << 0xC0FFC0u;
        // Modes outside 0 to 2 have no picture or colour of their own: the picture is kept and the
        // label colour is 0.
        QTest::newRow("mode 3") << 1 << user << 3 << Picture::Keep << 0 << QString() << 0u;
        QTest::newRow("mode -1") << 0 << builtIn << -1 << Picture::Keep << 0 << QString() << 0u;
    }

    void choice()
    {
        QFETCH(int, rule);
        QFETCH(int, modePicture);
        QFETCH(int, mode);
        settings::Panel panel;
        panel.panelPictureRule = std::int16_t(rule);
        panel.userPanelPicture = {u"/p/off.bmp"_s, u"/p/on1.gif"_s, u"/p/on2.jpg"_s};
        // The rows with mode 3 and -1 must not index modePicture, which has entries for modes 0 to
        // 2 here.
        if (mode >= 0 && mode <= 2) panel.modePicture[size_t(mode)] = std::int16_t(modePicture);

        const BacklightChoice c = backlightChoice(std::int16_t(mode), panel);
        // QTEST compares with the named column of the current row, so the column needs no QFETCH.
        QTEST(c.picture, "picture");
        // builtIn and userFile are compared only for the kind of picture that uses them.
        if (c.picture == Picture::BuiltIn) QTEST(c.builtIn, "builtIn");
        if (c.picture == Picture::UserFile) QTEST(c.userFile, "userFile");
        QTEST(uint(c.labelColor), "labelColor");
        // The separate colour function must agree with the full choice in each row, the
        // out-of-range modes included.
        QCOMPARE(ticketLabelColorOfMode(std::int16_t(mode), panel), c.labelColor);
    }

    // Each mode takes its own colour, not a neighbour's.
    void changedColorIsTheModesOwn()
    {
        settings::Panel panel;
        // Three different values, so that an index off by one shows up as a wrong colour.
        panel.ticketLabelColor = {0x010203, 0x040506, 0x070809};
        QCOMPARE(backlightChoice(0, panel).labelColor, 0x010203u);
        QCOMPARE(backlightChoice(1, panel).labelColor, 0x040506u);
        QCOMPARE(backlightChoice(2, panel).labelColor, 0x070809u);
    }

    void errorText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("sentence");
        const QString internal = u"　内部的なエラーです。Tovrelへ報告してください。エラー場所：frmCtl.Option4_Click()"_s;
        const QString notFound = u"　画像ファイルが見つからないか、指定している場所が不正です。"_s;
        const QString device = u"　デバイスエラーもしくは準備が出来ていません。"_s;
        // Several numbers share one sentence; the rows are named after the number so that a
        // failure tells which one broke.
        for (int n : {7, 28, 51}) QTest::addRow("%d", n) << n << internal;
        for (int n : {53, 75, 76}) QTest::addRow("%d", n) << n << notFound;
        for (int n : {57, 68}) QTest::addRow("%d", n) << n << device;
        QTest::newRow("481") << 481 << u"　指定した画像の内容が不正です。この部分では扱えません。"_s;
        // Numbers without a sentence, among them the neighbours 52, 480 and 482 of known ones,
        // still give a text that ends after the number.
        for (int n : {0, 52, 91, 480, 482}) QTest::addRow("%d", n) << n << QString();
    }

    void errorText()
    {
        QFETCH(int, number);
        QFETCH(QString, sentence);
        QCOMPARE(backlightErrorText(number), u"エラーです。\r\n\r\nエラーコード："_s + QString::number(number) + sentence);
        // The sentence follows the number directly, so its leading ideographic space is what parts
        // the two.
        QVERIFY(sentence.isEmpty() || sentence.startsWith(QChar(0x3000)));
        QCOMPARE(kBacklightErrorTitle, u"エラー"_s);
    }
};

QTEST_GUILESS_MAIN(TestBacklightChoice)
#include "tst_backlightchoice.moc"
