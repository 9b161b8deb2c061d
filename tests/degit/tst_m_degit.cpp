// The digit control itself: property repair, sizing, the picture's two colour
// layers, reset and lamp test, the settings dialog and the double-click.
#include "controls/DegitSegments.h"
#include "controls/M_Degit.h"
#include "gui/Colors.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Property colours hold blue in the high byte and red in the low one, while QImage::pixel() gives
// opaque 0xFFRRGGBB, so every expected colour passes through here first. DegitForeColor's default
// 0x72D2F8, for example, is looked for as red F8, green D2, blue 72.
QRgb rgbOf(std::uint32_t bgr) { return fromBgr(bgr).rgb(); }

// Columns run from x0 up to but not including x1, and a negative x1 stands for the image's width.
// The coordinates stay those of the whole picture even when one cell is scanned, so the result
// compares directly with expectedGlyph() for the same cellX.
PixelSet pixelsOf(const QImage &img, QRgb color, int x0 = 0, int x1 = -1)
{
    PixelSet out;
    if (x1 < 0)
        x1 = img.width();
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (img.pixel(x, y) == color)
                out.insert({x, y});
    return out;
}

// Where ch must light in the cell starting at cellX: its glyph drawn from y -1.
PixelSet expectedGlyph(const M_Degit &d, QChar ch, int cellX)
{
    // Bold with no spacing is the form compared with the control's own drawing; the thin form with
    // spacing appears in eightCoversEveryGlyph() alone.
    const auto &g = DegitSegments::glyphs(d.DegitSize(), d.DegitStyle(), true, 0);
    PixelSet out;
    // The shift by one row puts a glyph's row 0 above the picture, where it is clipped, and its
    // row 1 on picture row 0. Rectangles may overlap at the corners; the set counts such a pixel
    // once.
    for (const QRect &r : g.rects(ch))
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (y - 1 >= 0 && y - 1 < d.height())
                    out.insert({cellX + x, y - 1});
    return out;
}

// Opens the dialog from a timer and lets edit change it before it closes.
void whenDialogOpens(std::function<void(QDialog *)> edit)
{
    // Must be called before ShowSetDlg(), which blocks: the timer then fires inside the dialog's
    // own event loop. edit is captured by value because this function has returned by then. It has
    // to close the dialog itself, or ShowSetDlg() would not return.
    QTimer::singleShot(0, [edit] {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        edit(dlg);
    });
}

} // namespace

// Each test builds its own M_Degit, so none depends on what another left behind or on the order
// they run in.
class TestM_Degit : public QObject {
    Q_OBJECT
private slots:
    void creationShowsBackgroundOnly();
    void sizeClasses_data();
    void sizeClasses();
    void setterRepair_data();
    void setterRepair();
    void settersMarkChanged();
    void nonDrawingSetters();
    void resizeKeepsWhatEverySizeHad();
    void layersAndAlignment_data();
    void layersAndAlignment();
    void eightCoversEveryGlyph();
    void colours();
    void resetAndLampTest();
    void showSetDlgConfirm();
    void showSetDlgCancel();
    void doubleClick();
    void propertiesByName();
};

void TestM_Degit::creationShowsBackgroundOnly()
{
    M_Degit d;
    // Four cells of 13 by 20 pixels, the default Keta in size class 0.
    QCOMPARE(d.size(), QSize(52, 20));
    QCOMPARE(d.Keta(), 4);
    QCOMPARE(d.BaseForeColor(), 0x969696u);
    QCOMPARE(d.DegitForeColor(), 0x72D2F8u);
    QCOMPARE(d.BackColor(), 0x808080u);
    QCOMPARE(d.Value().toInt(), 0);
    QVERIFY(d.UserSet());
    QVERIFY(!d.changed());
    // All 1040 pixels are background: although Value already reads as 0, not even the unlit digits
    // are drawn before something is assigned.
    QCOMPARE(pixelsOf(d.picture(), rgbOf(0x808080)).size(), std::size_t(52 * 20));

    d.setUserSet(false); // no redraw
    QCOMPARE(pixelsOf(d.picture(), rgbOf(0x808080)).size(), std::size_t(52 * 20));
    // The first assignment draws both layers. A 5 leaves some segments of its own cell dark, so
    // BaseForeColor has to appear.
    d.setValue(5);
    QVERIFY(!pixelsOf(d.picture(), rgbOf(0x969696)).empty());
}

void TestM_Degit::sizeClasses_data()
{
    QTest::addColumn<int>("degitSize");
    QTest::addColumn<int>("keta");
    QTest::addColumn<QSize>("size");
    // Width is Keta times the cell width of the size class: 13, 17, 19 and 11 pixels for classes 0
    // to 3, here 3 * 13 = 39. An unknown class such as 7 falls back to class 0.
    QTest::newRow("0") << 0 << 3 << QSize(39, 20);
    QTest::newRow("1") << 1 << 3 << QSize(51, 26);
    QTest::newRow("2 fare cells") << 2 << 3 << QSize(57, 29);
    QTest::newRow("3 small digits") << 3 << 2 << QSize(22, 15);
    QTest::newRow("out of range") << 7 << 1 << QSize(13, 20);
}

void TestM_Degit::sizeClasses()
{
    QFETCH(int, degitSize);
    QFETCH(int, keta);
    QFETCH(QSize, size);
    M_Degit d;
    d.setKeta(std::int16_t(keta));
    d.setDegitSize(std::int16_t(degitSize));
    QCOMPARE(d.size(), size);
    // The picture follows the size at once, without the control being shown or a value assigned.
    QCOMPARE(d.picture().size(), size);
}

void TestM_Degit::setterRepair_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("stored");
    // A Keta outside 1 to 15 becomes the default 4 instead of the nearest limit, so 16 gives 4 and
    // not 15.
    QTest::newRow("Keta 0") << "Keta" << 0 << 4;
    QTest::newRow("Keta 16") << "Keta" << 16 << 4;
    QTest::newRow("Keta -3") << "Keta" << -3 << 4;
    QTest::newRow("Keta 15") << "Keta" << 15 << 15;
    // Shift is clamped so that at least one cell is left for the value: with three cells the
    // largest is 2. FillZero may fill all the cells, so its largest is 3.
    QTest::newRow("Shift 5") << "Shift" << 5 << 2;
    QTest::newRow("Shift 2") << "Shift" << 2 << 2;
    QTest::newRow("Shift -1") << "Shift" << -1 << 0;
    QTest::newRow("FillZero 9") << "FillZero" << 9 << 3;
    QTest::newRow("FillZero 3") << "FillZero" << 3 << 3;
    QTest::newRow("ZeroMode 7") << "ZeroMode" << 7 << 0;
    QTest::newRow("ZeroMode 4") << "ZeroMode" << 4 << 0;
    QTest::newRow("ZeroMode 3") << "ZeroMode" << 3 << 3;
    // Only values above 3 are reset to 0; a negative mode is stored as given, and code that reads
    // ZeroMode has to cope with it.
    QTest::newRow("ZeroMode -1 kept") << "ZeroMode" << -1 << -1;
    QTest::newRow("DegitSize 5") << "DegitSize" << 5 << 0;
    QTest::newRow("DegitSize -1") << "DegitSize" << -1 << 0;
    QTest::newRow("DegitStyle 9 kept") << "DegitStyle" << 9 << 9;
}

// Every row starts from a 3-cell control of size class 2.
void TestM_Degit::setterRepair()
{
    QFETCH(QString, property);
    QFETCH(int, in);
    QFETCH(int, stored);
    M_Degit d;
    // The start values differ from the repaired ones, so a setter that did nothing would be
    // noticed: Keta goes from 3 to 4 and DegitSize from 2 to 0. Three cells also fix the limits
    // expected for Shift and FillZero.
    d.setKeta(3);
    d.setDegitSize(2);
    const auto v = std::int16_t(in);
    if (property == u"Keta") {
        d.setKeta(v);
        QCOMPARE(d.Keta(), stored);
        // A new Keta resizes the control within its current size class, so a repaired 4 gives 4 *
        // 19 = 76 pixels.
        QCOMPARE(d.size(), QSize(stored * 19, 29));
    } else if (property == u"Shift") {
        d.setShift(v);
        QCOMPARE(d.Shift(), stored);
    } else if (property == u"FillZero") {
        d.setFillZero(v);
        QCOMPARE(d.FillZero(), stored);
    } else if (property == u"ZeroMode") {
        d.setZeroMode(v);
        QCOMPARE(d.ZeroMode(), stored);
    } else if (property == u"DegitSize") {
        d.setDegitSize(v);
        QCOMPARE(d.DegitSize(), stored);
        // Falling back to class 0 shrinks the control from 57 by 29 to 39 by 20; the repaired
        // class has to reach the geometry as well as the stored property.
        QCOMPARE(d.size(), QSize(3 * 13, 20));
    } else {
        d.setDegitStyle(v);
        QCOMPARE(d.DegitStyle(), stored);
        d.setValue(8); // an unknown style draws as the first face
        QVERIFY(!pixelsOf(d.picture(), rgbOf(d.DegitForeColor())).empty());
    }
}

void TestM_Degit::settersMarkChanged()
{
    // Several of these assign what a new control already holds, such as Keta 4, Value 0 and
    // UserSet true. The flag therefore records that a setter was called, not that the value became
    // different.
    const std::function<void(M_Degit &)> setters[] = {
        [](M_Degit &d) { d.setBaseForeColor(1); }, [](M_Degit &d) { d.setDegitForeColor(1); },
        [](M_Degit &d) { d.setBackColor(1); },     [](M_Degit &d) { d.setFillZero(1); },
        [](M_Degit &d) { d.setZeroMode(1); },      [](M_Degit &d) { d.setShift(1); },
        [](M_Degit &d) { d.setKeta(4); },          [](M_Degit &d) { d.setDegitSize(0); },
        [](M_Degit &d) { d.setDegitStyle(0); },    [](M_Degit &d) { d.setValue(0); },
        [](M_Degit &d) { d.setUserSet(true); },
    };
    int i = 0;
    for (const auto &set : setters) {
        // A fresh control for each setter, so that a flag raised by an earlier one cannot hide a
        // setter that fails to raise it.
        M_Degit d;
        set(d);
        QVERIFY2(d.changed(), qPrintable(QString::number(i)));
        d.clearChanged();
        QVERIFY(!d.changed());
        ++i;
    }
}

// ZeroMode, FillZero and Shift wait for the next Value assignment.
void TestM_Degit::nonDrawingSetters()
{
    M_Degit d;
    d.setKeta(3);
    // Mode 1 shows a zero as "0", whereas the default mode 0 leaves it blank; this makes the later
    // switch back to 0 visible.
    d.setZeroMode(1);
    d.setValue(0);
    QCOMPARE(d.shownText(), QStringLiteral("0"));
    // A deep copy, kept apart from whatever the control draws later.
    const QImage before = d.picture().copy();

    d.setZeroMode(0);
    d.setFillZero(3);
    d.setShift(1);
    QCOMPARE(d.shownText(), QStringLiteral("0"));
    QCOMPARE(d.picture(), before);

    // Assigning the same value again is enough to apply the waiting rules. Mode 0 blanks the zero,
    // FillZero 3 does not bring it back, and Shift 1 appends one space, so the text is a single
    // blank.
    d.setValue(d.Value());
    QCOMPARE(d.shownText(), QStringLiteral(" "));
    QVERIFY(d.picture() != before);
    QVERIFY(pixelsOf(d.picture(), rgbOf(d.DegitForeColor())).empty());

    // First read after them, the value is still shown as the assignment found
    // the rules.
    M_Degit e;
    // Unlike d, this control is not asked for its text or picture until the rules have changed. If
    // drawing is put off until the first read, it must still use the rules that held at the
    // assignment.
    e.setKeta(3);
    e.setZeroMode(1);
    e.setValue(0);
    e.setZeroMode(0);
    e.setShift(1);
    QCOMPARE(e.shownText(), QStringLiteral("0"));
    QCOMPARE(e.picture(), before);
}

// A resize without a redraw keeps the part of the picture that every size
// it went through had and shows the background where it grew, also when
// the resizes come before the picture is next painted; a redraw after them
// draws the whole control again.
void TestM_Degit::resizeKeepsWhatEverySizeHad()
{
    QWidget window;
    window.resize(200, 60);
    // The window owns the control and deletes it at the end of the test.
    auto *d = new M_Degit(&window);
    d->setKeta(4);
    d->setValue(QStringLiteral("8888"));
    window.show();
    const QImage full = d->picture().copy();
    const int w = full.width(), h = full.height();
    // Makes sure the right half has lit pixels to lose; otherwise the check for background there
    // would prove nothing.
    QVERIFY(!pixelsOf(full, rgbOf(d->DegitForeColor()), w / 2).empty());

    // With a width of 52 the control shrinks to 26 and grows to 62 with no painting in between.
    // Columns 0 to 25 must survive, and columns 26 to 61, which the narrow size did not have, must
    // be background: 36 * 20 = 720 pixels.
    d->resize(w / 2, h);
    d->resize(w + 10, h);
    QCOMPARE(d->picture().size(), QSize(w + 10, h));
    QCOMPARE(d->picture().copy(0, 0, w / 2, h), full.copy(0, 0, w / 2, h));
    QCOMPARE(pixelsOf(d->picture(), rgbOf(d->BackColor()), w / 2).size(), std::size_t((w + 10 - w / 2) * h));
    QCOMPARE(d->grab().toImage().convertToFormat(QImage::Format_RGB32), d->picture());

    d->resize(w, h);
    // Going back to the old size does not restore the lost half; the assignment redraws it.
    d->setValue(d->Value());
    QCOMPARE(d->picture(), full);
}

void TestM_Degit::layersAndAlignment_data()
{
    QTest::addColumn<int>("keta");
    QTest::addColumn<int>("degitSize");
    QTest::addColumn<int>("degitStyle");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("cells"); // what each cell lights, blank = unlit

    // Text is aligned to the right, so a short value leaves blanks in front and a long one loses
    // its leading characters: 1230 in three cells shows 230. Shift moves the text left by that
    // many cells, turning " 12" into "12 ".
    QTest::newRow("5 in 3 fare cells") << 3 << 2 << 1 << 0 << QVariant(5) << "  5";
    QTest::newRow("1230 cut") << 3 << 2 << 1 << 0 << QVariant(1230) << "230";
    QTest::newRow("-1") << 3 << 0 << 0 << 0 << QVariant(-1) << " -1";
    QTest::newRow("shift 1") << 3 << 1 << 2 << 1 << QVariant(12) << "12 ";
    QTest::newRow("small digits") << 2 << 3 << 1 << 0 << QVariant(QStringLiteral("12")) << "12";
    QTest::newRow("zero is blank") << 4 << 0 << 0 << 0 << QVariant(0) << "    ";
    // Characters without a glyph still take up a cell each: "a" and "." hold the first two, and
    // the 7 stays in the third.
    QTest::newRow("unknown characters") << 3 << 0 << 0 << 0 << QVariant(QStringLiteral("a.7")) << "  7";
}

// Every cell shows the unlit "8" in BaseForeColor, the lit glyph of its
// character in DegitForeColor over it, and BackColor everywhere else.
void TestM_Degit::layersAndAlignment()
{
    QFETCH(int, keta);
    QFETCH(int, degitSize);
    QFETCH(int, degitStyle);
    QFETCH(int, shift);
    QFETCH(QVariant, value);
    QFETCH(QString, cells);

    M_Degit d;
    d.setKeta(std::int16_t(keta));
    d.setDegitSize(std::int16_t(degitSize));
    d.setDegitStyle(std::int16_t(degitStyle));
    d.setShift(std::int16_t(shift));
    // The value comes last because Shift takes effect only at the next assignment.
    d.setValue(value);

    const QImage img = d.picture();
    const int cw = DegitSegments::cellSize(degitSize).width;
    QCOMPARE(img.width(), keta * cw);
    for (int c = 0; c < keta; ++c) {
        const PixelSet eight = expectedGlyph(d, u'8', c * cw);
        const PixelSet lit = expectedGlyph(d, cells[c], c * cw);
        const PixelSet gotLit = pixelsOf(img, rgbOf(d.DegitForeColor()), c * cw, (c + 1) * cw);
        const PixelSet gotUnlit = pixelsOf(img, rgbOf(d.BaseForeColor()), c * cw, (c + 1) * cw);
        QCOMPARE(gotLit, lit);
        PixelSet unlit;
        // set_difference needs sorted input, which std::set provides. The lit glyph is painted
        // over the "8", so only the segments it does not use keep BaseForeColor.
        std::set_difference(eight.begin(), eight.end(), lit.begin(), lit.end(), std::inserter(unlit, unlit.end()));
        QCOMPARE(gotUnlit, unlit);
        // Subtracting the "8" alone is enough, since a lit glyph lies wholly within it. Together
        // the three checks account for each pixel of the cell.
        QCOMPARE(pixelsOf(img, rgbOf(d.BackColor()), c * cw, (c + 1) * cw).size(),
                 std::size_t(cw * img.height()) - eight.size());
    }

    // What the screen shows is the picture.
    QCOMPARE(d.grab().toImage().convertToFormat(QImage::Format_RGB32), img);
}

// The unlit layer must hide nothing a lit glyph could light, in every face and
// size (also in the thin form with one pixel of spacing), no glyph may leave
// its cell, and no two glyphs may look alike.
void TestM_Degit::eightCoversEveryGlyph()
{
    for (const auto &[bold, spacing] : {std::pair(true, 0), std::pair(false, 1)}) {
        for (int size = 0; size <= 3; ++size) {
            for (int style = 0; style <= 2; ++style) {
                const auto &g = DegitSegments::glyphs(size, style, bold, spacing);
                const QRegion eight = [&] {
                    QRegion r;
                    for (const QRect &rect : g.rects(u'8'))
                        r += rect;
                    return r;
                }();
                // One row taller than the cell because drawing starts at y -1: in a cell 20 high a
                // glyph may use row 20, which lands on picture row 19. The spacing column must
                // stay free, so it is taken off the width.
                const QRect cell(0, 0, g.cellWidth() - spacing, g.cellHeight() + 1);
                // Checking the "8" is sufficient for the cell limits, as the loop below shows that
                // the other glyphs stay inside it.
                QVERIFY(cell.contains(eight.boundingRect()));
                QList<QRegion> seen; // every glyph must be told apart from the others
                for (QChar ch : QStringLiteral("0123456789-")) {
                    QRegion region;
                    for (const QRect &r : g.rects(ch))
                        region += r;
                    // Regions are compared instead of rectangle lists, so two glyphs built from
                    // different rectangles but covering the same pixels still count as alike.
                    QVERIFY(!region.isEmpty() && !seen.contains(region));
                    seen.append(region);
                    // QRegion::contains() with a rectangle is already true when the two merely
                    // overlap. The subtraction is what proves that no pixel of the segment lies
                    // outside the "8".
                    for (const QRect &r : g.rects(ch))
                        QVERIFY2(eight.contains(r) && (QRegion(r) - eight).isEmpty(),
                                 qPrintable(QStringLiteral("size %1 style %2 char %3").arg(size).arg(style).arg(ch)));
                }
                QVERIFY(g.rects(u' ').isEmpty());
                QVERIFY(g.rects(u'x').isEmpty());
            }
        }
    }
}

// Colours are 0x00BBGGRR; BackColor clears the whole picture.
void TestM_Degit::colours()
{
    M_Degit d;
    d.setKeta(2);
    d.setValue(88);
    // Three pure colours, each in one byte, show a swapped red and blue at once. They are set
    // after the value, so the colour setters have to redraw by themselves.
    d.setDegitForeColor(0x0000FF); // red
    d.setBaseForeColor(0x00FF00);
    d.setBackColor(0xFF0000); // blue
    const QImage img = d.picture();
    QVERIFY(!pixelsOf(img, qRgb(255, 0, 0)).empty());
    QVERIFY(pixelsOf(img, qRgb(0, 255, 0)).empty()); // every segment lit
    const auto back = pixelsOf(img, qRgb(0, 0, 255)).size();
    QCOMPARE(back + pixelsOf(img, qRgb(255, 0, 0)).size(), std::size_t(img.width() * img.height()));

    // An empty value leaves both cells unlit. The background count must not change, because the
    // unlit "8" covers exactly the pixels the lit one did.
    d.setValue(QString());
    QVERIFY(pixelsOf(d.picture(), qRgb(255, 0, 0)).empty());
    QCOMPARE(pixelsOf(d.picture(), qRgb(0, 0, 255)).size(), back);
}

void TestM_Degit::resetAndLampTest()
{
    M_Degit d;
    d.setKeta(3);
    d.setDegitSize(2);
    d.setZeroMode(3);
    d.setFillZero(3);
    d.setShift(2);
    // Going from three cells to two lowers the limits: FillZero 3 becomes 2 and Shift 2 becomes 1,
    // while ZeroMode does not depend on Keta and stays 3.
    d.setKeta(2); // the three are clamped again on the way back

    d.ResetDegit(false);
    QCOMPARE(d.Value().toString(), QString());
    // The unlit pixels of the blank control serve as the reference for the lamp test, which must
    // light exactly these.
    const PixelSet unlit = pixelsOf(d.picture(), rgbOf(d.BaseForeColor()));
    QVERIFY(pixelsOf(d.picture(), rgbOf(d.DegitForeColor())).empty());

    d.ResetDegit(true);
    QCOMPARE(d.Value().toString(), QStringLiteral("88"));
    // The lamp test ignores the alignment rules: with Shift 1 still applied, the text would end in
    // a blank and one cell would stay dark.
    QCOMPARE(d.shownText(), QStringLiteral("88"));
    QVERIFY(pixelsOf(d.picture(), rgbOf(d.BaseForeColor())).empty());
    QCOMPARE(pixelsOf(d.picture(), rgbOf(d.DegitForeColor())), unlit);

    // Read after both calls, so they also show that ResetDegit() leaves the three rules as they
    // were apart from the limits for two cells.
    QCOMPARE(d.ZeroMode(), 3);
    QCOMPARE(d.FillZero(), 2);
    QCOMPARE(d.Shift(), 1);
}

void TestM_Degit::showSetDlgConfirm()
{
    M_Degit d;
    d.setKeta(3);
    d.setZeroMode(1);
    d.setShift(1);
    d.setFillZero(2);
    d.setValue(7);
    // FillZero 2 pads 7 to "07", and Shift 1 adds the blank on the right.
    QCOMPARE(d.shownText(), QStringLiteral("07 "));
    // Cleared here so that the last check can tell whether confirming the dialog raises the flag,
    // as the plain setters do.
    d.clearChanged();

    bool startedFromCurrent = false;
    whenDialogOpens([&](QDialog *dlg) {
        auto *zero = dlg->findChild<QComboBox *>(QStringLiteral("zeroMode"));
        auto *shift = dlg->findChild<QSpinBox *>(QStringLiteral("shift"));
        auto *fill = dlg->findChild<QSpinBox *>(QStringLiteral("fillZero"));
        QVERIFY(zero && shift && fill);
        // Passed out through a variable because a failed QVERIFY inside the lambda only leaves the
        // lambda. The check after ShowSetDlg() also fails if the lambda never got this far.
        startedFromCurrent = zero->currentIndex() == 1 && shift->value() == 1 && fill->value() == 2;
        QCOMPARE(zero->count(), 4);
        // The limits follow Keta 3 as in the setters: Shift up to 2, FillZero up to 3.
        QCOMPARE(shift->maximum(), 2);
        QCOMPARE(fill->maximum(), 3);
        zero->setCurrentIndex(2);
        shift->setValue(0);
        fill->setValue(3);
        dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(d.ShowSetDlg(), 1);
    QVERIFY(startedFromCurrent);
    QCOMPARE(d.ZeroMode(), 2);
    QCOMPARE(d.Shift(), 0);
    QCOMPARE(d.FillZero(), 3);
    // The three setters do not redraw, so confirming has to apply the new rules to the shown
    // value: 7 padded to three digits without a shift.
    QCOMPARE(d.shownText(), QStringLiteral("007")); // redrawn
    QVERIFY(!d.changed());
}

void TestM_Degit::showSetDlgCancel()
{
    M_Degit d;
    d.setKeta(3);
    d.setZeroMode(3);
    d.setShift(2);
    d.setFillZero(1);
    d.setValue(4);
    whenDialogOpens([](QDialog *dlg) {
        dlg->findChild<QComboBox *>(QStringLiteral("zeroMode"))->setCurrentIndex(0);
        dlg->findChild<QSpinBox *>(QStringLiteral("shift"))->setValue(0);
        dlg->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    // Any result other than 1 means not confirmed; callers should compare with 1 only.
    QVERIFY(d.ShowSetDlg() != 1);
    QCOMPARE(d.ZeroMode(), 3);
    QCOMPARE(d.Shift(), 2);
    QCOMPARE(d.FillZero(), 1);
    // Still the old rules, with 4 moved left by two cells; applying the dialog's Shift 0 would
    // have removed the blanks.
    QCOMPARE(d.shownText(), QStringLiteral("4  "));
}

void TestM_Degit::doubleClick()
{
    M_Degit d;
    d.setValue(1);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The spy must be connected before the click, as it records only what is emitted afterwards.
    QSignalSpy spy(&d, &M_Degit::DblClick);
    QTest::mouseDClick(&d, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(d.shownText(), QStringLiteral("1")); // nothing else happens
}

// A form saved by Qt Designer sets a promoted digit's properties by name:
// each must reach its setter (with its repair), not become a dynamic property.
void TestM_Degit::propertiesByName()
{
    M_Degit d;
    // setProperty() returns true only for a declared property. A misspelt or undeclared name
    // returns false and creates a dynamic property, which the check below would find.
    QVERIFY(d.setProperty("keta", 2));
    QVERIFY(d.setProperty("degitSize", 3));
    QVERIFY(d.setProperty("degitStyle", 1));
    // A value that needs repair is still accepted, so the return value does not tell whether it
    // was stored unchanged.
    QVERIFY(d.setProperty("zeroMode", 7));
    QVERIFY(d.setProperty("degitForeColor", 0x00FF00));
    QVERIFY(d.dynamicPropertyNames().isEmpty());
    QCOMPARE(d.size(), QSize(22, 15)); // a small digit pair
    QCOMPARE(d.DegitStyle(), 1);
    QCOMPARE(d.ZeroMode(), 0); // out of range: repaired as the setter does
    QCOMPARE(d.DegitForeColor(), 0x00FF00u);
    QCOMPARE(d.property("keta").toInt(), 2);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestM_Degit)
#include "tst_m_degit.moc"
