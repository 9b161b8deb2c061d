// The stop-name layout cuts the name once into Shift-JIS bytes. It must give
// what cutting it character by character gives: a double-byte character is a
// piece of its own, single-byte characters pair up, and the odd one of a run
// stands alone. For a name that needs no lone character before a double-byte
// one, that is exactly what the byte-wise text functions give, piece by piece.
#include "platform/ChimeiLayout.h"
#include "platform/ShiftJis.h"
#include "platform/TextB.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

struct Expected {
    int byteCount = 0, cells = 0, first = 0, step = 0, canvasHeight = 0;
    bool scrolls = false;
    bool splitsNothing = true; // every double-byte character starts at an even byte
    QStringList pieces;        // the filled pieces
    QList<int> centred;        // the pieces drawn centred
    QList<int> tops;           // of the filled pieces
};

// The cut, character by character.
Expected layoutByCharacters(const QString &name, std::int16_t mode)
{
    QList<QByteArray> chars;
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype len = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate() ? 2 : 1;
        chars.append(sjis::encode(name.mid(i, len)));
        i += len;
    }
    Expected e;
    QByteArray run; // single-byte characters not yet in a piece
    auto endRun = [&e, &run](bool beforeDoubleByte) {
        for (qsizetype i = 0; i + 1 < run.size(); i += 2) e.pieces.append(sjis::decode(run.mid(i, 2)));
        if (run.size() % 2) {
            if (beforeDoubleByte) e.centred.append(int(e.pieces.size()));
            e.pieces.append(sjis::decode(run.right(1)));
        }
        run.clear();
    };
    for (const QByteArray &c : chars) {
        if (c.size() == 2) {
            if (e.byteCount % 2) e.splitsNothing = false;
            endRun(true);
            e.pieces.append(sjis::decode(c));
        } else {
            run += c;
        }
        e.byteCount += int(c.size());
    }
    const bool extraPiece = run.size() % 2 == 1;
    endRun(false);
    e.cells = int(e.pieces.size()) - (extraPiece ? 1 : 0);
    chimeiFirstStep(e.cells, mode, e.first, e.step);
    e.scrolls = e.cells > kChimeiMaxStaticCells;
    e.canvasHeight = e.scrolls ? kChimeiCellPitch * e.cells : kChimeiColumnHeight;
    for (int k = 0; k < e.pieces.size(); ++k) e.tops.append(e.first + e.step * k);
    return e;
}

// The layout as the byte-wise functions define it: one measurement, then
// MidB_ASCII(name, 2k - 1, 2) for k = 1 to the byte count.
QStringList piecesByFunctions(const QString &name)
{
    QStringList pieces;
    for (int k = 1; k <= LenB_ASCII(name); ++k) pieces.append(MidB_ASCII(name, 2 * k - 1, 2));
    return pieces;
}

// Characters of every byte form: ASCII, half-width katakana, double-byte
// kana and kanji, NEC and IBM extensions, characters code page 932 lacks
// (written as '?'), a pair of surrogates and a lone one.
const QStringList kPalette{
    QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("ｱ"), QStringLiteral("ﾟ"), QStringLiteral("東"),
    QStringLiteral("ー"), QStringLiteral("～"), QStringLiteral("①"), QStringLiteral("髙"), QStringLiteral("é"),
    QStringLiteral("😀"), QString(QChar(0xD800)), QString(QChar(0xFFFD)), QStringLiteral("\u00A5")};

} // namespace

class TestChimeiLayout : public QObject {
    Q_OBJECT
private slots:
    void cutAsDefined_data();
    void cutAsDefined();
    void mixedWidthNames_data();
    void mixedWidthNames();
};

void TestChimeiLayout::cutAsDefined_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::newRow("empty") << QString() << 2;
    QTest::newRow("one half-width") << QStringLiteral("A") << 2;
    QTest::newRow("pair before double-byte") << QStringLiteral("AB東") << 0;
    QTest::newRow("lone before double-byte") << QStringLiteral("ABC東") << 0;
    QTest::newRow("unencodable") << QStringLiteral("é😀東") << 2;
    QTest::newRow("lone surrogate") << QStringLiteral("東") + QChar(0xD800) + QStringLiteral("京") << 2;
    for (int n : {1, 2, 5, 6, 7, 8, 40, 300}) {
        QRandomGenerator rng{quint32(n)};
        for (int round = 0; round < 4; ++round) {
            QString name;
            for (int i = 0; i < n; ++i) name += kPalette[int(rng.bounded(quint32(kPalette.size())))];
            QTest::addRow("random %d chars #%d", n, round) << name << int(round % 2 ? 2 : 1);
        }
    }
    QTest::newRow("2000 bytes, even runs") << QStringLiteral("ｱｲ東").repeated(500) << 2;
    QTest::newRow("2000 bytes, odd runs") << QStringLiteral("A") + QStringLiteral("東ｱ").repeated(666) << 2;
}

void TestChimeiLayout::cutAsDefined()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    const ChimeiLayout got = layoutChimei(name, std::int16_t(mode));
    const Expected want = layoutByCharacters(name, std::int16_t(mode));
    QCOMPARE(got.byteCount, LenB_ASCII(name));
    QCOMPARE(got.byteCount, want.byteCount);
    QCOMPARE(got.cells, want.cells);
    QCOMPARE(got.first, want.first);
    QCOMPARE(got.step, want.step);
    QCOMPARE(got.canvasHeight, want.canvasHeight);
    QCOMPARE(got.scrolls, want.scrolls);
    QCOMPARE(got.pieces.size(), qsizetype(want.byteCount));
    QCOMPARE(got.tops.size(), qsizetype(want.byteCount));
    QCOMPARE(got.pieces.filled(), want.pieces.size());
    QStringList pieces, all;
    QList<int> tops, centred;
    for (int k = 0; k < got.byteCount; ++k) {
        all.append(got.pieces[k]);
        if (k >= got.pieces.filled()) {
            QVERIFY(got.pieces[k].isEmpty());
            continue;
        }
        pieces.append(got.pieces[k]);
        tops.append(got.tops[k]);
        if (got.pieces.centred(k)) centred.append(k);
    }
    QCOMPARE(tops, want.tops);
    QCOMPARE(pieces, want.pieces);
    QCOMPARE(centred, want.centred);
    QCOMPARE(got.pieces[-1], QString());
    QCOMPARE(got.pieces[got.byteCount], QString());
    // A name that splits nothing is laid out as it always was.
    if (want.splitsNothing) {
        QVERIFY(centred.isEmpty());
        QCOMPARE(got.cells, got.byteCount / 2);
        QCOMPARE(all, piecesByFunctions(name));
    }
}

// Names with half-width characters among full-width ones, as bus companies
// write them, and the cells they take.
void TestChimeiLayout::mixedWidthNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QList<int>>("centred");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QList<int>>("tops");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("寿町3丁目") << u"寿町3丁目"_s << QStringList{u"寿"_s, u"町"_s, u"3"_s, u"丁"_s, u"目"_s} << QList<int>{2} << 5
                             << QList<int>{4, 42, 80, 118, 156} << false;
    QTest::newRow("1（塩ノ谷山）") << u"1（塩ノ谷山）"_s
                                << QStringList{u"1"_s, u"（"_s, u"塩"_s, u"ノ"_s, u"谷"_s, u"山"_s, u"）"_s} << QList<int>{0}
                                << 7 << QList<int>{0, 32, 64, 96, 128, 160, 192} << true;
    QTest::newRow("都賀川集落1（塩ノ谷山）") << u"都賀川集落1（塩ノ谷山）"_s
                                          << QStringList{u"都"_s, u"賀"_s, u"川"_s, u"集"_s, u"落"_s, u"1"_s, u"（"_s,
                                                         u"塩"_s, u"ノ"_s, u"谷"_s, u"山"_s, u"）"_s}
                                          << QList<int>{5} << 12
                                          << QList<int>{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352} << true;
    // Two half-width characters share a cell; an odd one at the end is the
    // extra piece after the last cell, as before.
    QTest::newRow("AB") << u"AB"_s << QStringList{u"AB"_s} << QList<int>{} << 1 << QList<int>{80} << false;
    QTest::newRow("A") << u"A"_s << QStringList{u"A"_s} << QList<int>{} << 0 << QList<int>{0} << false;
    QTest::newRow("ｱｲｳ") << u"ｱｲｳ"_s << QStringList{u"ｱｲ"_s, u"ｳ"_s} << QList<int>{} << 1 << QList<int>{80, 80} << false;
    QTest::newRow("3丁目3") << u"3丁目3"_s << QStringList{u"3"_s, u"丁"_s, u"目"_s, u"3"_s} << QList<int>{0} << 3
                          << QList<int>{16, 80, 144, 208} << false;
    QTest::newRow("ABC東") << u"ABC東"_s << QStringList{u"AB"_s, u"C"_s, u"東"_s} << QList<int>{1} << 3
                          << QList<int>{16, 80, 144} << false;
    QTest::newRow("12系統") << u"12系統"_s << QStringList{u"12"_s, u"系"_s, u"統"_s} << QList<int>{} << 3
                           << QList<int>{16, 80, 144} << false;
}

void TestChimeiLayout::mixedWidthNames()
{
    QFETCH(QString, name);
    QFETCH(QStringList, pieces);
    QFETCH(QList<int>, centred);
    QFETCH(int, cells);
    QFETCH(QList<int>, tops);
    QFETCH(bool, scrolls);
    const ChimeiLayout l = layoutChimei(name, 2);
    QStringList gotPieces;
    QList<int> gotCentred, gotTops;
    for (int k = 0; k < l.pieces.filled(); ++k) {
        gotPieces.append(l.pieces[k]);
        gotTops.append(l.tops[k]);
        if (l.pieces.centred(k)) gotCentred.append(k);
    }
    QCOMPARE(gotPieces, pieces);
    QCOMPARE(gotCentred, centred);
    QCOMPARE(l.cells, cells);
    QCOMPARE(gotTops, tops);
    QCOMPARE(l.scrolls, scrolls);
    QCOMPARE(l.canvasHeight, scrolls ? 32 * cells : 192);
}

QTEST_GUILESS_MAIN(TestChimeiLayout)
#include "tst_chimei_layout.moc"
