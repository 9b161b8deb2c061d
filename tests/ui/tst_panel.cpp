// The control panel's own behaviour: exit, version dialog, settings button,
// sliders and the entry-frame switch.
#include "UiFixture.h"
#include "board/DisplayPrefs.h"
#include "lumika/BuildInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>

class TestPanel : public QObject {
    Q_OBJECT

    // Runs check on the next modal dialog, then closes it with accept.
    static void onNextModal(std::function<void(QWidget *)> check)
    {
        QTimer::singleShot(0, [check] {
            QWidget *w = QApplication::activeModalWidget();
            QVERIFY(w);
            check(w);
            if (auto *d = qobject_cast<QDialog *>(w)) d->accept();
        });
    }

private slots:
    void exitAsksFirst()
    {
        UiFixture ui;
        int ended = 0;
        ui.ctl().endApplication = [&] { ++ended; };
        ui.ctl().confirmExit = [] { return false; };
        QVERIFY(!ui.ctl().close());
        QVERIFY(!ui.board().close()); // the board asks through the panel
        QVERIFY(ui.ctl().isVisible() && ui.board().isVisible());
        QCOMPARE(ended, 0);

        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        ui.ctl().confirmExit = [] { return true; };
        QVERIFY(ui.ctl().close());
        QCOMPARE(ended, 1);
        QCOMPARE(ui.chimei(), QString()); // the stop name is cleared on the way out
    }

    // The real question: its title, text, icon and Japanese buttons.
    void exitQuestionAsItIsAsked()
    {
        UiFixture ui;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton *b : box->buttons()) buttons << b->text();
            box->button(QMessageBox::No)->click();
        });
        ui.ctl().confirmExit = ui.askExitQuestion;
        QVERIFY(!ui.ctl().close());
        QCOMPARE(title, QStringLiteral("ルミカの終了確認"));
        QCOMPARE(text, QStringLiteral("ルミカを終了しますか？"));
        QCOMPARE(icon, QMessageBox::Question);
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("いいえ(&N)"), QStringLiteral("はい(&Y)")}));
        QVERIFY(ui.ctl().isVisible());
    }

    void versionDialogLocksTheBoard()
    {
        UiFixture ui;
        QString text;
        bool boardEnabled = true;
        onNextModal([&](QWidget *w) {
            text = w->findChild<QLabel *>(QStringLiteral("text"))->text();
            boardEnabled = ui.board().isEnabled();
        });
        QTest::mouseClick(ui.panelButton(QStringLiteral("Command8")), Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("型番：%1\nバージョン：%2\n\n")
                           .arg(ui.ctx.modelName(), QString::fromLatin1(lumika::kVersion)));
        QVERIFY(!boardEnabled);
        QVERIFY(ui.board().isEnabled());
    }

    // A copy of the program under another name is a board of that name: its
    // caption, its version dialog and its sound slots all take it.
    void modelNameReachesEveryPlaceThatShowsIt()
    {
        QTemporaryDir dir;
        AppContext ctx(QStringLiteral("Board"));
        ctx.setMessageBox([](const QString &, bool) {});
        ctx.broadcast().createSpeech = [] { return std::unique_ptr<sound::SpeechVoice>(); };
        ctx.setSettingsFile(dir.filePath(QStringLiteral("Board.in4")));
        ctx.start();
        QCOMPARE(ctx.form1().windowTitle(), QStringLiteral("ルミカ - 型番:Board"));
        QCOMPARE(ctx.sound().alias(QStringLiteral("S4")), QStringLiteral("BoardS4"));
        QString text;
        onNextModal([&text](QWidget *w) { text = w->findChild<QLabel *>(QStringLiteral("text"))->text(); });
        QTest::mouseClick(ctx.ctl().findChild<QPushButton *>(QStringLiteral("Command8")), Qt::LeftButton);
        QVERIFY2(text.startsWith(QStringLiteral("型番：Board\n")), qPrintable(text));
    }

    void settingsButtonShowsOptionsModally()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        bool locked = false;
        onNextModal([&](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(&ui.opt()));
            locked = !ui.board().isEnabled() && !ui.ctl().isEnabled();
        });
        ui.board().setStopName(QStringLiteral("別の名前"));
        QTest::mouseClick(ui.panelButton(QStringLiteral("Command4")), Qt::LeftButton);
        QVERIFY(locked);
        QVERIFY(ui.board().isEnabled() && ui.ctl().isEnabled());
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1")); // the current stop, shown anew
    }

    // Which sound setting each key of the panel plays, all on "S1" without waiting.
    void eachKeyPlaysItsSound_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("sound");
        QTest::newRow("digit key") << QStringLiteral("CommandButton1_7") << QStringLiteral("key.wav");
        QTest::newRow("route key") << QStringLiteral("CommandButton1_10") << QStringLiteral("key.wav");
        QTest::newRow("route-digit list") << QStringLiteral("List2_2") << QStringLiteral("key.wav");
        QTest::newRow("section-digit list") << QStringLiteral("List3_1") << QStringLiteral("set.wav");
        QTest::newRow("route set, keypad") << QStringLiteral("Command1_1") << QStringLiteral("set.wav");
        QTest::newRow("route set, lists") << QStringLiteral("Command1_0") << QStringLiteral("set.wav");
    }
    void eachKeyPlaysItsSound()
    {
        QFETCH(QString, key);
        QFETCH(QString, sound);
        UiFixture ui;
        ui.ctx.settings().sounds.key = QStringLiteral("key.wav");
        ui.ctx.settings().sounds.routeSet = QStringLiteral("set.wav");
        if (key.startsWith(QStringLiteral("List"))) ui.bringListsForward();
        QWidget *w = ui.ctl().findChild<QWidget *>(key);
        QVERIFY(w);
        if (auto *list = qobject_cast<QListWidget *>(w)) {
            // A list hidden in this layout cannot be clicked: it reports the click.
            if (list->isHidden()) emit list->itemClicked(list->item(3));
            else QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        } else {
            if (key.startsWith(QStringLiteral("Command1_"))) ui.panelControl(QStringLiteral("Frame1_") + key.back())->raise();
            QTest::mouseClick(qobject_cast<QAbstractButton *>(w), Qt::LeftButton);
        }
        QVERIFY(!ui.sounds.isEmpty());
        QCOMPARE(ui.sounds.first().path, sound);
        QCOMPARE(ui.sounds.first().slot, QStringLiteral("S1"));
        QCOMPARE(ui.sounds.first().wait, 0);
    }

    void slidersSetTheScroll()
    {
        UiFixture ui;
        ui.panelControl<QScrollBar>(QStringLiteral("HScroll1_0"))->setValue(40);
        ui.panelControl<QScrollBar>(QStringLiteral("HScroll1_1"))->setValue(1500);
        QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label1_0"))->text(), QStringLiteral("40"));
        QCOMPARE(ui.panelControl<QLabel>(QStringLiteral("Label1_1"))->text(), QStringLiteral("1500"));
        QCOMPARE(ui.stopNameColumn().Speed(), 40);
        QCOMPARE(ui.stopNameColumn().ScrollStartWait(), 1500);
        // Kept in the settings, each slider its own value.
        QCOMPARE(ui.ctx.settings().console.scrollSpeed, 40);
        QCOMPARE(ui.ctx.settings().console.scrollStartWait, 1500);
    }

    // The switches the user works on the panel are kept in the settings (the
    // file writes them at exit); a switch the user touched is no longer grey.
    void consoleSwitchesReachTheSettings()
    {
        UiFixture ui;
        Settings &s = ui.ctx.settings();
        s.grayed.lateNightFare = true;
        s.grayed.previewOpen = true;
        QTest::mouseClick(ui.panelControl<QCheckBox>(QStringLiteral("Check2")), Qt::LeftButton);
        QVERIFY(s.console.lateNightFare);
        QVERIFY(!s.grayed.lateNightFare);
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QVERIFY(s.console.previewOpen);
        QVERIFY(!s.grayed.previewOpen);
        // Restored to what the settings hold, the strip changes nothing there.
        s.grayed.previewOpen = true;
        ui.ctl().restorePreviewOpen();
        QVERIFY(s.console.previewOpen && s.grayed.previewOpen);
        QTest::mouseClick(ui.panelButton(QStringLiteral("Check4")), Qt::LeftButton);
        QVERIFY(!s.console.previewOpen);
        QVERIFY(!s.grayed.previewOpen);
    }

    void doubleClickSwitchesTheEntryFrame()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        QWidget *keypadFrame = ui.panelControl(QStringLiteral("Frame1_1"));
        auto front = [&] { return ctl.childAt(QPoint(5, 100)) == keypadFrame ? 1 : 0; };
        QCOMPARE(front(), 1);
        QTest::mouseDClick(keypadFrame, Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(ui.ctx.settings().console.entryFrame, 1);
        QCOMPARE(front(), 0);
        QTest::mouseDClick(ui.panelControl(QStringLiteral("Frame1_0")), Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(ui.ctx.settings().console.entryFrame, 0);
        QCOMPARE(front(), 1);
        // The route display's labels are not the frame's free area.
        QTest::mouseDClick(ui.panelControl(QStringLiteral("Label2_0")), Qt::LeftButton);
        QTest::mouseDClick(ui.panelControl(QStringLiteral("Label2_2")), Qt::LeftButton);
        QCOMPARE(front(), 1);
    }

    // The frame behind the other is hidden, so its lists cost nothing at the
    // start; brought to the front, they show with their scroll range.
    void theFrameBehindIsHiddenUntilInFront()
    {
        UiFixture ui;
        QWidget *listFrame = ui.panelControl(QStringLiteral("Frame1_0"));
        QWidget *keypadFrame = ui.panelControl(QStringLiteral("Frame1_1"));
        QVERIFY(listFrame->isHidden());
        QVERIFY(!keypadFrame->isHidden());
        QTest::mouseDClick(keypadFrame, Qt::LeftButton, {}, QPoint(5, 100));
        QVERIFY(!listFrame->isHidden());
        QVERIFY(keypadFrame->isHidden());
        for (int k = 0; k < 5; ++k) {
            auto *list = ui.panelControl<QListWidget>(QStringLiteral("List2_%1").arg(k));
            QTRY_COMPARE(list->verticalScrollBar()->maximum(), list->count() - 1);
        }
        // Made late, they still take their places in the tab order.
        QStringList chain;
        QWidget *w = ui.panelControl(QStringLiteral("CommandButton1_11"));
        while (chain.size() < 10 && (w = w->nextInFocusChain()) != &ui.ctl())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(u"qt_")) chain << w->objectName();
        QCOMPARE(chain.join(u' '), QStringLiteral("List2_0 List2_1 List2_2 List2_3 List2_4 List3_0 List3_1 List3_2 "
                                                  "Command1_0 Command1_1"));
    }

    // The dash between route and section stands at the digits' middle height,
    // and the late-night box shows its frame on the navy face when it is off.
    void routeDashAndLateNightBoxShow()
    {
        UiFixture ui;
        QCOMPARE(ui.panelControl(QStringLiteral("Label2_1"))->geometry().center().y(),
                 ui.panelControl(QStringLiteral("Label2_0"))->geometry().center().y());
        QCheckBox *lateNight = ui.panelControl<QCheckBox>(QStringLiteral("Check2"));
        QVERIFY(!lateNight->isChecked());
        const QImage box = lateNight->grab().toImage();
        const QColor caption(0xFF, 0xFF, 0xC0);
        int framePixels = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < 20; ++x) framePixels += box.pixelColor(x, y) == caption;
        QVERIFY2(framePixels >= 30, qPrintable(QString::number(framePixels)));
    }

    // The value windows' frames, the checked box's square and the route
    // digits keep their colours, also on a locked console.
    void captionsKeepTheirColours()
    {
        UiFixture ui;
        const QImage value = ui.panelControl(QStringLiteral("Label1_0"))->grab().toImage();
        QCOMPARE(value.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
        QCOMPARE(value.pixelColor(value.width() / 2, value.height() - 1), QColor(0x80, 0x80, 0x80));
        QCOMPARE(value.pixelColor(2, value.height() / 2), QColor(Qt::black));

        QCheckBox *lateNight = ui.panelControl<QCheckBox>(QStringLiteral("Check2"));
        lateNight->setChecked(true);
        const QImage box = lateNight->grab().toImage();
        QCOMPARE(box.pixelColor(5, box.height() / 2), QColor(0xFF, 0xFF, 0xC0));

        ui.ctl().setEntryLocked(true);
        QWidget *digits = ui.panelControl(QStringLiteral("Label2_0"));
        QVERIFY(!digits->isEnabled());
        qobject_cast<QLabel *>(digits)->setText(QStringLiteral("88888"));
        const QImage lit = digits->grab().toImage();
        int amber = 0;
        for (int y = 0; y < lit.height(); ++y)
            for (int x = 0; x < lit.width(); ++x) amber += lit.pixelColor(x, y) == QColor(0xFF, 0x80, 0x00);
        QVERIFY2(amber > 20, qPrintable(QString::number(amber)));
    }

    void previewToggleWidensThePanel()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        QPushButton *toggle = ui.panelButton(QStringLiteral("Check4"));
        QCOMPARE(ctl.width(), 353);
        QCOMPARE(toggle->toolTip(), QStringLiteral("整理券プレビューを開きます"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(ctl.width(), 594);
        QCOMPARE(toggle->text(), QStringLiteral("<<"));
        QCOMPARE(toggle->toolTip(), QStringLiteral("整理券プレビューを隠します"));
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(ctl.width(), 353);
        QCOMPARE(toggle->text(), QStringLiteral(">>"));
    }

    // The start-up polishes the console and lays out its digit lists before
    // it is shown: shown, it is the console shown without that, pixel for
    // pixel, and its lists answer the keys as before.
    void consolePreparedAheadLooksTheSame()
    {
        UiFixture ui;
        const auto shown = [&ui](bool prepared) {
            frmCtl ctl(ui.ctx.settings(), ui.ctx.sound(), ui.ctx.broadcast());
            if (prepared) ctl.prepareToShow();
            ctl.Load();
            ctl.show();
            return QTest::qWaitForWindowExposed(&ctl) ? ctl.grab().toImage() : QImage();
        };
        const QImage plain = shown(false);
        QVERIFY(!plain.isNull());
        QCOMPARE(shown(true), plain);
    }

    void keysAreRounded()
    {
        UiFixture ui;
        const QRegion mask = ui.panelButton(QStringLiteral("CommandButton1_5"))->mask();
        QVERIFY(!mask.contains(QPoint(1, 1)));
        QVERIFY(!mask.contains(QPoint(2, 2)));
        QVERIFY(mask.contains(QPoint(3, 2)));
        QVERIFY(mask.contains(QPoint(27, 23)));
        QVERIFY(!mask.contains(QPoint(27, 24)));
        QVERIFY(!mask.contains(QPoint(28, 12)));
    }

    // The company list has its caption, and the company chosen there comes
    // back at the next start (kept beside the zoom, not in the settings file)
    // once a plug-in offers it again.
    void companyChoiceIsRemembered()
    {
        QTemporaryDir prefsDir;
        const QString prefs = prefsDir.filePath(QStringLiteral("display.ini"));
        const auto keepPrefs = [&prefs](AppContext &c) { c.setDisplayPrefsFile(prefs); };
        const QString plugin = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");
        {
            UiFixture ui({}, keepPrefs);
            QComboBox *companies = ui.panelControl<QComboBox>(QStringLiteral("Combo1"));
            QLabel *caption = ui.panelControl<QLabel>(QStringLiteral("lblCompany"));
            QCOMPARE(caption->text(), QStringLiteral("社名"));
            QCOMPARE(caption->buddy(), companies);
            QVERIFY(ui.opt().SetPlgin(plugin) != 0);
            QCOMPARE(ui.ctl().companyIndex(), -1);
            QTest::keyClick(companies, Qt::Key_Down);
            QTest::keyClick(companies, Qt::Key_Down);
            QCOMPARE(ui.ctl().companyIndex(), 1);
        }
        QCOMPARE(displayprefs::loadCompany(prefs), QStringLiteral("ひかりバス"));
        UiFixture ui({}, keepPrefs);
        QVERIFY(ui.opt().SetPlgin(plugin) != 0);
        QCOMPARE(ui.ctl().companyIndex(), 1);
        QCOMPARE(ui.panelControl<QComboBox>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("ひかりバス"));
        // A name no plug-in could give is not taken from the file.
        displayprefs::saveCompany(prefs, QString(80, u'社'));
        QCOMPARE(displayprefs::loadCompany(prefs), QString(64, u'社'));
        {
            QSettings raw(prefs, QSettings::IniFormat);
            raw.setValue(QStringLiteral("console/company"), QString(65, u'社'));
        }
        QVERIFY(displayprefs::loadCompany(prefs).isEmpty());
        // A plug-in without that company starts with none chosen.
        ui.ctl().clearCompanies();
        ui.ctl().addCompanies({QStringLiteral("みなと交通")});
        QCOMPARE(ui.ctl().companyIndex(), -1);
    }
};

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
