// The stop-name control: properties, layout of names and the scroll timeline
// on a fake clock.
#include "controls/ChimeiCtl_B.h"
#include "platform/ChimeiLayout.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the stop-name control through its setters and SetChimei, and checks its saved property
// set, the cells of its layout, the pixels it draws and its scroll position. Layout is first
// checked as plain numbers from layoutChimei; the drawing tests then hold the canvas against those
// same numbers. The scroll tests run on a clock that moves only when a test moves it, so each
// expected position is worked out from the elapsed milliseconds and the speed. They share this
// seven-cell name because six cells still fit the 192-row canvas and stand still, while seven
// scroll.
const QString kSeven = QStringLiteral("東京都庁前駅西");      // 7 cells, canvas 224
// Expected positions are written relative to this. With canvasTop at kVh the canvas starts just
// below the last visible row, 184, so nothing shows; kVh - 30 means the name has risen 30 pixels.
constexpr int kVh = 185;                                       // viewport after Appearance 0

// Rows of img that hold a pixel other than the background.
QList<int> inkedRows(const QImage &img, QRgb back)
{
    // Each row is listed once, because the break ends its scan at the first inked pixel, and rows
    // come in ascending order, so first() is the topmost ink.
    QList<int> rows;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != back) { rows.append(y); break; }
    return rows;
}

// A control set up for the scroll and drawing tests, with the time it believes in. The clock
// lambda captures this, so a test changes now in place and the control sees it at its next
// reading.
struct Board {
    // Declared before ctl, so it is initialised before the control exists and outlives it; the
    // control's clock reads this field.
    qint64 now = 0;
    ChimeiCtl_B ctl;
    Board()
    {
        ctl.setClock([this] { return now; });
        // Both setters mark their keys as changed, so a test that looks at changedKeys on a Board
        // has to clear them first, as zeroSpeedBecomesOne does.
        ctl.setForeColor(0x80C0FF);
        ctl.setAppearance(0);
    }
    // Colours are packed with red in the low byte and blue in the high one: 0x400000 becomes
    // qRgb(0, 0, 0x40). The value is read at each call, so it follows a later setBackColor.
    QRgb back() const { return QColor::fromRgb(ctl.BackColor() & 0xFF, (ctl.BackColor() >> 8) & 0xFF, ctl.BackColor() >> 16).rgb(); }
    // Moves the clock as well as the control. A SetChimei that follows takes its start from the
    // clock, so both have to agree on the time.
    void at(qint64 ms) { now = ms; ctl.advanceTo(ms); }
    // Looks at the visible part only: during the start wait the canvas already holds the name, yet
    // the viewport is blank because the canvas stands below it.
    bool viewportBlank() const { return inkedRows(ctl.viewportImage(), back()).isEmpty(); }
};

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. The class has no fields, so
// no test depends on what another one left behind.
class TestChimeiControl : public QObject {
    Q_OBJECT
private slots:
    void defaultsAndSavedSet();
    void writesMarkChanged_data();
    void writesMarkChanged();
    void appearanceSizesAndErases();
    void layoutTable_data();
    void layoutTable();
    void drawnCellsFollowLayout_data();
    void drawnCellsFollowLayout();
    void mixedWidthPictures_data();
    void mixedWidthPictures();
    void emptyNameBlanks();
    void scrollTimeline();
    void newNameStopsScroll_data();
    void newNameStopsScroll();
    void backColorErasesWhileScrolling();
    void zeroSpeedBecomesOne();
    void slidersActOnRunningScroll();
    void frameTimerDrivesScroll();
    void tallCanvasDrawnInWindows();
};

// Compares three starting points: a constructed control, one restored from a saved map, and one
// set by InitProperties. They don't agree with each other, so each has its own expected values.
void TestChimeiControl::defaultsAndSavedSet()
{
    ChimeiCtl_B ctl;
    QCOMPARE(ctl.BackColor(), 0x808080u);
    QCOMPARE(ctl.ForeColor(), 0x00BEFFu);
    QCOMPARE(ctl.Speed(), std::int16_t(5));
    QCOMPARE(ctl.ScrollStartWait(), 1500);
    QCOMPARE(ctl.Mode(), std::int16_t(2));
    QCOMPARE(ctl.Appearance(), std::int16_t(1));
    QCOMPARE(ctl.FontMode(), std::int16_t(0));
    QCOMPARE(ctl.FontBold(), false);
    QCOMPARE(ctl.viewportSize(), QSize(36, 192));
    QCOMPARE(ctl.displayState(), ChimeiCtl_B::DisplayState::Blank);
    // Values equal to the defaults are left out of the saved map, so an untouched control saves
    // nothing.
    QVERIFY(ctl.WriteProperties().isEmpty());
    QVERIFY(!ctl.frameTimerActive());

    // The board's instance: only its two non-default values are saved, and
    // restoring marks nothing and keeps the designed viewport.
    const QVariantMap board{{QStringLiteral("ForeColor"), 0x80C0FFu}, {QStringLiteral("Appearance"), 0}};
    ctl.ReadProperties(board);
    QCOMPARE(ctl.ForeColor(), 0x80C0FFu);
    QCOMPARE(ctl.Appearance(), std::int16_t(0));
    // Writing Appearance 0 through its setter gives 35 x 185 instead; only the setter resizes, not
    // the restore.
    QCOMPARE(ctl.viewportSize(), QSize(36, 192));
    QVERIFY(ctl.changedKeys().isEmpty());
    QCOMPARE(ctl.WriteProperties(), board);

    // The background becomes 0x404040, not the 0x808080 of a constructed control, and Appearance
    // returns from the restored 0 to 1.
    ctl.InitProperties();
    QCOMPARE(ctl.BackColor(), 0x404040u);
    QCOMPARE(ctl.ForeColor(), 0x80C0FFu);
    QCOMPARE(ctl.Appearance(), std::int16_t(1));
}

void TestChimeiControl::writesMarkChanged_data()
{
    QTest::addColumn<QString>("key");
    // A key added here needs its own branch in writesMarkChanged. Without one it falls into the
    // last else, which writes FontBold, and the comparison of changed keys fails.
    for (const char *k : {"BackColor", "ForeColor", "Speed", "ScrollStartWait", "Mode", "Appearance", "FontMode", "FontBold"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

void TestChimeiControl::writesMarkChanged()
{
    QFETCH(QString, key);
    ChimeiCtl_B ctl;
    // Attached before the write, so the count below covers exactly the signals that one write
    // sends.
    QSignalSpy spy(&ctl, &ChimeiCtl_B::propertyChanged);
    // Writing the value it already has still marks the key.
    if (key == u"BackColor"_s) ctl.setBackColor(ctl.BackColor());
    else if (key == u"ForeColor"_s) ctl.setForeColor(ctl.ForeColor());
    else if (key == u"Speed"_s) ctl.setSpeed(ctl.Speed());
    else if (key == u"ScrollStartWait"_s) ctl.setScrollStartWait(ctl.ScrollStartWait());
    else if (key == u"Mode"_s) ctl.setMode(ctl.Mode());
    else if (key == u"Appearance"_s) ctl.setAppearance(ctl.Appearance());
    else if (key == u"FontMode"_s) ctl.setFontMode(ctl.FontMode());
    else ctl.setFontBold(ctl.FontBold());
    QCOMPARE(ctl.changedKeys(), QSet<QString>{key});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), key);
    // Being marked as changed does not put a key into the saved map; that depends on the value
    // alone, and here it is still the default.
    QVERIFY(ctl.WriteProperties().isEmpty());
    ctl.clearChangedKeys();
    QVERIFY(ctl.changedKeys().isEmpty());
}

void TestChimeiControl::appearanceSizesAndErases()
{
    ChimeiCtl_B ctl;
    ctl.SetChimei(QStringLiteral("東京"));
    // The name has to be on the canvas first, or the check for an erased canvas below would also
    // hold for one never drawn on. The grey is the default background, 0x808080.
    QVERIFY(!inkedRows(ctl.canvasImage(), qRgb(128, 128, 128)).isEmpty());
    ctl.setAppearance(0);
    QCOMPARE(ctl.viewportSize(), QSize(35, 185));
    QVERIFY(inkedRows(ctl.canvasImage(), qRgb(128, 128, 128)).isEmpty());
    ctl.setAppearance(3);
    QCOMPARE(ctl.viewportSize(), QSize(37, 195));
}

// A cell is 32 rows high. Two to six full-width characters are centred in the 192-row canvas: five
// cells stand 38 apart from 4 to 156 and end at 188, leaving four rows above and below. From seven
// cells on they adjoin, the canvas grows to 32 rows a cell (7 x 32 = 224) and the name scrolls.
void TestChimeiControl::layoutTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("tops");   // tops of the non-empty pieces
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one") << QStringLiteral("東") << 2 << QList<int>{80} << QStringList{u"東"_s} << 192 << false;
    QTest::newRow("two close") << QStringLiteral("東京") << 2 << QList<int>{48, 112} << QStringList{u"東"_s, u"京"_s} << 192 << false;
    // Mode matters for two characters: both settings are centred, but mode 0 leaves 64 rows
    // between the cells where mode 2 leaves 32.
    QTest::newRow("two far") << QStringLiteral("東京") << 0 << QList<int>{32, 128} << QStringList{u"東"_s, u"京"_s} << 192 << false;
    QTest::newRow("three") << QStringLiteral("東京都") << 2 << QList<int>{16, 80, 144} << QStringList{u"東"_s, u"京"_s, u"都"_s} << 192 << false;
    QTest::newRow("four") << QStringLiteral("東京都庁") << 2 << QList<int>{8, 56, 104, 152} << QStringList{u"東"_s, u"京"_s, u"都"_s, u"庁"_s} << 192 << false;
    QTest::newRow("five") << QStringLiteral("系統選別中") << 2 << QList<int>{4, 42, 80, 118, 156}
                          << QStringList{u"系"_s, u"統"_s, u"選"_s, u"別"_s, u"中"_s} << 192 << false;
    QTest::newRow("six") << QStringLiteral("東京都庁前駅") << 2 << QList<int>{0, 32, 64, 96, 128, 160}
                         << QStringList{u"東"_s, u"京"_s, u"都"_s, u"庁"_s, u"前"_s, u"駅"_s} << 192 << false;
    QTest::newRow("seven") << kSeven << 2 << QList<int>{0, 32, 64, 96, 128, 160, 192}
                           << QStringList{u"東"_s, u"京"_s, u"都"_s, u"庁"_s, u"前"_s, u"駅"_s, u"西"_s} << 224 << true;
    // A half-width character is one byte and a cell takes two, so AB is one cell and sits where a
    // single full-width character would.
    QTest::newRow("two half-width share a cell") << QStringLiteral("AB") << 2 << QList<int>{80} << QStringList{u"AB"_s} << 192 << false;
    QTest::newRow("lone half-width at 0") << QStringLiteral("A") << 2 << QList<int>{0} << QStringList{u"A"_s} << 192 << false;
    // Three bytes hold one whole two-byte cell, so the name is spaced like a single character, at
    // 80, and the odd byte gets that same top.
    QTest::newRow("odd byte overlaps cell 1") << QStringLiteral("東A") << 2 << QList<int>{80, 80} << QStringList{u"東"_s, u"A"_s} << 192 << false;
    // The odd byte continues the spacing of the two whole cells: 48, 112, 176. Only its upper 16
    // rows fit above the canvas end at 192; with three whole cells the next top is 208 and nothing
    // of it shows.
    QTest::newRow("odd byte half shows at 176") << QStringLiteral("東京A") << 2 << QList<int>{48, 112, 176}
                                                << QStringList{u"東"_s, u"京"_s, u"A"_s} << 192 << false;
    QTest::newRow("odd byte off the canvas") << QStringLiteral("東京都A") << 2 << QList<int>{16, 80, 144, 208}
                                             << QStringList{u"東"_s, u"京"_s, u"都"_s, u"A"_s} << 192 << false;
    // The same three bytes as 東A in the other order, but here the half-width character has a cell
    // of its own and the spacing is that of two cells.
    QTest::newRow("lone half-width before double-byte") << QStringLiteral("A東") << 2 << QList<int>{48, 112}
                                                        << QStringList{u"A"_s, u"東"_s} << 192 << false;
    QTest::newRow("half-width katakana") << QStringLiteral("ｱｲｳｴ") << 2 << QList<int>{48, 112} << QStringList{u"ｱｲ"_s, u"ｳｴ"_s} << 192 << false;

    // Names as long as a fare file allows: one cell per two bytes, all the way.
    auto longName = [](const QString &unit, int units, const QString &tail, int cellUnits) {
        // Cuts the name into adjoining cells of cellUnits characters each: 10000 times B by two
        // gives 5000 cells with tops from 0 to 159968.
        QList<int> tops;
        QStringList pieces;
        for (int k = 0; k < units / cellUnits; ++k) {
            tops.append(32 * k);
            pieces.append(unit.repeated(cellUnits));
        }
        if (!tail.isEmpty()) {
            // The tail goes right after the last whole cell. For 32767 cells that is row 1048544,
            // which is also the canvas height expected below, so the odd byte lies just off the
            // canvas.
            tops.append(32 * int(tops.size()));
            pieces.append(tail);
        }
        return std::pair{tops, pieces};
    };
    {
        const auto [tops, pieces] = longName(QStringLiteral("亜"), 32767, QStringLiteral("A"), 1);
        QTest::newRow("65535 bytes, odd byte last") << QStringLiteral("亜").repeated(32767) + u'A' << 2 << tops << pieces
                                                    << 32 * 32767 << true;
    }
    {
        const auto [tops, pieces] = longName(QStringLiteral("B"), 10000, QString(), 2);
        QTest::newRow("10000 half-width") << QStringLiteral("B").repeated(10000) << 0 << tops << pieces << 32 * 5000 << true;
    }
    {
        // A lone half-width character first takes a cell of its own; it does
        // not shift the cut of the characters after it.
        QList<int> tops;
        QStringList pieces{QStringLiteral("A")};
        // Runs through 1000 inclusive, giving 1001 tops: one for A and one for each 東. Halving the
        // 2001 bytes would give only 1000 cells, so the expected height of 32 * 1001 tells the two
        // countings apart.
        for (int k = 0; k <= 1000; ++k) tops.append(32 * k);
        for (int k = 0; k < 1000; ++k) pieces.append(QStringLiteral("東"));
        QTest::newRow("lone half-width, then 1000 full-width") << QStringLiteral("A") + QStringLiteral("東").repeated(1000) << 2
                                                              << tops << pieces << 32 * 1001 << true;
    }
}

void TestChimeiControl::layoutTable()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QList<int>, tops);
    QFETCH(QStringList, pieces);
    QFETCH(int, height);
    QFETCH(bool, scrolls);
    const ChimeiLayout l = layoutChimei(name, std::int16_t(mode));
    // There is a slot for every byte, more than full-width names fill: 東京 has four slots, two of
    // them filled. The loop below therefore skips empty ones.
    QCOMPARE(l.pieces.size(), l.byteCount);
    QList<int> gotTops;
    QStringList gotPieces;
    for (int k = 0; k < l.byteCount; ++k) {
        if (l.pieces[k].isEmpty()) continue;
        // Once the name runs out every further piece is empty.
        QCOMPARE(k, gotPieces.size());
        gotTops.append(l.tops[k]);
        gotPieces.append(l.pieces[k]);
    }
    QCOMPARE(gotTops, tops);
    QCOMPARE(gotPieces, pieces);
    QCOMPARE(l.canvasHeight, height);
    QCOMPARE(l.scrolls, scrolls);
}

void TestChimeiControl::drawnCellsFollowLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("bands");  // 32-pixel bands of the canvas that hold dots
    QTest::addColumn<int>("height");
    // The expected numbers are indexes of layout cells, counted from 0, as the test collects them
    // in hit.
    QTest::newRow("five") << QStringLiteral("系統選別中") << 2 << QList<int>{0, 1, 2, 3, 4} << 192;
    QTest::newRow("odd byte half shows") << QStringLiteral("東京A") << 2 << QList<int>{0, 1, 2} << 192;
    // The fourth piece, index 3, has its top at 208 on a 192-row canvas, so it must be absent
    // here, while index 2 of the row above still shows its upper half.
    QTest::newRow("odd byte lost") << QStringLiteral("東京都A") << 2 << QList<int>{0, 1, 2} << 192;
    QTest::newRow("seven") << kSeven << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6} << 224;
}

void TestChimeiControl::drawnCellsFollowLayout()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QList<int>, bands);
    QFETCH(int, height);
    Board b;
    b.ctl.setMode(std::int16_t(mode));
    b.ctl.SetChimei(name);
    const QImage &c = b.ctl.canvasImage();
    QCOMPARE(c.height(), height);
    const ChimeiLayout l = layoutChimei(name, std::int16_t(mode));
    // Every dot lies inside a cell of the layout, and every cell holds dots.
    QList<int> hit;
    const QList<int> rows = inkedRows(c, b.back());
    for (int y : rows) {
        // Finds the cell that covers this row. Rows arrive from top to bottom, so hit fills in the
        // order of the cells and can be compared directly with the ascending list.
        int cell = -1;
        for (int k = 0; k < l.byteCount; ++k)
            if (!l.pieces[k].isEmpty() && y >= l.tops[k] && y < l.tops[k] + 32) { cell = k; break; }
        QVERIFY2(cell >= 0, qPrintable(QStringLiteral("dot row %1 outside every cell").arg(y)));
        if (!hit.contains(cell)) hit.append(cell);
    }
    QCOMPARE(hit, bands);
    // Dots start at x = 2 on the even columns.
    for (int y : rows)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) != b.back()) QVERIFY(x >= 2 && x <= 32 && x % 2 == 0);
}

void TestChimeiControl::mixedWidthPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("lone");   // the piece that holds the lone half-width character
    // Pieces count from 0: 寿 and 町 are 0 and 1, which makes the half-width 3 piece 2.
    QTest::newRow("寿町3丁目") << u"寿町3丁目"_s << 2;
    QTest::newRow("1（塩ノ谷山）") << u"1（塩ノ谷山）"_s << 0;
}

// Every cell of a mixed-width name shows its character whole, as the
// character drawn alone; the lone half-width character is drawn centred, a
// quarter cell (eight pixels) right of where a half-width character stands.
void TestChimeiControl::mixedWidthPictures()
{
    QFETCH(QString, name);
    QFETCH(int, lone);
    Board b;
    b.ctl.SetChimei(name);
    const QImage &canvas = b.ctl.canvasImage();
    const ChimeiLayout l = layoutChimei(name, 2);
    QList<int> cellRows;
    for (int k = 0; k < l.pieces.filled(); ++k) {
        // A new control for each piece, so its canvas holds that one character and nothing of its
        // neighbours. It is drawn at row 0 and compared with the name's canvas at the piece's own
        // top.
        Board alone;
        alone.ctl.DrawDot16(k == lone ? 2 + 8 : 2, 0, l.pieces[k]);
        // Cut to the size of the cell copied from the name's canvas, since images of different
        // sizes never compare equal.
        const QImage want = alone.ctl.canvasImage().copy(0, 0, canvas.width(), 32);
        // A blank reference would match a blank cell, so the reference must show ink before the
        // comparison means anything.
        QVERIFY2(!inkedRows(want, alone.back()).isEmpty(), qPrintable(l.pieces[k]));
        QCOMPARE(canvas.copy(0, l.tops[k], canvas.width(), 32), want);
        for (int y = l.tops[k]; y < l.tops[k] + 32; ++y) cellRows.append(y);
    }
    for (int y : inkedRows(canvas, b.back())) QVERIFY2(cellRows.contains(y), qPrintable(QString::number(y)));

    // Centred: the ink of the lone character lies about the middle of the
    // dot area (columns 2 to 32).
    const QImage cell = canvas.copy(0, l.tops[lone], canvas.width(), 32);
    // Start values beyond both edges, so the first inked pixel sets left and right alike.
    int left = cell.width(), right = -1;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) != b.back()) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // 17 is the middle of columns 2 to 32. Two pixels of play allow for the glyph's own side
    // margins: ink from 12 to 20 has its middle at 16 and passes.
    QVERIFY2(qAbs((left + right) / 2 - 17) <= 2, qPrintable(u"%1 to %2"_s.arg(left).arg(right)));
}

void TestChimeiControl::emptyNameBlanks()
{
    Board b;
    b.ctl.SetChimei(QStringLiteral("系統選別中"));
    QCOMPARE(b.ctl.displayState(), ChimeiCtl_B::DisplayState::Static);
    QCOMPARE(b.ctl.canvasTop(), 0);
    QVERIFY(!b.viewportBlank());
    QVERIFY(!b.ctl.frameTimerActive());
    // The earlier name has put ink on the canvas and left the state Static, so the blank result
    // comes from this call.
    b.ctl.SetChimei(QString());
    QCOMPARE(b.ctl.displayState(), ChimeiCtl_B::DisplayState::Blank);
    QVERIFY(inkedRows(b.ctl.canvasImage(), b.back()).isEmpty());
    QCOMPARE(b.ctl.canvasTop(), 0);
}

void TestChimeiControl::scrollTimeline()
{
    Board b;
    // Starts away from zero, so times measured from the clock's origin instead of from SetChimei
    // would show. The default wait of 1500 ms ends at 2500.
    b.at(1000);
    b.ctl.SetChimei(kSeven);
    // Returns at once; the name waits below the viewport through the start wait.
    QCOMPARE(b.ctl.displayState(), ChimeiCtl_B::DisplayState::Scrolling);
    QVERIFY(b.ctl.frameTimerActive());
    QCOMPARE(b.ctl.canvasTop(), kVh);
    b.at(2499);
    QCOMPARE(b.ctl.canvasTop(), kVh);
    QVERIFY(b.viewportBlank());

    // 4000 passes a second at 5/200 pixel: 100 pixels a second, entering at the bottom.
    b.at(2500 + 300);
    QCOMPARE(b.ctl.canvasTop(), kVh - 30);
    const QList<int> rows = inkedRows(b.ctl.viewportImage(), b.back());
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.first() >= kVh - 30);

    // Fully past the top after 185 + 224 pixels; blank for one more viewport height.
    b.at(2500 + 4100);
    // 4100 ms make 410 pixels, one more than the 409 that take the last row of the name out at the
    // top.
    QVERIFY(b.viewportBlank());
    QCOMPARE(b.ctl.canvasTop(), kVh - 410);
    // 593 pixels, one short of the restart; the next step, at 594.1, is past it.
    b.at(2500 + 5930);
    QVERIFY(b.viewportBlank());
    QCOMPARE(b.ctl.scroll().phase(), ChimeiScroll::Phase::Moving);

    // Restart after 2 x 185 + 224 = 594 pixels: back below, pause again.
    b.at(2500 + 5941);
    QCOMPARE(b.ctl.scroll().phase(), ChimeiScroll::Phase::Pause);
    QCOMPARE(b.ctl.canvasTop(), kVh);
    // The moment of the restart is worked back from the end of the new pause. 594 pixels at 100 a
    // second take 5940 ms, and the half millisecond of play covers fractions in the control's own
    // timing.
    const double restart = b.ctl.scroll().pauseEnd() - 1500;
    QVERIFY(qAbs(restart - (2500 + 5940)) <= 0.5);
    // The cast drops any fraction of the restart time, so this moment is surely still inside the
    // pause. The same fraction is why the position further down may be one pixel off.
    b.at(qint64(restart) + 1499);
    QCOMPARE(b.ctl.canvasTop(), kVh);
    QVERIFY(b.viewportBlank());
    b.at(qint64(restart) + 1500 + 100);
    QCOMPARE(b.ctl.scroll().phase(), ChimeiScroll::Phase::Moving);
    QVERIFY(qAbs(b.ctl.canvasTop() - (kVh - 10)) <= 1);
    QVERIFY(b.ctl.frameTimerActive());
}

void TestChimeiControl::newNameStopsScroll_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("state");
    QTest::newRow("short") << QStringLiteral("東京") << int(ChimeiCtl_B::DisplayState::Static);
    QTest::newRow("empty") << QString() << int(ChimeiCtl_B::DisplayState::Blank);
    // Twelve full-width characters, hence the canvas height of 32 * 12 checked in the test.
    QTest::newRow("long") << QStringLiteral("新宿駅西口バスターミナル") << int(ChimeiCtl_B::DisplayState::Scrolling);
}

void TestChimeiControl::newNameStopsScroll()
{
    QFETCH(QString, name);
    QFETCH(int, state);
    Board b;
    b.ctl.SetChimei(kSeven);
    b.at(3000);
    // At 3000 the old name has moved for 1500 ms and its top is at 35, so the new name interrupts
    // a scroll in motion, not one still waiting.
    QVERIFY(b.ctl.canvasTop() < kVh);
    b.ctl.SetChimei(name);
    QCOMPARE(int(b.ctl.displayState()), state);
    if (state == int(ChimeiCtl_B::DisplayState::Scrolling)) {
        // A fresh scroll of its own, from its own start wait.
        QCOMPARE(b.ctl.canvasTop(), kVh);
        QCOMPARE(b.ctl.canvasImage().height(), 32 * 12);
        // The wait counts from the new SetChimei at 3000, so only the last 100 ms move the name,
        // by 10 pixels.
        b.at(3000 + 1500 + 100);
        QCOMPARE(b.ctl.canvasTop(), kVh - 10);
        return;
    }
    QCOMPARE(b.ctl.canvasTop(), 0);
    QVERIFY(!b.ctl.frameTimerActive());
    QVERIFY(!b.ctl.scroll().running());
    // Long enough for the old scroll to have gone round; a name that stands still must not be
    // moved by anything left of it.
    b.at(20000);
    QCOMPARE(b.ctl.canvasTop(), 0);
}

void TestChimeiControl::backColorErasesWhileScrolling()
{
    Board b;
    b.ctl.SetChimei(kSeven);
    b.at(2000);
    const int top = b.ctl.canvasTop();
    // Writing the background wipes the name off the canvas but does not stop the scroll: the blank
    // canvas moves on by 20 pixels in the next 200 ms.
    b.ctl.setBackColor(0x400000);
    QVERIFY(inkedRows(b.ctl.canvasImage(), qRgb(0, 0, 0x40)).isEmpty());
    QCOMPARE(b.ctl.viewportImage().pixel(10, 10), qRgb(0, 0, 0x40));
    QCOMPARE(b.ctl.displayState(), ChimeiCtl_B::DisplayState::Scrolling);
    b.at(2200);
    QCOMPARE(b.ctl.canvasTop(), top - 20);
    QVERIFY(b.viewportBlank());
}

void TestChimeiControl::zeroSpeedBecomesOne()
{
    Board b;
    b.ctl.setSpeed(0);
    // The setters called so far have marked Speed too; cleared here so that the mark found later
    // can only come from the control's own correction.
    b.ctl.clearChangedKeys();
    b.ctl.SetChimei(kSeven);
    // Through the whole start wait the zero stays as written. It is replaced by 1 when movement
    // begins, at 1500, and that change marks the key like any write.
    b.at(1499);
    QCOMPARE(b.ctl.Speed(), std::int16_t(0));
    b.at(1500);
    QCOMPARE(b.ctl.Speed(), std::int16_t(1));
    QCOMPARE(b.ctl.changedKeys(), QSet<QString>{QStringLiteral("Speed")});
    b.at(1500 + 1000);  // 4000 passes of 1/200 pixel
    QCOMPARE(b.ctl.canvasTop(), kVh - 20);
}

void TestChimeiControl::slidersActOnRunningScroll()
{
    Board b;
    b.ctl.SetChimei(kSeven);
    b.at(1600);
    QCOMPARE(b.ctl.canvasTop(), kVh - 10);
    // 20/200 of a pixel on 4000 passes a second is 400 pixels a second, so 100 ms add 40 to the 10
    // already covered.
    b.ctl.setSpeed(20);     // four times as fast from the next pass
    b.at(1700);
    QCOMPARE(b.ctl.canvasTop(), kVh - 50);
    // The new wait applies from the next pause on: the restart comes after
    // 594 pixels in total, the pause it starts is 300 ms.
    b.ctl.setScrollStartWait(300);
    // 50 of the 594 pixels are done; the other 544 take 1360 ms at 400 a second.
    b.at(1700 + 1360);
    QCOMPARE(b.ctl.scroll().phase(), ChimeiScroll::Phase::Pause);
    QVERIFY(qAbs(b.ctl.scroll().pauseEnd() - (1700 + 1360 + 300)) <= 1.0);
    b.at(1700 + 1360 + 300 + 100);
    QVERIFY(qAbs(b.ctl.canvasTop() - (kVh - 40)) <= 1);
}

void TestChimeiControl::frameTimerDrivesScroll()
{
    // The real timer, on the fake clock: frames follow the clock wherever it is.
    Board b;
    // With no wait the name moves from clock time 0 on, so 250 ms put it 25 pixels up.
    b.ctl.setScrollStartWait(0);
    b.ctl.SetChimei(kSeven);
    // Written directly and not through at(), so the control is not advanced here. Only a timer
    // tick, delivered while QTRY_COMPARE runs the event loop, can move the canvas.
    b.now = 250;
    QTRY_COMPARE(b.ctl.canvasTop(), kVh - 25);
    b.ctl.SetChimei(QStringLiteral("東京"));
    QVERIFY(!b.ctl.frameTimerActive());
}

// A canvas beyond the whole-canvas limit is drawn a window at a time as the
// scroll reaches it; the column shows exactly what the whole canvas shows,
// also after the colours and faces change (later windows are drawn as the
// name was set) and after a background write erased the name.
void TestChimeiControl::tallCanvasDrawnInWindows()
{
    // Includes turned signs (ー, →, brackets), 。 and the shifted 山 and 申, so a window that treats
    // any of these differently from the whole canvas shows up in the comparison. Its 210
    // characters make 6720 rows.
    const QString name = QStringLiteral("ひばり台ショッピングセンター前。（北口）→市民の森～ふれあい広場ー山申").repeated(6);
    Board whole, windows;
    // Set before the name, and lowered on this one alone, so that the same name is drawn in
    // windows here and whole on the other.
    windows.ctl.setWholeCanvasLimit(192);
    for (Board *b : {&whole, &windows}) {
        b->ctl.setSpeed(100);   // 2000 pixels a second
        b->ctl.setScrollStartWait(0);
        b->ctl.SetChimei(name);
    }
    QCOMPARE(windows.ctl.canvasHeight(), whole.ctl.canvasImage().height());
    QVERIFY(windows.ctl.canvasImage().height() < windows.ctl.canvasHeight());
    // Milliseconds for one full round: 2 x 185 + 6720 = 7090 pixels at two a millisecond is 3545,
    // plus one to be past the restart.
    const qint64 cycle = (2 * kVh + whole.ctl.canvasHeight()) / 2 + 1;
    auto sameAt = [&](qint64 ms) {
        whole.at(ms);
        windows.at(ms);
        return windows.ctl.canvasTop() == whole.ctl.canvasTop() && windows.ctl.viewportImage() == whole.ctl.viewportImage();
    };
    for (qint64 ms = 0; ms <= cycle / 3; ms += 7) QVERIFY2(sameAt(ms), qPrintable(QString::number(ms)));
    // The window has left the top of the canvas, so the comparisons above covered at least one
    // window drawn during the scroll.
    QVERIFY(windows.ctl.canvasWindowTop() > 0);
    for (Board *b : {&whole, &windows}) {
        b->ctl.setForeColor(0x00FF00);
        b->ctl.setFontMode(1);
        b->ctl.setFontBold(true);
    }
    for (qint64 ms = cycle / 3; ms <= cycle + 300; ms += 7) QVERIFY2(sameAt(ms), qPrintable(QString::number(ms)));  // through the restart
    for (Board *b : {&whole, &windows}) b->ctl.setBackColor(0x202020);
    // Goes on to the end of the second round, so windows reached after the erasing have to come
    // out blank too.
    for (qint64 ms = cycle + 300; ms <= 2 * cycle; ms += 11) {
        QVERIFY2(sameAt(ms), qPrintable(QString::number(ms)));
        QVERIFY(windows.viewportBlank());
    }
}

// The generated main makes the application object before the first slot runs; the frame timer
// needs its event loop.
QTEST_MAIN(TestChimeiControl)
#include "tst_chimei_control.moc"
