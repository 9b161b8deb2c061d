// The options dialog: defaults after load, page switching, the enable rules
// of the information digits and the frames, and the pickers behind its buttons.
#include "ModalDriver.h"
#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/M_Degit.h"
#include "options/ColorButton.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "gui/Colors.h"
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

QString enabledMask(frmOption &o)
{
    QString m;
    for (QComboBox *c : o.Combo4) m += c->isEnabled() ? u'1' : u'0';
    m += o.Check3[4]->isEnabled() ? u'1' : u'0';
    return m;
}

} // namespace

class TstFrmOption : public QObject {
    Q_OBJECT
public slots:
    // Stands in for the desktop's file manager.
    void openedUrl(const QUrl &url) { opened << url; }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        ctx = std::make_unique<AppContext>();
        ctx->setSettingsFile(settingsDir.filePath(QStringLiteral("none.in4"))); // the defaults
        ctx->start();
        opt = &ctx->option();
    }
    void cleanup()
    {
        opt = nullptr;
        ctx.reset();
    }

    void defaultsAfterLoad()
    {
        QCOMPARE(opt->windowTitle(), QStringLiteral("オプション"));
        QCOMPARE(opt->size(), QSize(638, 374));
        QVERIFY(opt->isHidden());
        QVERIFY(opt->Option1[0]->isChecked());
        for (int i = 0; i < 6; ++i) QCOMPARE(!opt->Frame1[i]->isHidden(), i == 0);
        QVERIFY(!opt->Option1[1]->isEnabled());

        QCOMPARE(opt->Combo2->count(), 12);
        QCOMPARE(opt->Combo2->currentIndex(), 0);
        QCOMPARE(opt->Combo2->itemText(0), QStringLiteral("1,2,3... 24 （既定の表示）"));
        QCOMPARE(opt->Combo2->itemText(1), QStringLiteral("0,1,2... 23"));
        QCOMPARE(opt->Combo2->itemText(6), QStringLiteral("「券なし」、1,2... 23"));
        QCOMPARE(opt->Combo2->itemText(11), QStringLiteral("(無地)、2,3... 24"));
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(opt->Combo4[i]->count(), i == 4 ? 150 : 24);
            QCOMPARE(opt->Combo4[i]->currentIndex(), 0);
            QCOMPARE(opt->Combo4[i]->itemText(0), QStringLiteral("1"));
        }
        QCOMPARE(opt->Combo4[4]->itemText(149), QStringLiteral("150"));
        QCOMPARE(opt->Combo1->count(), 150);
        QCOMPARE(opt->Combo1->currentIndex(), 0);
        QCOMPARE(opt->Combo3->count(), 5);
        QCOMPARE(opt->Combo3->currentIndex(), -1);
        QCOMPARE(opt->Label10->text(), QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));

        // Option groups and boxes
        QVERIFY(opt->Check1->isChecked());
        QVERIFY(opt->Option3[0]->isChecked() && opt->Option3[7]->isChecked() && opt->Option3[3]->isChecked() &&
                opt->Option3[4]->isChecked());
        QVERIFY(opt->Option5[1]->isChecked() && !opt->Frame2[1]->isHidden() && opt->Frame2[0]->isHidden());
        QVERIFY(opt->Option6[1]->isChecked() && opt->Option7[0]->isChecked());
        QVERIFY(opt->Option2[0]->isChecked() && opt->Option2[2]->isChecked());
        QVERIFY(opt->Option4[0]->isChecked());
        QVERIFY(!opt->chkUseSeiriPrev->isChecked() && opt->Frame10->isHidden() && opt->Frame7->isHidden());
        QVERIFY(!opt->txtSelectSound[2] && !opt->cmdSelectSound[2]);

        const std::uint32_t c5[3] = {0xFFFFFF, 0xC0FFC0, 0x80C0FF};
        const std::uint32_t c8[6] = {0x858585, 0x808DA7, 0x79B9FF, 0x646464, 0x728068, 0x6EC87E};
        for (int i = 0; i < 3; ++i) QCOMPARE(opt->Command5[i]->color(), c5[i]);
        for (int i = 0; i < 6; ++i) QCOMPARE(opt->Command8[i]->color(), c8[i]);
        QCOMPARE(opt->Command9[0]->color(), 0x808080u);
        QCOMPARE(opt->Command9[1]->color(), 0x00FFFFu);

        // The previews show the digit colours.
        struct Preview {
            M_Degit *d;
            int keta, size, style, first;
            const char *value;
        } previews[2] = {{opt->M_Degit1, 3, 2, 0, 0, "100"}, {opt->M_Degit2, 2, 3, 1, 3, "12"}};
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

    void pageButtons()
    {
        opt->show();
        for (int i : {3, 5, 2, 4, 0}) {
            clickBox(opt->Option1[i]);
            for (int k = 0; k < 6; ++k) QCOMPARE(opt->Frame1[k]->isVisible(), k == i);
        }
        clickBox(opt->Option1[1]); // disabled: page 1 never comes forward
        QVERIFY(opt->Frame1[1]->isHidden());
        QVERIFY(opt->Frame1[0]->isVisible());

        clickBox(opt->Option1[4]);
        clickBox(opt->Option5[0]);
        QVERIFY(opt->Frame2[0]->isVisible() && !opt->Frame2[1]->isVisible());
        clickBox(opt->Option5[1]);
        QVERIFY(!opt->Frame2[0]->isVisible() && opt->Frame2[1]->isVisible());
        // Page and sub-page stay between showings.
        opt->hide();
        opt->show();
        QVERIFY(opt->Frame1[4]->isVisible() && opt->Frame2[1]->isVisible());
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
        QTest::newRow("data column on") << "c3" << "000110" << false;
        QTest::newRow("data column on and off") << "c3 c3" << "000000" << false;
        QTest::newRow("ticket number by code") << "s1" << "010000" << false;
        QTest::newRow("checked twice by code") << "s1 s1" << "010000" << false;
        QTest::newRow("cleared by code") << "s2 u2" << "000000" << false;
        QTest::newRow("cleared when clear") << "u2" << "000000" << false;
        QTest::newRow("from zero needs section") << "c4" << "000000" << false;
        QTest::newRow("from zero with section") << "c0 c4" << "100001" << true;
        QTest::newRow("from zero box alone") << "c0 c4 c0" << "000000" << true;
        QTest::newRow("all four") << "c0 c1 s2 c3" << "111111" << false;
    }
    void informationDigitRule()
    {
        QFETCH(QString, actions);
        QFETCH(QString, mask);
        QFETCH(bool, fromZero);
        opt->show();
        clickBox(opt->Option1[2]);
        for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
            QCheckBox *box = opt->Check3[a.mid(1).toInt()];
            if (a[0] == u'c') clickBox(box);
            else box->setChecked(a[0] == u's');
        }
        QCOMPARE(enabledMask(*opt), mask);
        QCOMPARE(opt->Check3[4]->isChecked(), fromZero);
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
        QTest::newRow("inside a frame") << "o1 o6 o2 o5" << true;
        QTest::newRow("by code") << "s1" << true;
        QTest::newRow("by code back") << "s1 s0" << false;
    }
    void panelImageFrames()
    {
        QFETCH(QString, actions);
        QFETCH(bool, shown);
        for (const QString &a : actions.split(u' ', Qt::SkipEmptyParts)) {
            QRadioButton *b = opt->Option3[a.mid(1).toInt()];
            if (a[0] == u'o') clickBox(b);
            else b->setChecked(true);
        }
        for (QGroupBox *f : opt->Frame6) {
            QCOMPARE(!f->isHidden(), shown);
            QCOMPARE(f->isEnabled(), shown);
        }
    }

    void switchedFrames()
    {
        opt->show();
        clickBox(opt->Option1[5]);
        clickBox(opt->chkUseSeiriPrev);
        QVERIFY(opt->Frame10->isVisible() && opt->Frame10->isEnabled());
        QVERIFY(opt->Frame7->isVisible() && opt->Frame7->isEnabled());
        opt->chkUseSeiriPrev->setChecked(false);
        QVERIFY(!opt->Frame10->isVisible() && !opt->Frame10->isEnabled() && !opt->Frame7->isVisible());

        // Check1 flips Frame3 on every change.
        QVERIFY(opt->Frame3->isEnabled());
        opt->Check1->setChecked(false);
        QVERIFY(!opt->Frame3->isEnabled());
        opt->Check1->setChecked(true);
        QVERIFY(opt->Frame3->isEnabled());
    }

    void previewColourFollowsItsButtonOnly()
    {
        const std::uint32_t d1[3] = {opt->M_Degit1->BackColor(), opt->M_Degit1->BaseForeColor(),
                                     opt->M_Degit1->DegitForeColor()};
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(QColor(1, 2, 3));
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command8[4]->click();
        QCOMPARE(opt->Command8[4]->color(), 0x030201u);
        QCOMPARE(opt->M_Degit2->BaseForeColor(), 0x030201u);
        QCOMPARE(opt->M_Degit2->BackColor(), 0x646464u);
        QCOMPARE(opt->M_Degit2->DegitForeColor(), 0x6EC87Eu);
        QCOMPARE(opt->M_Degit1->BackColor(), d1[0]);
        QCOMPARE(opt->M_Degit1->BaseForeColor(), d1[1]);
        QCOMPARE(opt->M_Degit1->DegitForeColor(), d1[2]);

        // Cancelled: the button keeps its colour.
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(Qt::white);
            d->reject();
        });
        opt->Command9[1]->click();
        QCOMPARE(opt->Command9[1]->color(), 0x00FFFFu);
        // Confirmed on a stop-name colour button.
        whenModal<QColorDialog>([](QColorDialog *d) {
            d->setCurrentColor(QColor(0x40, 0x50, 0x60));
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command9[1]->click();
        QCOMPARE(opt->Command9[1]->color(), 0x605040u);
    }

    void fixedDate()
    {
        opt->chkUseSeiriPrev->setChecked(true); // the date frame is in use only with the preview
        const QString today = opt->Label10->text();
        whenModal<QDialog>([](QDialog *d) { d->reject(); });
        opt->Command7->click();
        QCOMPARE(opt->Label10->text(), today);

        whenModal<QDialog>([](QDialog *d) {
            if (auto *calendar = d->findChild<QCalendarWidget *>()) calendar->setSelectedDate(QDate(2008, 3, 5));
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command7->click();
        QCOMPARE(opt->Label10->text(), QStringLiteral("2008/03/05"));
    }

    void folderAndFilePickers()
    {
        QTemporaryDir dir;
        opt->Text2[1]->setText(QStringLiteral("old"));
        rejectModal();
        opt->Command3[1]->click();
        QCOMPARE(opt->Text2[1]->text(), QStringLiteral("old"));
        whenModal<QFileDialog>([&dir](QFileDialog *d) {
            d->setDirectory(dir.path());
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command3[1]->click();
        QCOMPARE(opt->Text2[1]->text(), QDir::toNativeSeparators(dir.path()));
        // Each picker opens where its field points.
        QString startedIn;
        whenModal<QFileDialog>([&startedIn](QFileDialog *d) {
            startedIn = d->directory().absolutePath();
            d->reject();
        });
        opt->Command3[1]->click();
        QCOMPARE(startedIn, dir.path());

        const QString wav = dir.filePath(QStringLiteral("step.wav"));
        QFile f(wav);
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
        opt->cmdSelectSound[8]->click();
        QCOMPARE(opt->txtSelectSound[8]->text(), QDir::toNativeSeparators(wav));
        QCOMPARE(title, QStringLiteral("サウンドの選択"));
        QCOMPARE(filters, QStringList({u"Waveサウンド(*.wav) (*.wav)"_s, u"MP3サウンド(*.mp3) (*.mp3)"_s,
                                       u"MIDIシーケンス(*.mid) (*.mid)"_s}));
        startedIn.clear();
        whenModal<QFileDialog>([&startedIn](QFileDialog *d) {
            startedIn = d->directory().absolutePath();
            d->reject();
        });
        opt->cmdSelectSound[8]->click();
        QCOMPARE(opt->txtSelectSound[8]->text(), QDir::toNativeSeparators(wav));
        QCOMPARE(startedIn, dir.path());

        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->reject();
        });
        opt->Option3[1]->setChecked(true); // the image pickers work once panels are chosen one by one
        opt->Command6[2]->click();
        QCOMPARE(title, QStringLiteral("パネル画像の選択"));
        QCOMPARE(filters, QStringList({u"ビットマップ(*.bmp) (*.bmp)"_s, u"GIF画像(*.gif) (*.gif)"_s, u"JPEG画像(*.jpg) (*.jpg)"_s}));
        QVERIFY(opt->txtSelectPanel[2]->text().isEmpty());

        title.clear();
        opt->Command1->click(); // disabled while the preview is off
        QVERIFY(title.isEmpty());
        opt->chkUseSeiriPrev->setChecked(true);
        whenModal<QFileDialog>([&](QFileDialog *d) {
            title = d->windowTitle();
            filters = d->nameFilters();
            d->reject();
        });
        // A cancelled choice is no plug-in either: the error box, nothing changed.
        QString boxTitle, boxText;
        QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
        whenModal<QMessageBox>([&](QMessageBox *box) {
            boxTitle = box->windowTitle();
            boxText = box->text();
            boxIcon = box->icon();
            box->accept();
        });
        opt->Command1->click();
        QCOMPARE(title, QStringLiteral("プラグインの選択"));
        QCOMPARE(filters, QStringList({u"整理券プラグイン(*.4SP) (*.4SP)"_s}));
        QCOMPARE(boxTitle, QStringLiteral("プラグインロードエラー"));
        QCOMPARE(boxText, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        QCOMPARE(boxIcon, QMessageBox::Critical);
        QVERIFY(opt->txtSeiriPlgDir->text().isEmpty());

    }

    // A plug-in chosen with the browse button: its path, its description,
    // and the panel's preview strip sized and offered its companies.
    void choosingAPluginDescribesIt()
    {
        const QString plugin = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        opt->chkUseSeiriPrev->setChecked(true);
        whenModal<QFileDialog>([&](QFileDialog *d) {
            chooseFile(d, plugin);
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command1->click();
        QCOMPARE(opt->txtSeiriPlgDir->text(), plugin);
        QCOMPARE(opt->List1->count(), 10); // with barcode support
        QCOMPARE(opt->List1->item(4)->text(), QStringLiteral("バーコード印字 ---> 可能"));
        QVERIFY(!opt->txtPlginComment->toPlainText().isEmpty());
        frmCtl &ctl = ctx->ctl();
        QCOMPARE(ctl.Combo1->count(), 3);
        QCOMPARE(ctl.companyIndex(), -1); // none chosen until the user picks one
        QCOMPARE(ctl.picSeirikenPrev->size(), QSize(216, 114));
        QCOMPARE(ctl.previewImage.size(), QSize(216, 114));

        // Chosen again: the list holds its companies once.
        whenModal<QFileDialog>([&](QFileDialog *d) {
            chooseFile(d, plugin);
            static_cast<QDialog *>(d)->accept();
        });
        opt->Command1->click();
        QCOMPARE(ctl.Combo1->count(), 3);

        // The clear button empties the dialog's part only.
        opt->Command11->click();
        QVERIFY(opt->txtSeiriPlgDir->text().isEmpty());
        QCOMPARE(ctl.Combo1->count(), 3);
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
        opt->Option1[5]->click();
        clickBox(opt->chkUseSeiriPrev);
        QVERIFY(opt->txtSeiriPlgDir->isEnabled());
        auto typeAndLeave = [this](const QString &path) {
            opt->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(opt));
            opt->txtSeiriPlgDir->setFocus();
            opt->txtSeiriPlgDir->selectAll();
            QTest::keyClicks(opt->txtSeiriPlgDir, path);
            // Leaving the field by its focus going elsewhere, as a click away does.
            QVERIFY(opt->txtSeiriPlgDir->hasFocus());
            opt->List1->setFocus();
        };
        const QString barcode = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        typeAndLeave(barcode);
        QCOMPARE(opt->List1->count(), 10);
        QVERIFY(opt->txtPlginComment->toPlainText().contains(QStringLiteral("NW-7")));
        QCOMPARE(ctl.Combo1->count(), 3);
        QCOMPARE(ctl.previewImage.size(), QSize(216, 114));
        QCOMPARE(ctl.picSeirikenPrev->size(), QSize(216, 114));

        QString boxText;
        whenModal<QMessageBox>([&](QMessageBox *box) {
            boxText = box->text();
            box->accept();
        });
        typeAndLeave(QStringLiteral(LUMIKA_SAMPLES "/route1-fares.csv"));
        QCOMPARE(boxText, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
        QCOMPARE(opt->txtSeiriPlgDir->text(), barcode);
        QCOMPARE(opt->List1->count(), 10);

        typeAndLeave(QStringLiteral(LUMIKA_SAMPLES "/tickets/vertical.4SP"));
        QCOMPARE(opt->List1->count(), 6);
        QCOMPARE(ctl.Combo1->count(), 0);
        QCOMPARE(ctl.previewImage.size(), QSize(120, 230));
        const QRect shown = ctl.picSeirikenPrev->geometry();
        QVERIFY2(frmCtl::previewRoom().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        QCOMPARE(shown.height(), frmCtl::previewRoom().height());
        QVERIFY(qAbs(shown.width() * 230 - shown.height() * 120) <= 230); // the aspect kept
        QVERIFY(!shown.intersects(ctl.Combo1->geometry()));
        QVERIFY(!shown.intersects(ctl.lblCompany->geometry()));
        QCOMPARE(ctl.picSeirikenPrev->pixmap().size(), shown.size());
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
        QVERIFY(testsounds::writeFile(silent, QByteArray("ID3 an MP3 by another name")));
        QVERIFY(testsounds::writeFile(good, testsounds::wavBytes(testsounds::pattern(441, 1), 1, 44100)));
        PathEdit *field = opt->txtSelectSound[0];
        auto choose = [this](const QString &path) {
            whenModal<QFileDialog>([path](QFileDialog *d) {
                chooseFile(d, path);
                static_cast<QDialog *>(d)->accept();
            });
            opt->cmdSelectSound[0]->click();
        };
        choose(silent);
        QCOMPARE(field->text(), QDir::toNativeSeparators(silent));
        QCOMPARE(field->warning(), QStringLiteral("このファイルは再生できません"));
        QVERIFY(field->toolTip().startsWith(QDir::toNativeSeparators(silent)));
        QVERIFY2(field->shownText().endsWith(QStringLiteral("ピンポン.wav")), qPrintable(field->shownText()));
        QVERIFY(field->shownText().contains(QStringLiteral("…")));
        choose(good);
        QCOMPARE(field->text(), QDir::toNativeSeparators(good));
        QVERIFY(field->warning().isEmpty());
        QCOMPARE(field->toolTip(), QDir::toNativeSeparators(good));

        // A path typed in and left is checked the same way.
        opt->show();
        opt->Option1[4]->click();
        opt->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opt));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, dir.filePath(QStringLiteral("none.mid")));
        QVERIFY(field->warning().isEmpty()); // not while typing
        opt->txtSelectSound[1]->setFocus();
        QCOMPARE(field->warning(), QStringLiteral("このファイルは再生できません"));
        opt->hide();
    }

    // The property list shows whole rows, and no wrapped note ends in a
    // lone word.
    void wholeLines()
    {
        opt->show();
        opt->Option1[5]->click();
        opt->chkUseSeiriPrev->setChecked(true);
        QVERIFY(opt->SetPlgin(QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP")) != 0);
        const int row = opt->List1->sizeHintForRow(0);
        const int view = opt->List1->viewport()->height();
        QVERIFY(view / row >= 3);
        QCOMPARE(view % row, 0);
        QCOMPARE(opt->List1->item(5)->toolTip(), opt->List1->item(5)->text());

        int wrapped = 0;
        for (const QLabel *label : opt->findChildren<QLabel *>()) {
            if (!label->wordWrap() || label->text().isEmpty()) continue;
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            std::vector<qreal> widths;
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->contentsRect().width());
                widths.push_back(line.naturalTextWidth());
            }
            layout.endLayout();
            if (widths.size() < 2) continue;
            ++wrapped;
            const qreal longest = *std::max_element(widths.begin(), widths.end());
            QVERIFY2(widths.back() * 3 >= longest, qPrintable(label->objectName()));
        }
        QVERIFY(wrapped >= 2);
        opt->hide();
    }

    void openFolderInFileManager()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedUrl");
        QTemporaryDir dir;
        opt->Text2[1]->setText(dir.path());
        opt->Command10[1]->click();
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(dir.path())});
        // Missing or empty folders are passed over without a word.
        for (const QString &folder : {dir.filePath(QStringLiteral("無い")), QString()}) {
            opt->Text2[0]->setText(folder);
            opt->Command10[0]->click();
        }
        QCOMPARE(opened.size(), 1);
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
        ctx->setMessageBox([&messages](const QString &text, bool) { messages << text; });
        Form1 &board = ctx->form1();
        opt->show(); // shows the settings; the edit comes after
        opt->Command8[0]->setColor(0x010203);
        QVERIFY(board.Degit[1]->BackColor() != 0x010203u); // nothing reaches the board before leaving
        if (closeBox) opt->close();
        else QTest::mouseClick(opt->Command4, Qt::LeftButton);
        QVERIFY(opt->isHidden());
        QCOMPARE(board.Degit[1]->BackColor(), 0x010203u);
        QCOMPARE(board.Degit[24]->BackColor(), 0x010203u);
    }

    void clearPluginButton()
    {
        opt->chkUseSeiriPrev->setChecked(true);
        opt->txtSeiriPlgDir->setText(QStringLiteral("/x/a.4SP"));
        opt->List1->addItem(QStringLiteral("日付の印字 ---> 可能"));
        opt->txtPlginComment->setPlainText(QStringLiteral("注記"));
        opt->Command11->click();
        QVERIFY(opt->txtSeiriPlgDir->text().isEmpty());
        QCOMPARE(opt->List1->count(), 0);
        QVERIFY(opt->txtPlginComment->toPlainText().isEmpty());
    }

private:
    QList<QUrl> opened;
    QTemporaryDir settingsDir;
    std::unique_ptr<AppContext> ctx;
    frmOption *opt = nullptr;
};

QTEST_MAIN(TstFrmOption)
#include "tst_frmoption.moc"
