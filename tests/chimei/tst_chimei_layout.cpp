// The stop-name layout cuts the name once into Shift-JIS bytes; it must give
// exactly what cutting it with the byte-wise text functions gives, piece by
// piece, for every kind of name.
#include "controls/ChimeiLayout.h"
#include "platform/TextB.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// The layout as the byte-wise functions define it: one measurement, then
// MidB_ASCII(name, 2k - 1, 2) for k = 1 to the byte count.
struct ByFunctions {
    int byteCount, cells, first, step, canvasHeight;
    bool scrolls;
    QStringList pieces;
    QList<int> tops;
};

ByFunctions layoutByFunctions(const QString &name, std::int16_t mode)
{
    ByFunctions l{};
    l.byteCount = LenB_ASCII(name);
    l.cells = l.byteCount / 2;
    chimeiFirstStep(l.cells, mode, l.first, l.step);
    l.scrolls = l.cells > kChimeiMaxStaticCells;
    l.canvasHeight = l.scrolls ? kChimeiCellPitch * l.cells : kChimeiColumnHeight;
    for (int k = 1; k <= l.byteCount; ++k) {
        l.pieces.append(MidB_ASCII(name, 2 * k - 1, 2));
        l.tops.append(l.first + l.step * (k - 1));
    }
    return l;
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
    void sameAsByteFunctions_data();
    void sameAsByteFunctions();
};

void TestChimeiLayout::sameAsByteFunctions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::newRow("empty") << QString() << 2;
    QTest::newRow("one half-width") << QStringLiteral("A") << 2;
    QTest::newRow("lead split at the end") << QStringLiteral("AB東") << 0;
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
    QTest::newRow("2000 bytes, split") << QStringLiteral("A") + QStringLiteral("東ｱ").repeated(666) << 2;
}

void TestChimeiLayout::sameAsByteFunctions()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    const ChimeiLayout got = layoutChimei(name, std::int16_t(mode));
    const ByFunctions want = layoutByFunctions(name, std::int16_t(mode));
    QCOMPARE(got.byteCount, want.byteCount);
    QCOMPARE(got.cells, want.cells);
    QCOMPARE(got.first, want.first);
    QCOMPARE(got.step, want.step);
    QCOMPARE(got.canvasHeight, want.canvasHeight);
    QCOMPARE(got.scrolls, want.scrolls);
    QCOMPARE(got.pieces.size(), qsizetype(want.byteCount));
    QCOMPARE(got.tops.size(), qsizetype(want.byteCount));
    QStringList pieces;
    QList<int> tops;
    for (int k = 0; k < got.byteCount; ++k) {
        pieces.append(got.pieces[k]);
        tops.append(got.tops[k]);
    }
    QCOMPARE(tops, want.tops);
    QCOMPARE(pieces, want.pieces);
    QCOMPARE(got.pieces[-1], QString());
    QCOMPARE(got.pieces[got.byteCount], QString());
}

QTEST_GUILESS_MAIN(TestChimeiLayout)
#include "tst_chimei_layout.moc"
