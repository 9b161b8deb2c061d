// The options dialog: defaults after load, page switching, the enable rules
// of the information digits and the frames, and the pickers behind its buttons.
#include "ModalDriver.h"
#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/M_Degit.h"
#include "options/ColorButton.h"
#include "options/PathEdit.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "gui/Colors.h"
#include "gui/Twips.h"
#include "sound/TestSounds.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>
#include <memory>


using namespace Qt::StringLiterals;
namespace {

// A click where a user would click: on the indicator end of a box or option.
void clickBox(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }

// The dialog's control of that name; an array member's name ends in "_index".
template <class W> W *control(const QObject &dialog, const char *name, int index = -1)
{
    // Index 0 is a real array member, so only a negative index means a plain name: "Frame1" with 0
    // looks for "Frame1_0", "Frame7" with -1 for "Frame7".
    const QString full = index < 0 ? QString::fromLatin1(name) : QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
    W *w = dialog.findChild<W *>(full);
    // Ends the whole test program rather than returning null, so callers use the result without a
    // check. A control that is meant to be absent has to be looked up with findChild() instead.
    if (!w) qFatal("no control %s", qPrintable(full));
    return w;
}

QString enabledMask(const frmOption &o)
{
    // Six characters, Combo4_0 to Combo4_4 and then Check3_4: "100001" means that only the first
    // list and the last box can be used.
    QString m;
    for (int i = 0; i < 5; ++i) m += control<QComboBox>(o, "Combo4", i)->isEnabled() ? u'1' : u'0';
    m += control<QCheckBox>(o, "Check3", 4)->isEnabled() ? u'1' : u'0';
    return m;
}

} // namespace

// Each test function, and each row of a data-driven one, gets its own AppContext from init(), so
// edits made in one do not show up in the next. The helpers at the end find controls by object
// name, which makes those names part of what is tested.
class TstFrmOption : public QObject {
    Q_OBJECT
public slots:
    // Stands in for the desktop's file manager.
    void openedUrl(const QUrl &url) { opened << url; }

private slots:
    // Moves the QStandardPaths locations to test folders. It has to come before the first
    // AppContext is built, so that no path is taken from the user's own locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        ctx = std::make_unique<AppContext>();
        // The settings path is given before start(), which is what makes the dialog come up with
        // the values that defaultsAfterLoad() expects.
        ctx->setSettingsFile(settingsDir.filePath(QStringLiteral("none.in4"))); // the defaults
        ctx->start();
        opt = &ctx->option();
    }
    void cleanup()
    {
        // opt only borrows the dialog reached through ctx, so it is cleared before the context
        // goes.
        opt = nullptr;
        ctx.reset();
    }

    void defaultsAfterLoad()
    {
        QCOMPARE(opt->windowTitle(), QStringLiteral("オプション"));
        QCOMPARE(opt->size(), QSize(638, 374));
        QVERIFY(opt->isHidden());
        QVERIFY(option("Option1", 0)->isChecked());
        // isHidden() is asked rather than isVisible(), because the dialog itself has not been
        // shown and every child would count as not visible.
        for (int i = 0; i < 6; ++i) QCOMPARE(!frame("Frame1", i)->isHidden(), i == 0);
        QVERIFY(!option("Option1", 1)->isEnabled());

        QCOMPARE(list("Combo2")->count(), 12);
        QCOMPARE(list("Combo2")->currentIndex(), 0);
        QCOMPARE(list("Combo2")->itemText(0), QStringLiteral("1,2,3... 24 （既定の表示）"));
        QCOMPARE(list("Combo2")->itemText(1), QStringLiteral("0,1,2... 23"));
        QCOMPARE(list("Combo2")->itemText(6), QStringLiteral("「券なし」、1,2... 23"));
        QCOMPARE(list("Combo2")->itemText(11), QStringLiteral("(無地)、2,3... 24"));
        for (int i = 0; i < 5; ++i) {
            // The first four lists run to 24 and the fifth to 150, each starting at 1, so the
            // index is one less than the number shown: index 149 reads "150".
            QCOMPARE(list("Combo4", i)->count(), i == 4 ? 150 : 24);
            QCOMPARE(list("Combo4", i)->currentIndex(), 0);
            QCOMPARE(list("Combo4", i)->itemText(0), QStringLiteral("1"));
        }
        QCOMPARE(list("Combo4", 4)->itemText(149), QStringLiteral("150"));
        QCOMPARE(list("Combo1")->count(), 150);
        QCOMPARE(list("Combo1")->currentIndex(), 0);
        QCOMPARE(list("Combo3")->count(), 5);
        // Combo3 has five entries but none chosen, unlike the other lists, which start on their
        // first entry.
        QCOMPARE(list("Combo3")->currentIndex(), -1);
        QCOMPARE(label("Label10")->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));

        // Option groups and boxes
        QVERIFY(box("Check1")->isChecked());
        // Four buttons of one array are checked at once, so Option3 must be split into four
        // exclusive groups. Merging any two of them would clear one of these defaults.
        QVERIFY(option("Option3", 0)->isChecked() && option("Option3", 7)->isChecked() && option("Option3", 3)->isChecked() &&
                option("Option3", 4)->isChecked());
        QVERIFY(option("Option5", 1)->isChecked() && !frame("Frame2", 1)->isHidden() && frame("Frame2", 0)->isHidden());
        QVERIFY(option("Option6", 1)->isChecked() && option("Option7", 0)->isChecked());
        QVERIFY(option("Option2", 0)->isChecked() && option("Option2", 2)->isChecked());
        QVERIFY(option("Option4", 0)->isChecked());
        QVERIFY(!box("chkUseSeiriPrev")->isChecked() && frame("Frame10")->isHidden() && frame("Frame7")->isHidden());
        // Looked up directly because control() would stop the program for a missing name; number 2
        // is a gap in the sound rows that loops over them have to allow for.
        QVERIFY(!opt->findChild<QWidget *>(u"txtSelectSound_2"_s) && !opt->findChild<QWidget *>(u"cmdSelectSound_2"_s));

        // Colours are held with blue in the high byte and red in the low one: 0x80C0FF is red FF,
        // green C0, blue 80.
        const std::uint32_t c5[3] = {0xFFFFFF, 0xC0FFC0, 0x80C0FF};
        // Two sets of three, one for each preview, in the order BackColor, BaseForeColor,
        // DegitForeColor.
        const std::uint32_t c8[6] = {0x858585, 0x808DA7, 0x79B9FF, 0x646464, 0x728068, 0x6EC87E};
        for (int i = 0; i < 3; ++i) QCOMPARE(colour("Command5", i)->color(), c5[i]);
        for (int i = 0; i < 6; ++i) QCOMPARE(colour("Command8", i)->color(), c8[i]);
        QCOMPARE(colour("Command9", 0)->color(), 0x808080u);
        QCOMPARE(colour("Command9", 1)->color(), 0x00FFFFu);

        // The previews show the digit colours.
        struct Preview {
            M_Degit *d;
            // first is where the preview's three colours begin in c8: M_Degit1 uses entries 0 to
            // 2, M_Degit2 entries 3 to 5. Command8 buttons are numbered the same way.
            int keta, size, style, first;
            const char *value;
        } previews[2] = {{digits("M_Degit1"), 3, 2, 0, 0, "100"}, {digits("M_Degit2"), 2, 3, 1, 3, "12"}};
        for (const Preview &p : previews) {
            QCOMPARE(p.d->Keta(), p.keta);
            QCOMPARE(p.d->DegitSize(), p.size);
            QCOMPARE(p.d->DegitStyle(), p.style);
            QCOMPARE(p.d->Value().toString(), QString::fromLatin1(p.value));
            QVERIFY(!p.d->UserSet());
            QCOMPARE(p.d->BackColor(), c8[p.first]);
            QCOMPARE(p.d->BaseForeColor(), c8[p.first + 1]);
            QCOMPARE(p.d->DegitForeColor(), c8[p.first + 2]);
        }
    }

    // Where the form puts the controls whose places are given in twips;
    // fixed: the parts of the rectangle that no measuring of texts moves.
    void placesAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // Lists the letters of x, y, w and h that are compared. A 0 in the rectangle beside a
        // letter left out is only a filler, as the width in the Check3_0 row.
        QTest::addColumn<QString>("fixed");
        const int tops[6] = {45, 900, 1740, 2580, 3420, 4260};
        for (int i = 0; i < 6; ++i) {
            QTest::addRow("Option1_%d", i) << u"Option1_%1"_s.arg(i) << QRect(90, tops[i], 1250, 833) << u"xywh"_s;
            QTest::addRow("Frame1_%d", i) << u"Frame1_%1"_s.arg(i) << QRect(1455, 75, 8000, 5000) << u"xywh"_s;
        }
        QTest::newRow("Command4") << u"Command4"_s << QRect(7995, 5145, 1380, 375) << u"xywh"_s;
        for (int i = 0; i < 2; ++i)
            QTest::addRow("Frame2_%d", i) << u"Frame2_%1"_s.arg(i) << QRect(180, 1530, 7725, 2925) << u"xywh"_s;
        const int boxTops[5] = {225, 675, 1140, 1620, 240};
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Check3_%d", i) << u"Check3_%1"_s.arg(i) << QRect(285, boxTops[i], 0, 285) << u"xyh"_s;
        QTest::newRow("Check3_4") << u"Check3_4"_s << QRect(0, boxTops[4], 1245, 285) << u"ywh"_s;
        const int listTops[5] = {180, 660, 1140, 1590, 1605};
        for (int i = 0; i < 5; ++i)
            QTest::addRow("Combo4_%d", i) << u"Combo4_%1"_s.arg(i) << QRect(0, listTops[i], 825, 300) << u"ywh"_s;
        QTest::newRow("Label7") << u"Label7"_s << QRect(270, 2070, 0, 390) << u"xyh"_s;
    }
    void placesAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QFETCH(QString, fixed);
        const QWidget *w = opt->findChild<QWidget *>(name);
        QVERIFY(w);
        const QRect g = w->geometry();
        const int got[4] = {g.x(), g.y(), g.width(), g.height()};
        // Each number is converted by itself with tw(), so a width is the converted width and not
        // the difference of two converted edges, which could round differently.
        const int want[4] = {tw(twips.x()), tw(twips.y()), tw(twips.width()), tw(twips.height())};
        // Indexing the literal turns k into its letter: k = 1 gives 'y', so a row marked "ywh"
        // skips only k = 0.
        for (int k = 0; k < 4; ++k)
            if (fixed.contains(QLatin1Char("xywh"[k]))) QCOMPARE(got[k], want[k]);
    }

    void pageButtons()
    {
        opt->show();
        // Jumps about rather than going in order, so that each page has to be hidden from any
        // other one, and ends on page 0 for the check that follows. Page 1 is left out because its
        // button is disabled.
        for (int i : {3, 5, 2, 4, 0}) {
            clickBox(option("Option1", i));
            for (int k = 0; k < 6; ++k) QCOMPARE(frame("Frame1", k)->isVisible(), k == i);
        }
        clickBox(option("Option1", 1)); // disabled: page 1 never comes forward
        QVERIFY(frame("Frame1", 1)->isHidden());
        QVERIFY(frame("Frame1", 0)->isVisible());

        // isVisible() also asks that every parent be shown, so page 4 has to be in front before
        // the two Frame2 sub-pages can be told apart this way.
        clickBox(option("Option1", 4));
        clickBox(option("Option5", 0));
        QVERIFY(frame("Frame2", 0)->isVisible() && !frame("Frame2", 1)->isVisible());
        clickBox(option("Option5", 1));
        QVERIFY(!frame("Frame2", 0)->isVisible() && frame("Frame2", 1)->isVisible());
        // Page and sub-page stay between showings.
        opt->hide();
        opt->show();
        QVERIFY(frame("Frame1", 4)->isVisible() && frame("Frame2", 1)->isVisible());
    }

    // Actions: cN click Check3(N) as a user; sN / uN check / clear it by code.
    // Mask: enabled state of Combo4(0..4) then Check3(4).
    void informationDigitRule_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("fromZero");
        QTest::newRow("at start") << "" << "000000" << false;
        QTest::newRow("section on") << "c0" << "100001" << false;
        QTest::newRow("section on and off") << "c0 c0" << "000000" << false;
        // The data column governs two lists, Combo4_3 and Combo4_4, hence the two ones in the
        // middle of the mask.
        QTest::newRow("data column on") << "c3" << "000110" << false;
        QTest::newRow("data column on and off") << "c3 c3" << "000000" << false;
        QTest::newRow("ticket number by code") << "s1" << "010000" << false;
        // Setting a box to the state it already has sends no toggled signal, so the second step
        // must leave the mask alone. The row "cleared when clear" tries the same for an unchecked
        // box.
        QTest::newRow("checked twice by code") << "s1 s1" << "010000" << false;
        QTest::newRow("cleared by code") << "s2 u2" << "000000" << false;
        QTest::newRow("cleared when clear") << "u2" << "000000" << false;
        // Check3_4 is disabled until Check3_0 is checked, so the click is ignored and the box
        // stays clear.
        QTest::newRow("from zero needs section") << "c4" << "000000" << false;
        QTest::newRow("from zero with section") << "c0 c4" << "100001" << true;
        // Turning the section off disables Check3_4 but does not clear it: the mask is all zeros
        // while the box is still checked. Code that reads the box has to allow for that pair.
        QTest::newRow("from zero box alone") << "c0 c4 c0" << "000000" << true;
        QTest::newRow("all four") << "c0 c1 s2 c3" << "111111" << false;
    }
    void informationDigitRule()
    {
        QFETCH(QString, actions);
        QFETCH(QString, mask);
        QFETCH(bool, fromZero);
        opt->show();
        clickBox(option("Option1", 2));
        // Skipping empty parts makes the "at start" row run no action at all; an empty part would
        // have no first letter to look at.
        for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
            QCheckBox *b = box("Check3", a.mid(1).toInt());
            // A click toggles and is ignored by a disabled box, while setChecked() sets a given
            // state whether or not the box is enabled. The rule has to hold for both ways in.
            if (a[0] == u'c') clickBox(b);
            else b->setChecked(a[0] == u's');
        }
        QCOMPARE(enabledMask(*opt), mask);
        QCOMPARE(box("Check3", 4)->isChecked(), fromZero);
    }

    // Actions: oN click Option3(N); sN select it by code. Whether the three
    // image frames are shown (and enabled).
    void panelImageFrames_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("shown");
        QTest::newRow("at start") << "" << false;
        QTest::newRow("individual") << "o1" << true;
        QTest::newRow("individual then automatic") << "o1 o0" << false;
        // Choices 6, 2 and 5 made after 1 must not take the frames away again; only going back to
        // 0 does, as the row above shows.
        QTest::newRow("inside a frame") << "o1 o6 o2 o5" << true;
        QTest::newRow("by code") << "s1" << true;
        QTest::newRow("by code back") << "s1 s0" << false;
    }
    void panelImageFrames()
    {
        QFETCH(QString, actions);
        QFETCH(bool, shown);
        for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
            QRadioButton *b = option("Option3", a.mid(1).toInt());
            if (a[0] == u'o') clickBox(b);
            else b->setChecked(true);
        }
        for (int i = 0; i < 3; ++i) {
            const QGroupBox *f = frame("Frame6", i);
            // The dialog is never shown in this test, so the frame's own hidden flag is read.
            // Enabled is checked as well, since a frame could be brought up and still refuse
            // input.
            QCOMPARE(!f->isHidden(), shown);
            QCOMPARE(f->isEnabled(), shown);
        }
    }

    void switchedFrames()
    {
        opt->show();
        clickBox(option("Option1", 5));
        clickBox(box("chkUseSeiriPrev"));
        QVERIFY(frame("Frame10")->isVisible() && frame("Frame10")->isEnabled());
        QVERIFY(frame("Frame7")->isVisible() && frame("Frame7")->isEnabled());
        // Cleared by code this time, so the frames have to follow the change of state and not just
        // a mouse click.
        box("chkUseSeiriPrev")->setChecked(false);
        QVERIFY(!frame("Frame10")->isVisible() && !frame("Frame10")->isEnabled() && !frame("Frame7")->isVisible());

        // Check1 flips Frame3 on every change.
        QVERIFY(widget("Frame3")->isEnabled());
        // Box and frame start out in step, checked and enabled. As every change flips the frame,
        // the two stay in step only while each of these calls really changes the box.
        box("Check1")->setChecked(false);
        QVERIFY(!widget("Frame3")->isEnabled());
        box("Check1")->setChecked(true);
        QVERIFY(widget("Frame3")->isEnabled());
    }

    void previewColourFollowsItsButtonOnly()
    {
        // Kept to show afterwards that a colour chosen for M_Degit2 leaves all three of M_Degit1
        // alone.
        const std::uint32_t d1[3] = {digits("M_Degit1")->BackColor(), digits("M_Degit1")->BaseForeColor(),
                                     digits("M_Degit1")->DegitForeColor()};
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(QColor(1, 2, 3));
            static_cast<QDialog *>(d)->accept();
        });
        // click() does not return until the colour dialog has closed, so the driver must be queued
        // before it; its timer then fires inside the dialog's own event loop.
        colour("Command8", 4)->click();
        // QColor(1, 2, 3) comes back as 0x030201, red in the low byte. Button 4 is the second of
        // the set starting at 3, so it is M_Degit2's BaseForeColor that moves.
        QCOMPARE(colour("Command8", 4)->color(), 0x030201u);
        QCOMPARE(digits("M_Degit2")->BaseForeColor(), 0x030201u);
        QCOMPARE(digits("M_Degit2")->BackColor(), 0x646464u);
        QCOMPARE(digits("M_Degit2")->DegitForeColor(), 0x6EC87Eu);
        QCOMPARE(digits("M_Degit1")->BackColor(), d1[0]);
        QCOMPARE(digits("M_Degit1")->BaseForeColor(), d1[1]);
        QCOMPARE(digits("M_Degit1")->DegitForeColor(), d1[2]);

        // Cancelled: the button keeps its colour.
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(Qt::white);
            d->reject();
        });
        colour("Command9", 1)->click();
        QCOMPARE(colour("Command9", 1)->color(), 0x00FFFFu);
        // Confirmed on a stop-name colour button.
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(QColor(0x40, 0x50, 0x60));
            static_cast<QDialog *>(d)->accept();
        });
        colour("Command9", 1)->click();
        QCOMPARE(colour("Command9", 1)->color(), 0x605040u);
    }

    void fixedDate()
    {
        box("chkUseSeiriPrev")->setChecked(true); // the date frame is in use only with the preview
        const QString today = label("Label10")->text();
        whenModal<QDialog>([](QDialog *d) { d->reject(); });
        button("Command7")->click();
        QCOMPARE(label("Label10")->text(), today);

        whenModal<QDialog>([](QDialog *d) {
            // Without a calendar in the dialog no date would be set, and the comparison with
            // 2008/03/05 below would fail.
            if (auto *calendar = d->findChild<QCalendarWidget *>()) calendar->setSelectedDate(QDate(2008, 3, 5));
            static_cast<QDialog *>(d)->accept();
        });
        button("Command7")->click();
        // Month and day are padded to two places, the same form as today's date at load.
        QCOMPARE(label("Label10")->text(), QStringLiteral("2008/03/05"));
    }

    void folderAndFilePickers()
    {
        QTemporaryDir dir;
        // A text that differs from anything the picker could return, so a cancelled dialog that
        // still wrote to the field would show up.
        edit("Text2", 1)->setText(QStringLiteral("old"));
        rejectModal();
        button("Command3", 1)->click();
        QCOMPARE(edit("Text2", 1)->text(), QStringLiteral("old"));
        whenModal<QFileDialog>([&dir](QFileDialog *d) {
            d->setDirectory(dir.path());
            // QFileDialog makes accept() protected, so it is called through QDialog, where it is
            // public. The call is virtual and still runs the file dialog's own version.
            static_cast<QDialog *>(d)->accept();
        });
        button("Command3", 1)->click();
        QCOMPARE(edit("Text2", 1)->text(), QDir::toNativeSeparators(dir.path()));
        // Each picker opens where its field points.
        QString startedIn;
        whenModal<QFileDialog>([&startedIn](QFileDialog *d) {
            startedIn = d->directory().absolutePath();
            d->reject();
        });
        button("Command3", 1)->click();
        QCOMPARE(startedIn, dir.path());

        const QString wav = dir.filePath(QStringLiteral("step.wav"));
        QFile f(wav);
        // Opening for writing is enough to create step.wav. It has no contents, yet its path must
        // be taken into the field: a sound that cannot be played is not refused.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString title;
        QStringList filters;
        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            chooseFile(d, wav);
            static_cast<QDialog *>(d)->accept();
        });
        button("cmdSelectSound", 8)->click();
        QCOMPARE(path("txtSelectSound", 8)->text(), QDir::toNativeSeparators(wav));
        QCOMPARE(title, QStringLiteral("サウンドの選択"));
        QCOMPARE(filters, QStringList({u"Waveサウンド(*.wav) (*.wav)"_s, u"MP3サウンド(*.mp3) (*.mp3)"_s,
                                       u"MIDIシーケンス(*.mid) (*.mid)"_s}));
        // Emptied because it still holds dir.path() from the folder picker, which would satisfy
        // the comparison below even if this picker never opened.
        startedIn.clear();
        whenModal<QFileDialog>([&startedIn](QFileDialog *d) {
            startedIn = d->directory().absolutePath();
            d->reject();
        });
        button("cmdSelectSound", 8)->click();
        QCOMPARE(path("txtSelectSound", 8)->text(), QDir::toNativeSeparators(wav));
        // The field now holds the full path of the file, and the picker has to open in the folder
        // that contains it.
        QCOMPARE(startedIn, dir.path());

        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->reject();
        });
        option("Option3", 1)->setChecked(true); // the image pickers work once panels are chosen one by one
        button("Command6", 2)->click();
        QCOMPARE(title, QStringLiteral("パネル画像の選択"));
        QCOMPARE(filters, QStringList({u"ビットマップ(*.bmp) (*.bmp)"_s, u"GIF画像(*.gif) (*.gif)"_s, u"JPEG画像(*.jpg) (*.jpg)"_s}));
        QVERIFY(edit("txtSelectPanel", 2)->text().isEmpty());

        // click() does nothing on a disabled button. With the old title removed, a title that
        // stays empty shows that no picker came up.
        title.clear();
        button("Command1")->click(); // disabled while the preview is off
        QVERIFY(title.isEmpty());
        box("chkUseSeiriPrev")->setChecked(true);
        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->reject();
        });
        // A cancelled choice is no plug-in either: the error box, nothing changed.
        QString boxTitle, boxText;
        QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
        // Two drivers wait at once. Each acts only on its own type of dialog, so this one keeps
        // polling while the file dialog is up and takes over when the error box follows it. The
        // order in which they are queued does not matter.
        whenModal<QMessageBox>([&](QMessageBox *box) {
            boxTitle = box->windowTitle();
            boxText = box->text();
            boxIcon = box->icon();
            box->accept();
        });
        button("Command1")->click();
        QCOMPARE(title, QStringLiteral("プラグインの選択"));
        QCOMPARE(filters, QStringList({u"整理券プラグイン(*.4SP) (*.4SP)"_s}));
        QCOMPARE(boxTitle, QStringLiteral("プラグインロードエラー"));
        QCOMPARE(boxText, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        QCOMPARE(boxIcon, QMessageBox::Critical);
        QVERIFY(edit("txtSeiriPlgDir")->text().isEmpty());

    }

    // A plug-in chosen with the browse button: its path, its description,
    // and the panel's preview strip sized and offered its companies.
    void choosingAPluginDescribesIt()
    {
        // LUMIKA_SAMPLES is a macro holding a string literal, joined to the rest of the path at
        // compile time, so the build has to define it.
        const QString plugin = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        box("chkUseSeiriPrev")->setChecked(true);
        whenModal<QFileDialog>([&](QFileDialog *d) {
            chooseFile(d, plugin);
            static_cast<QDialog *>(d)->accept();
        });
        button("Command1")->click();
        QCOMPARE(edit("txtSeiriPlgDir")->text(), plugin);
        QCOMPARE(properties()->count(), 10); // with barcode support
        QCOMPARE(properties()->item(4)->text(), QStringLiteral("バーコード印字 ---> 可能"));
        QVERIFY(!notes()->toPlainText().isEmpty());
        frmCtl &ctl = ctx->ctl();
        QCOMPARE(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 3);
        QCOMPARE(ctl.companyIndex(), -1); // none chosen until the user picks one
        // The label has exactly the ticket's own size because this ticket fits the strip;
        // typingAPluginPathDescribesIt() covers one that has to be scaled.
        QCOMPARE(ctl.findChild<QLabel *>(QStringLiteral("picSeirikenPrev"))->size(), QSize(216, 114));
        QCOMPARE(ctl.ticket().size(), QSize(216, 114));

        // Chosen again: the list holds its companies once.
        whenModal<QFileDialog>([&](QFileDialog *d) {
            chooseFile(d, plugin);
            static_cast<QDialog *>(d)->accept();
        });
        button("Command1")->click();
        // Loading has to replace the companies rather than add to them; otherwise the count would
        // be 6 here.
        QCOMPARE(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 3);

        // The clear button empties the dialog's part only.
        button("Command11")->click();
        QVERIFY(edit("txtSeiriPlgDir")->text().isEmpty());
        QCOMPARE(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 3);
    }

    // A path typed into the field and left works as one chosen with "...";
    // a file that is no plug-in is refused and the previous path comes back.
    // A ticket taller than the strip is shown whole, scaled down, clear of
    // the company row; the picture keeps the ticket's own size.
    void typingAPluginPathDescribesIt()
    {
        frmCtl &ctl = ctx->ctl();
        opt->show();
        opt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opt));
        // Page 5 must be in front and the preview switched on before typing, as a hidden or
        // disabled field cannot take the focus.
        option("Option1", 5)->click();
        clickBox(box("chkUseSeiriPrev"));
        QVERIFY(edit("txtSeiriPlgDir")->isEnabled());
        auto typeAndLeave = [this](const QString &path) {
            // Done on every call, because a message box from the call before may have taken the
            // activation, and hasFocus() is true only in an active window.
            opt->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(opt));
            edit("txtSeiriPlgDir")->setFocus();
            // Selects the old path so that the first key replaces it; otherwise the new text would
            // be added to it.
            edit("txtSeiriPlgDir")->selectAll();
            QTest::keyClicks(edit("txtSeiriPlgDir"), path);
            // Leaving the field by its focus going elsewhere, as a click away does.
            QVERIFY(edit("txtSeiriPlgDir")->hasFocus());
            // Typing alone loads nothing. Moving the focus away is what makes the dialog take the
            // path, so a refused file opens its error box inside this call.
            properties()->setFocus();
        };
        const QString barcode = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        typeAndLeave(barcode);
        QCOMPARE(properties()->count(), 10);
        QVERIFY(notes()->toPlainText().contains(QStringLiteral("NW-7")));
        QCOMPARE(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 3);
        QCOMPARE(ctl.ticket().size(), QSize(216, 114));
        QCOMPARE(ctl.findChild<QLabel *>(QStringLiteral("picSeirikenPrev"))->size(), QSize(216, 114));

        QString boxText;
        // Queued before the typing, since the box is modal and typeAndLeave() cannot return until
        // something closes it.
        whenModal<QMessageBox>([&](QMessageBox *box) {
            boxText = box->text();
            box->accept();
        });
        typeAndLeave(QStringLiteral(LUMIKA_SAMPLES "/route1-fares.csv"));
        QCOMPARE(boxText, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        QCOMPARE(edit("txtSeiriPlgDir")->text(), barcode);
        QCOMPARE(properties()->count(), 10);

        typeAndLeave(QStringLiteral(LUMIKA_SAMPLES "/tickets/vertical.4SP"));
        QCOMPARE(properties()->count(), 6);
        // The vertical ticket has no companies, so the three of the barcode ticket must be gone
        // from the list.
        QCOMPARE(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 0);
        QCOMPARE(ctl.ticket().size(), QSize(120, 230));
        const QRect shown = ctl.findChild<QLabel *>(QStringLiteral("picSeirikenPrev"))->geometry();
        QVERIFY2(frmCtl::previewRoom().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QCOMPARE(shown.height(), frmCtl::previewRoom().height());
        // Cross-multiplied to stay in whole numbers: a difference of up to 230 means that the
        // width is within one pixel of height * 120 / 230. At a height of 115, widths 59 to 61
        // pass and 62 fails.
        QVERIFY(qAbs(shown.width() * 230 - shown.height() * 120) <= 230); // the aspect kept
        QVERIFY(!shown.intersects(ctl.findChild<QComboBox *>(QStringLiteral("Combo1"))->geometry()));
        QVERIFY(!shown.intersects(ctl.findChild<QLabel *>(QStringLiteral("lblCompany"))->geometry()));
        // The picture in the label is already scaled to the label's size, while ctl.ticket() keeps
        // 120 by 230.
        QCOMPARE(ctl.findChild<QLabel *>(QStringLiteral("picSeirikenPrev"))->pixmap().size(), shown.size());
        opt->hide();
    }

    // A chosen sound the slots could not play is pointed out beside its
    // path; a long path keeps its file name in view, the tooltip has it whole.
    void soundFieldsSayWhatTheyHold()
    {
        QTemporaryDir dir;
        const QString deep = dir.filePath(QStringLiteral("とても長いフォルダの名前/サウンド/チャイム集/2026年版"));
        QVERIFY(QDir().mkpath(deep));
        const QString silent = deep + QStringLiteral("/ピンポン.wav");
        const QString good = deep + QStringLiteral("/チャイム.wav");
        // Named .wav but without wave data, so the warning can only come from looking into the
        // file, not from its ending.
        QVERIFY(testsounds::writeFile(silent, QByteArray("ID3 an MP3 by another name")));
        QVERIFY(testsounds::writeFile(good, testsounds::wavBytes(testsounds::pattern(441, 1), 1, 44100)));
        PathEdit *field = path("txtSelectSound", 0);
        auto choose = [this](const QString &path) {
            whenModal<QFileDialog>([path](QFileDialog *d) {
                chooseFile(d, path);
                static_cast<QDialog *>(d)->accept();
            });
            button("cmdSelectSound", 0)->click();
        };
        choose(silent);
        QCOMPARE(field->text(), QDir::toNativeSeparators(silent));
        QCOMPARE(field->warning(), QStringLiteral("このファイルは再生できません"));
        // Only the beginning is compared here, as more text may follow the path when there is a
        // warning. For the good file below, the tooltip must be the path and nothing else.
        QVERIFY(field->toolTip().startsWith(QDir::toNativeSeparators(silent)));
        // text() still returns the full path; only what is painted is shortened, with the cut
        // before the file name so that the name stays readable.
        QVERIFY2(field->shownText().endsWith(QStringLiteral("ピンポン.wav")), qPrintable(field->shownText()));
        QVERIFY(field->shownText().contains(QStringLiteral("…")));
        choose(good);
        QCOMPARE(field->text(), QDir::toNativeSeparators(good));
        QVERIFY(field->warning().isEmpty());
        QCOMPARE(field->toolTip(), QDir::toNativeSeparators(good));

        // A path typed in and left is checked the same way.
        opt->show();
        option("Option1", 4)->click();
        opt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opt));
        field->setFocus();
        field->selectAll();
        // The file does not exist. The field held a good sound before, so its warning is empty at
        // first and may appear only once the focus has moved on.
        QTest::keyClicks(field, dir.filePath(QStringLiteral("none.mid")));
        QVERIFY(field->warning().isEmpty()); // not while typing
        path("txtSelectSound", 1)->setFocus();
        QCOMPARE(field->warning(), QStringLiteral("このファイルは再生できません"));
        opt->hide();
    }

    // The property list shows whole rows, and no wrapped note ends in a
    // lone word.
    void wholeLines()
    {
        opt->show();
        option("Option1", 5)->click();
        box("chkUseSeiriPrev")->setChecked(true);
        // The plug-in has to be loaded first, because an empty list has no row whose height could
        // be measured.
        QVERIFY(opt->SetPlgin(QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP")) != 0);
        const int row = properties()->sizeHintForRow(0);
        const int view = properties()->viewport()->height();
        QVERIFY(view / row >= 3);
        // With rows of 16 pixels a view of 64 shows four whole ones, while a view of 70 would
        // leave 6 pixels of a cut row.
        QCOMPARE(view % row, 0);
        QCOMPARE(properties()->item(5)->toolTip(), properties()->item(5)->text());

        int wrapped = 0;
        for (const QLabel *label : opt->findChildren<QLabel *>()) {
            if (!label->wordWrap() || label->text().isEmpty()) continue;
            // Repeats the label's own line breaking with the same text, font and width, as QLabel
            // does not tell where its lines end.
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            std::vector<qreal> widths;
            layout.beginLayout();
            // Each createLine() goes on where the line before stopped and turns invalid once the
            // text is used up. The width must be set on a line before the next is created, and all
            // of it has to happen between beginLayout() and endLayout().
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->contentsRect().width());
                // The natural width is what the words take up, not the width the line was given,
                // which would be the same for all of them.
                widths.push_back(line.naturalTextWidth());
            }
            layout.endLayout();
            if (widths.size() < 2) continue;
            ++wrapped;
            const qreal longest = *std::max_element(widths.begin(), widths.end());
            // The last line must reach a third of the longest: with a longest line of 300 pixels,
            // 100 passes and 99 fails.
            QVERIFY2(widths.back() * 3 >= longest, qPrintable(label->objectName()));
        }
        // Makes sure that the loop really measured something; without wrapped labels it would pass
        // with nothing checked.
        QVERIFY(wrapped >= 2);
        opt->hide();
    }

    void openFolderInFileManager()
    {
        // File links now go to this object instead of the desktop. The slot is found by its name
        // at run time, so openedUrl has to remain a slot that takes a QUrl.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
        QTemporaryDir dir;
        edit("Text2", 1)->setText(dir.path());
        button("Command10", 1)->click();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
        // Missing or empty folders are passed over without a word.
        for (const QString &folder : {dir.filePath(QStringLiteral("無い")), QString()}) {
            edit("Text2", 0)->setText(folder);
            button("Command10", 0)->click();
        }
        // Still the one entry from the existing folder, so neither the missing nor the empty one
        // was passed on.
        QCOMPARE(opened.size(), 1);
        // The handler holds for the whole application, so it is taken out again before the next
        // test.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // OK and the close box both apply the display settings, then hide.
    void leavingAppliesToBoard_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << false;
        QTest::newRow("close box") << true;
    }
    void leavingAppliesToBoard()
    {
        QFETCH(bool, closeBox);
        QStringList messages;
        // Messages go into a list instead of a box, so a message sent while the dialog is being
        // left does not stop the test to wait for an answer.
        ctx->setMessageBox([&messages](const QString &text, bool) { messages << text; });
        Form1 &board = ctx->form1();
        const auto cell = [&board](int i) { return board.findChild<M_Degit *>(QStringLiteral("Degit_%1").arg(i)); };
        opt->show(); // shows the settings; the edit comes after
        colour("Command8", 0)->setColor(0x010203);
        // The colour button has already changed, yet the board must keep its old colour until OK
        // or the close box.
        QVERIFY(cell(1)->BackColor() != 0x010203u); // nothing reaches the board before leaving
        if (closeBox) opt->close();
        else QTest::mouseClick(button("Command4"), Qt::LeftButton);
        QVERIFY(opt->isHidden());
        QCOMPARE(cell(1)->BackColor(), 0x010203u);
        // Cells 1 and 24 are both looked at, so the colour has to reach more than the first digit.
        QCOMPARE(cell(24)->BackColor(), 0x010203u);
    }

    // The dialog edits its own copy: the model takes the edits, the colour
    // chooser's custom colours among them, only when the dialog is left.
    void editsReachTheModelOnLeaving()
    {
        const Settings before = ctx->settings();
        opt->show();
        whenModal<QColorDialog>([](QColorDialog *d) {
            // Qt keeps the custom colours for the whole application and changes them at once, so
            // the check below also shows that the dialog does not pass them on early.
            QColorDialog::setCustomColor(0, QColor(9, 8, 7));
            d->setCurrentColor(QColor(1, 2, 3));
            static_cast<QDialog *>(d)->accept();
        });
        colour("Command8", 4)->click();
        edit("Text2", 1)->setText(u"/tmp/放送"_s);
        // Compares the complete settings, so a field that leaked into the model while the dialog
        // is open would be noticed whichever it is.
        QVERIFY(ctx->settings() == before);
        opt->close();
        QCOMPARE(ctx->settings().digitColors.smallUnlit, 0x030201u);
        QCOMPARE(ctx->settings().folders.broadcastFolder, u"/tmp/放送"_s);
        // Custom colours use the same byte order as the others: QColor(9, 8, 7) is stored as
        // 0x070809.
        QCOMPARE(ctx->settings().customColors[0], 0x070809u);
        // The console part has no edits in this test and must come through unchanged when the
        // dialog writes its values back.
        QVERIFY(ctx->settings().console == before.console);
    }

    void clearPluginButton()
    {
        box("chkUseSeiriPrev")->setChecked(true);
        // setText() does not count as finished editing in Qt, so a made-up path can stand here.
        // The list and the notes are filled by hand too, and no plug-in file is needed.
        edit("txtSeiriPlgDir")->setText(QStringLiteral("/x/a.4SP"));
        properties()->addItem(QStringLiteral("日付の印字 ---> 可能"));
        notes()->setPlainText(QStringLiteral("注記"));
        button("Command11")->click();
        QVERIFY(edit("txtSeiriPlgDir")->text().isEmpty());
        QCOMPARE(properties()->count(), 0);
        QVERIFY(notes()->toPlainText().isEmpty());
    }

private:
    QRadioButton *option(const char *name, int index = -1) const { return control<QRadioButton>(*opt, name, index); }
    QGroupBox *frame(const char *name, int index = -1) const { return control<QGroupBox>(*opt, name, index); }
    QWidget *widget(const char *name) const { return control<QWidget>(*opt, name); }
    QComboBox *list(const char *name, int index = -1) const { return control<QComboBox>(*opt, name, index); }
    QCheckBox *box(const char *name, int index = -1) const { return control<QCheckBox>(*opt, name, index); }
    ColorButton *colour(const char *name, int index) const { return control<ColorButton>(*opt, name, index); }
    QPushButton *button(const char *name, int index = -1) const { return control<QPushButton>(*opt, name, index); }
    QLineEdit *edit(const char *name, int index = -1) const { return control<QLineEdit>(*opt, name, index); }
    PathEdit *path(const char *name, int index) const { return control<PathEdit>(*opt, name, index); }
    M_Degit *digits(const char *name) const { return control<M_Degit>(*opt, name); }
    QLabel *label(const char *name) const { return control<QLabel>(*opt, name); }
    // The clear button and every plug-in load work on this list and on the notes together, so
    // tests look at both through these two helpers.
    QListWidget *properties() const { return control<QListWidget>(*opt, "List1"); }
    QTextEdit *notes() const { return control<QTextEdit>(*opt, "txtPlginComment"); }

    // Filled only through openedUrl(), and not reset by init() or cleanup(); another test that
    // uses it would have to clear it first.
    QList<QUrl> opened;
    // Lives as long as the test object, so the settings path handed out in init() stays usable for
    // every context. The folder is removed at the end.
    QTemporaryDir settingsDir;
    std::unique_ptr<AppContext> ctx;
    frmOption *opt = nullptr;
};

// Builds a full QApplication, which the widgets need, unlike the numbering tests.
QTEST_MAIN(TstFrmOption)
#include "tst_frmoption.moc"
