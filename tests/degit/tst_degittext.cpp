// The value rules of a digit group: value + ZeroMode + FillZero + Shift + Keta
// -> the characters the cells light.
#include "controls/DegitText.h"

#include <QTest>
#include <cstdint>

namespace {
// Puts a 16-bit integer in the variant, while QVariant(123) below holds a plain int, so the rows
// cover both integer types. The cast narrows, so v has to fit -32768 to 32767.
QVariant i16(int v) { return QVariant::fromValue<std::int16_t>(std::int16_t(v)); }
} // namespace

// Qt Test runs each _data slot first and then the slot of the same name once per row, so the two
// names have to stay paired.
class TestDegitText : public QObject {
    Q_OBJECT
private slots:
    void shown_data();
    void shown();
    void numbersAndTexts_data();
    void numbersAndTexts();
};

void TestDegitText::shown_data()
{
    // Each row streams its values in this column order and with these types; a literal in the last
    // place is stored as a QString.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("zeroMode");
    QTest::addColumn<int>("fillZero");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("keta");
    QTest::addColumn<QString>("shown");

    // Cut at the left, right-aligned.
    QTest::newRow("1230 in 3 cells") << i16(1230) << 0 << 0 << 0 << 3 << "230";
    QTest::newRow("123 in 2 cells") << QVariant(123) << 0 << 0 << 0 << 2 << "23";
    QTest::newRow("5") << i16(5) << 0 << 0 << 0 << 3 << "5";
    QTest::newRow("32-bit") << QVariant(int(70000)) << 0 << 0 << 0 << 5 << "70000";

    // Zero, -1 and the empty text under each ZeroMode.
    QTest::newRow("0 zm0") << i16(0) << 0 << 0 << 0 << 3 << "";
    // Modes 1 and 3 show zero and the empty text as "0", while modes 2 and 3 turn -1 into "0".
    // Mode 2 still blanks a real zero, so the -1 it turned into "0" is not blanked afterwards.
    QTest::newRow("0 zm1") << i16(0) << 1 << 0 << 0 << 3 << "0";
    QTest::newRow("0 zm2") << i16(0) << 2 << 0 << 0 << 3 << "";
    QTest::newRow("0 zm3") << i16(0) << 3 << 0 << 0 << 3 << "0";
    QTest::newRow("-1 zm0") << i16(-1) << 0 << 0 << 0 << 3 << "-1";
    QTest::newRow("-1 zm1") << i16(-1) << 1 << 0 << 0 << 3 << "-1";
    QTest::newRow("-1 zm2") << i16(-1) << 2 << 0 << 0 << 3 << "0";
    QTest::newRow("-1 zm3") << i16(-1) << 3 << 0 << 0 << 3 << "0";
    QTest::newRow("empty zm0") << QVariant(QString()) << 0 << 0 << 0 << 3 << "";
    QTest::newRow("empty zm1") << QVariant(QString()) << 1 << 0 << 0 << 3 << "0";
    QTest::newRow("empty zm2") << QVariant(QString()) << 2 << 0 << 0 << 3 << "";
    QTest::newRow("empty zm3") << QVariant(QString()) << 3 << 0 << 0 << 3 << "0";
    // A negative mode leaves the value alone: zero stays "0" and the empty text stays empty.
    QTest::newRow("0 negative zm") << i16(0) << -1 << 0 << 0 << 3 << "0";
    QTest::newRow("empty negative zm") << QVariant(QString()) << -2 << 0 << 0 << 3 << "";

    // Texts compare by the number they read as.
    QTest::newRow("text 0 zm0") << QVariant(QStringLiteral("0")) << 0 << 0 << 0 << 3 << "";
    // Kept as written, " 00 " cut to three cells would give "00 "; the expected "0" shows that the
    // text was replaced by a number.
    QTest::newRow("text 0 zm1 becomes the integer") << QVariant(QStringLiteral(" 00 ")) << 1 << 0 << 0 << 3 << "0";
    QTest::newRow("text -1 zm2") << QVariant(QStringLiteral(" -1")) << 2 << 0 << 0 << 3 << "0";
    QTest::newRow("text 0.0 zm2") << QVariant(QStringLiteral("0.0")) << 2 << 0 << 0 << 3 << "";
    QTest::newRow("text kept as written") << QVariant(QStringLiteral("012")) << 0 << 0 << 0 << 3 << "012";
    // None of these texts reads as 0 or -1, and a single blank is not the empty text, so modes 0
    // to 3 leave all three unchanged.
    for (int zm = 0; zm <= 3; ++zm) {
        QTest::addRow("eights zm%d", zm) << QVariant(QStringLiteral("888")) << zm << 0 << 0 << 3 << "888";
        QTest::addRow("blank zm%d", zm) << QVariant(QStringLiteral(" ")) << zm << 0 << 0 << 3 << " ";
        QTest::addRow("not a number zm%d", zm) << QVariant(QStringLiteral("ab")) << zm << 0 << 0 << 3 << "ab";
    }

    // FillZero pads whole numbers, rounding doubles and numeric texts.
    QTest::newRow("fill 7") << i16(7) << 0 << 3 << 0 << 3 << "007";
    // The fill counts digits, not the sign: 5 becomes 005 and the minus goes in front, which takes
    // four cells. With three cells in the next row the cut at the left drops the minus.
    QTest::newRow("fill -5") << i16(-5) << 0 << 3 << 0 << 4 << "-005";
    QTest::newRow("fill -5 cut") << i16(-5) << 0 << 3 << 0 << 3 << "005";
    QTest::newRow("fill longer number") << i16(1234) << 0 << 2 << 0 << 4 << "1234";
    // ZeroMode is applied before the fill. Under mode 0 the empty text stays empty and gets no
    // zeros; under mode 1 it becomes 0 first and is then padded to 000.
    QTest::newRow("fill empty zm0") << QVariant(QString()) << 0 << 3 << 0 << 3 << "";
    QTest::newRow("fill empty zm1") << QVariant(QString()) << 1 << 3 << 0 << 3 << "000";
    QTest::newRow("fill -1 zm2") << i16(-1) << 2 << 3 << 0 << 3 << "000";
    // Halves round away from zero, 2.5 to 3 and -2.5 to -3; rounding to even would give 002 here.
    QTest::newRow("fill double rounds") << QVariant(2.5) << 0 << 3 << 0 << 3 << "003";
    QTest::newRow("fill negative double") << QVariant(-2.5) << 0 << 2 << 0 << 3 << "-03";
    // -0.4 rounds to zero and must lose its sign, or the cells would show a minus before the
    // zeros.
    QTest::newRow("fill small negative double") << QVariant(-0.4) << -1 << 3 << 0 << 3 << "000";
    QTest::newRow("fill numeric text") << QVariant(QStringLiteral(" 12 ")) << 0 << 3 << 0 << 3 << "012";
    QTest::newRow("fill other text") << QVariant(QStringLiteral("ab")) << 0 << 3 << 0 << 3 << "ab";
    QTest::newRow("fill blank") << QVariant(QStringLiteral(" ")) << 0 << 3 << 0 << 3 << " ";
    QTest::newRow("fill negative is off") << i16(7) << 0 << -2 << 0 << 3 << "7";

    // Shift keeps cells blank at the right, after the fill.
    QTest::newRow("shift 1") << i16(12) << 0 << 0 << 1 << 3 << "12 ";
    QTest::newRow("shift cuts the left") << i16(123) << 0 << 0 << 1 << 3 << "23 ";
    QTest::newRow("shift with fill") << i16(5) << 0 << 2 << 1 << 3 << "05 ";
    // Zero is blank under mode 0, yet the two shifted cells are still returned as blanks, so the
    // result is two spaces and not an empty string.
    QTest::newRow("shift of a blank value") << i16(0) << 0 << 0 << 2 << 3 << "  ";

    // Doubles in plain decimal form.
    QTest::newRow("9.0") << QVariant(9.0) << 0 << 0 << 0 << 2 << "9";
    QTest::newRow("0.0 zm0") << QVariant(0.0) << 0 << 0 << 0 << 2 << "";
    QTest::newRow("-0.0 as is") << QVariant(-0.0) << -1 << 0 << 0 << 2 << "0";
    QTest::newRow("23.0") << QVariant(23.0) << 0 << 0 << 0 << 2 << "23";
    QTest::newRow("2.5") << QVariant(2.5) << 0 << 0 << 0 << 3 << "2.5";
    QTest::newRow("-1.0 zm2") << QVariant(-1.0) << 2 << 0 << 0 << 2 << "0";
    // Written out, 1e20 is a 1 and twenty zeros, and the last four characters are zeros. An
    // exponent form such as 1e+20 would leave "e+20" in the cells.
    QTest::newRow("1e20 no exponent") << QVariant(1e20) << 0 << 0 << 0 << 4 << "0000";

    QTest::newRow("no cells") << i16(5) << 0 << 0 << 0 << 0 << "";
    // An invalid variant follows the same path as an empty string, so mode 1 shows it as 0.
    QTest::newRow("null value is the empty text") << QVariant() << 1 << 0 << 0 << 3 << "0";
}

void TestDegitText::shown()
{
    QFETCH(QVariant, value);
    QFETCH(int, zeroMode);
    QFETCH(int, fillZero);
    QFETCH(int, shift);
    QFETCH(int, keta);
    QFETCH(QString, shown);
    // The whole string is compared, so blanks at either end count: "12 " and "12" are different
    // results.
    QCOMPARE(DegitText::shownText(value, zeroMode, fillZero, shift, keta), shown);
}

// Which values count as numbers, and the text a number is written as.
void TestDegitText::numbersAndTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("isNumber");
    // Compared only where isNumber is true; the 0.0 in the other rows just fills the column.
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("emptyText");
    QTest::addColumn<QString>("plain");

    QTest::newRow("int16") << i16(-1) << true << -1.0 << false << "-1";
    QTest::newRow("double") << QVariant(9.0) << true << 9.0 << false << "9";
    // The blanks are ignored when the number is read but kept in the plain text.
    QTest::newRow("text with blanks") << QVariant(QStringLiteral("  42 ")) << true << 42.0 << false << "  42 ";
    QTest::newRow("blank") << QVariant(QStringLiteral(" ")) << false << 0.0 << false << " ";
    QTest::newRow("empty") << QVariant(QString()) << false << 0.0 << true << "";
    QTest::newRow("inf text") << QVariant(QStringLiteral("inf")) << false << 0.0 << false << "inf";
    QTest::newRow("number then letters") << QVariant(QStringLiteral("1a")) << false << 0.0 << false << "1a";
    QTest::newRow("number is never empty text") << i16(0) << true << 0.0 << false << "0";
}

void TestDegitText::numbersAndTexts()
{
    QFETCH(QVariant, value);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    QFETCH(bool, emptyText);
    QFETCH(QString, plain);
    const auto n = DegitText::numericValue(value);
    QCOMPARE(n.has_value(), isNumber);
    // The optional is empty for texts that are not numbers, and reading it then would be
    // undefined.
    if (n)
        QCOMPARE(*n, number);
    QCOMPARE(DegitText::isEmptyText(value), emptyText);
    QCOMPARE(DegitText::plainText(value), plain);
}

// A core application without a GUI is enough, as the tests only pass variants to functions and
// compare what they return.
QTEST_GUILESS_MAIN(TestDegitText)
#include "tst_degittext.moc"
