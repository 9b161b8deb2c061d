// The numbering styles of the ticket-number labels, without any window.
#include "operation/TicketNumbering.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What a label shows once the numbering is applied: "<as before>" when the
// numbering leaves it alone.
QString shown(const std::optional<QString> &caption)
{
    // An absent value and an empty text stay apart here: styles 10 and 11 blank label 1 and
    // compare equal to QString(), while an untouched label gives the marker.
    return caption ? *caption : QStringLiteral("<as before>");
}

// Label 1 can get its text from two places. A caption in labelOne wins; without one, the numbered
// entry captions[1] counts, as in styles 0 and 1. If neither is set, the label keeps its text and
// the marker comes back.
QString labelOneCaption(const TicketLabelNumbering &n)
{
    return shown(n.labelOne.caption ? n.labelOne.caption : n.captions[1]);
}

} // namespace

// Needs no fixture: ticketLabelNumbering() returns its whole result by value, so each row is
// checked on its own and the order of the tests does not matter.
class TestTicketNumbering : public QObject {
    Q_OBJECT

private slots:
    void styles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("twoDigit");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("label2");
        QTest::addColumn<QString>("label9");
        QTest::addColumn<QString>("label24");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("top");

        const QString keep = QStringLiteral("<as before>");
        QTest::newRow("0") << 0 << 0 << u"１"_s << u"２"_s << u"９"_s << u"２４"_s << 17.0 << 18;
        QTest::newRow("0 two-digit") << 0 << 1 << u"０１"_s << u"０２"_s << u"０９"_s << u"２４"_s << 17.0 << 18;
        QTest::newRow("1") << 1 << 0 << u"０"_s << u"１"_s << u"８"_s << u"２３"_s << 17.0 << 18;
        QTest::newRow("1 two-digit") << 1 << 1 << u"００"_s << u"０１"_s << u"０８"_s << u"２３"_s << 17.0 << 18;
        // From style 2 on, label 1 carries a word or a blank and the numbers begin at label 2.
        // Even styles start at 1, so label 24 shows 1 + 24 - 2 = 23; odd styles start at 2, so it
        // shows 24.
        QTest::newRow("2") << 2 << 0 << u"な し"_s << u"１"_s << u"８"_s << u"２３"_s << 13.0 << 20;
        QTest::newRow("3") << 3 << 0 << u"な し"_s << u"２"_s << u"９"_s << u"２４"_s << 13.0 << 20;
        QTest::newRow("4") << 4 << 0 << u"無 券"_s << u"１"_s << u"８"_s << u"２３"_s << 13.0 << 20;
        QTest::newRow("5 two-digit") << 5 << 1 << u"無 券"_s << u"０２"_s << u"０９"_s << u"２４"_s << 13.0 << 20;
        QTest::newRow("6") << 6 << 0 << u"券なし"_s << u"１"_s << u"８"_s << u"２３"_s << 13.0 << 20;
        QTest::newRow("7") << 7 << 0 << u"券なし"_s << u"２"_s << u"９"_s << u"２４"_s << 13.0 << 20;
        QTest::newRow("8 two-digit") << 8 << 1 << u"券無し"_s << u"０１"_s << u"０８"_s << u"２３"_s << 13.0 << 20;
        QTest::newRow("9") << 9 << 0 << u"券無し"_s << u"２"_s << u"９"_s << u"２４"_s << 13.0 << 20;
        QTest::newRow("10") << 10 << 0 << QString() << u"１"_s << u"８"_s << u"２３"_s << 13.0 << 20;
        QTest::newRow("11") << 11 << 1 << QString() << u"０２"_s << u"０９"_s << u"２４"_s << 13.0 << 20;
        // Nothing selected in the list, and values past the list: label 1 is
        // restyled, no number is written.
        QTest::newRow("-1") << -1 << 0 << keep << keep << keep << keep << 17.0 << 18;
        // This row and 32767 are the ends of the 16-bit range, so the casts in styles() pass them
        // on unchanged. A style below zero keeps label 1's text, one past 11 blanks it.
        QTest::newRow("-32768") << -32768 << 1 << keep << keep << keep << keep << 17.0 << 18;
        QTest::newRow("12") << 12 << 0 << QString() << keep << keep << keep << 13.0 << 20;
        QTest::newRow("32767") << 32767 << 1 << QString() << keep << keep << keep << 13.0 << 20;
    }

    void styles()
    {
        QFETCH(int, style);
        QFETCH(int, twoDigit);
        const TicketLabelNumbering n = ticketLabelNumbering(std::int16_t(style), std::int16_t(twoDigit));
        QFETCH(QString, label1);
        QCOMPARE(labelOneCaption(n), label1);
        QFETCH(QString, label2);
        QFETCH(QString, label9);
        QFETCH(QString, label24);
        QCOMPARE(shown(n.captions[2]), label2);
        QCOMPARE(shown(n.captions[9]), label9);
        QCOMPARE(shown(n.captions[24]), label24);
        QFETCH(double, size);
        QFETCH(int, top);
        // Face, size and position of label 1 are compared in every row, so they must be filled in
        // even when no caption is written.
        QCOMPARE(n.labelOne.face, u"ＭＳ Ｐゴシック"_s);
        QCOMPARE(n.labelOne.pointSize, size);
        QCOMPARE(n.labelOne.top, top);
        QVERIFY(!n.captions[0]); // label 0 is never written
    }

    // Every number label of a style, not only the sampled ones: consecutive
    // from the first numbered label, none skipped.
    void numbersRunWithoutGaps_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("firstLabel");
        QTest::addColumn<int>("firstNumber");
        for (int style = 0; style <= 11; ++style) {
            const int firstLabel = style < 2 ? 1 : 2;
            // Same start rule as in the table above, written as a formula: style 0 gives 1, style
            // 1 gives 0, then even styles 1 and odd styles 2.
            const int firstNumber = style == 0 ? 1 : style == 1 ? 0 : style % 2 == 0 ? 1 : 2;
            QTest::addRow("%d", style) << style << firstLabel << firstNumber;
        }
    }

    void numbersRunWithoutGaps()
    {
        QFETCH(int, style);
        QFETCH(int, firstLabel);
        QFETCH(int, firstNumber);
        const TicketLabelNumbering n = ticketLabelNumbering(std::int16_t(style), 0);
        for (int label = 1; label <= 24; ++label) {
            if (label < firstLabel) {
                // In styles 2 to 11 the slot for label 1 must stay empty, since its text travels
                // in labelOne.caption.
                QVERIFY(!n.captions[size_t(label)]);
                continue;
            }
            // Label 9 of style 3, for instance, must show 2 + 9 - 2 = 9, and of style 4 it must
            // show 1 + 9 - 2 = 8.
            QCOMPARE(*n.captions[size_t(label)], fullWidthTicketNumber(firstNumber + label - firstLabel, false));
        }
    }

    void captionsAreByteExact()
    {
        // An ASCII blank inside "な し" and "無 券"; digits U+FF10 to U+FF19.
        QCOMPARE(ticketLabelNumbering(2, 0).labelOne.caption->toUtf8(), QByteArray("\xe3\x81\xaa\x20\xe3\x81\x97"));
        QCOMPARE(ticketLabelNumbering(4, 0).labelOne.caption->toUtf8(), QByteArray("\xe7\x84\xa1\x20\xe5\x88\xb8"));
        // Padding only fills up to two places: 7 becomes 07, 12 stays as it is, and without
        // padding 109 keeps all three digits.
        QCOMPARE(fullWidthTicketNumber(7, true), QString(QChar(0xFF10)) + QChar(0xFF17));
        QCOMPARE(fullWidthTicketNumber(12, true), QString(QChar(0xFF11)) + QChar(0xFF12));
        QCOMPARE(fullWidthTicketNumber(109, false), QString(QChar(0xFF11)) + QChar(0xFF10) + QChar(0xFF19));
    }

    void errorText()
    {
        QCOMPARE(ticketLabelErrorText(91, u"オブジェクトがありません。"_s),
                 u"エラーです！\r\n\r\nコード：91\r\n\r\n内容：オブジェクトがありません。\r\n\r\nモジュール：IniIO-SeirikenNumSet( )"_s);
        QCOMPARE(kTicketLabelErrorTitle, u"エラー！"_s);
    }
};

// Runs with a QCoreApplication only, so the numbering code must stay free of widgets and fonts;
// the face and size are therefore compared as plain values.
QTEST_GUILESS_MAIN(TestTicketNumbering)
#include "tst_ticketnumbering.moc"
