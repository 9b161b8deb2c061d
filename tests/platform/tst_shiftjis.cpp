// Code page 932 conversion and the byte-wise text functions built on it.
#include "platform/ShiftJis.h"
#include "platform/TextB.h"

#include <QTest>

// Checks the conversion between QString and code page 932 in both directions, first with text that
// survives the round trip, then with bytes and characters that have no counterpart. On this rest
// LenB_ASCII and MidB_ASCII, which count and cut text by its encoded bytes, so a full-width
// character counts 2 and a half-width one 1. Bad input is expected to give a replacement, not a
// failure.
class TstShiftJis : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void invalidBytes_data();
    void invalidBytes();
    void unmappable_data();
    void unmappable();
    void lenB_data();
    void lenB();
    void midB_data();
    void midB();
};

// Characters where Microsoft's table differs from plain Shift-JIS, plus the
// single-byte ranges a stop name uses.
void TstShiftJis::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("wave dash U+FF5E") << QStringLiteral("\uFF5E") << QByteArray("\x81\x60");
    QTest::newRow("minus U+FF0D") << QStringLiteral("\uFF0D") << QByteArray("\x81\x7C");
    QTest::newRow("circled one") << QStringLiteral("①") << QByteArray("\x87\x40");
    QTest::newRow("half-width katakana") << QStringLiteral("ｶﾞｰﾙ") << QByteArray("\xB6\xDE\xB0\xD9");
    QTest::newRow("ascii") << QStringLiteral("No.12") << QByteArray("No.12");
    QTest::newRow("kanji and kana") << QStringLiteral("駅前ひばり") << QByteArray("\x89\x77\x91\x4F\x82\xD0\x82\xCE\x82\xE8");
    QTest::newRow("mixed") << QStringLiteral("A～ｱ①") << QByteArray("A\x81\x60\xB1\x87\x40");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TstShiftJis::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(sjis::encode(text), bytes);
    QCOMPARE(sjis::decode(bytes), text);
    QVERIFY(sjis::isValid(bytes));
}

void TstShiftJis::invalidBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString bad(QChar(0xFFFD));
    QTest::newRow("lone lead byte at end") << QByteArray("A\x82") << QString(u'A' + bad);
    // 0x20 cannot follow a lead byte. Only the lead byte is replaced, and the space is read again
    // as itself, so one damaged byte does not swallow its neighbour.
    QTest::newRow("bad trail byte") << QByteArray("\x82\x20Z") << QString(bad + u' ' + u'Z');
    QTest::newRow("0x80") << QByteArray("\x80") << bad;
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one.
    QTest::newRow("0xFF between") << QByteArray("a\xFF" "b") << QString(u'a' + bad + u'b');
    QTest::newRow("two bad") << QByteArray("\xFD\xFE") << QString(bad + bad);
    // The length of 3 keeps the bytes from ending at the NUL, which is a valid character here.
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + u'b');
}

// A damaged name decodes to something, byte by byte, and never stops a load.
void TstShiftJis::invalidBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(sjis::decode(bytes), text);
    // Validity follows from the expected text: bytes are valid just when no U+FFFD had to be put
    // in.
    QCOMPARE(sjis::isValid(bytes), !text.contains(QChar(0xFFFD)));
}

void TstShiftJis::unmappable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // Two UTF-16 units but one character, so it gives one "?" and not two.
    QTest::newRow("emoji (surrogate pair)") << QStringLiteral("A😀B") << QByteArray("A?B");
    QTest::newRow("hangul") << QStringLiteral("한") << QByteArray("?");
    QTest::newRow("replacement char") << QString(QChar(0xFFFD)) << QByteArray("?");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u'x' << QByteArray("?x");
}

void TstShiftJis::unmappable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(sjis::encode(text), bytes);
}

void TstShiftJis::lenB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("len");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ascii") << QStringLiteral("abc") << 3;
    QTest::newRow("full-width") << QStringLiteral("市役所前") << 8;
    QTest::newRow("half-width kana") << QStringLiteral("ｼﾔｸｼｮ") << 5;
    // 2 for 第, 2 for ①, 1 for ｱ, 1 for the digit and 2 for ～ make 8.
    QTest::newRow("mixed") << QStringLiteral("第①ｱ1～") << 8;
    QTest::newRow("unmappable counts as '?'") << QStringLiteral("😀") << 1;
}

void TstShiftJis::lenB()
{
    QFETCH(QString, text);
    QFETCH(int, len);
    QCOMPARE(LenB_ASCII(text), len);
}

void TstShiftJis::midB_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("piece");
    const QString bad(QChar(0xFFFD));
    // Positions count bytes from 1: 駅 takes 1 and 2, 前 takes 3 and 4, ｱ is 5 and the digit is 6.
    const QString name = QStringLiteral("駅前ｱ1");  // bytes: 駅駅 前前 ｱ 1
    QTest::newRow("first char") << name << 1 << 2 << QStringLiteral("駅");
    QTest::newRow("second char") << name << 3 << 2 << QStringLiteral("前");
    QTest::newRow("whole") << name << 1 << 6 << name;
    QTest::newRow("length past end") << name << 5 << 100 << QStringLiteral("ｱ1");
    QTest::newRow("last byte") << name << 6 << 1 << QStringLiteral("1");
    // The text has six bytes, so 7 is the first start beyond it and gives an empty piece.
    QTest::newRow("start past end") << name << 7 << 2 << QString();
    QTest::newRow("zero length") << name << 1 << 0 << QString();
    // There is no byte 0; the result is empty and not a cut moved to start at 1.
    QTest::newRow("start 0") << name << 0 << 2 << QString();
    QTest::newRow("odd cut: lead byte only") << name << 1 << 1 << bad;
    // A lone trail byte reads as the single-byte character it also is
    // (駅 = 89 77, 前 = 91 4F), as a byte-wise cut does on Windows.
    QTest::newRow("odd cut: trail then lead") << name << 2 << 2 << QString(u'w' + bad);
    // Byte 4 is 4F, the second half of 前 and also the letter O; byte 5 is the whole ｱ.
    QTest::newRow("odd cut: trail then half-width") << name << 4 << 2 << QStringLiteral("Oｱ");
    QTest::newRow("empty text") << QString() << 1 << 2 << QString();
}

void TstShiftJis::midB()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, piece);
    QCOMPARE(MidB_ASCII(text, start, length), piece);
}

QTEST_GUILESS_MAIN(TstShiftJis)
#include "tst_shiftjis.moc"
