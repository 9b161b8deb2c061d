// The control panel's own behaviour: exit, version dialog, settings button,
// sliders and the entry-frame switch.
#include "UiFixture.h"

#include <QApplication>
#include <QDialog>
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

    void versionDialogLocksTheBoard()
    {
        UiFixture ui;
        QString text;
        bool boardEnabled = true;
        onNextModal([&](QWidget *w) {
            text = w->findChild<QLabel *>(QStringLiteral("text"))->text();
            boardEnabled = ui.board().isEnabled();
        });
        QTest::mouseClick(ui.ctl().Command8, Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("型番：%1\nバージョン：%2.%3.%4\n\n")
                           .arg(ui.ctx.modelName())
                           .arg(LUMIKA_VERSION_MAJOR)
                           .arg(LUMIKA_VERSION_MINOR)
                           .arg(LUMIKA_VERSION_PATCH));
        QVERIFY(!boardEnabled);
        QVERIFY(ui.board().isEnabled());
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
        QTest::mouseClick(ui.ctl().Command4, Qt::LeftButton);
        QVERIFY(locked);
        QVERIFY(ui.board().isEnabled() && ui.ctl().isEnabled());
        QCOMPARE(ui.chimei(), QStringLiteral("停留所1"));
    }

    void slidersSetTheScroll()
    {
        UiFixture ui;
        ui.ctl().HScroll1[0]->setValue(40);
        ui.ctl().HScroll1[1]->setValue(1500);
        QCOMPARE(ui.ctl().Label1[0]->text(), QStringLiteral("40"));
        QCOMPARE(ui.ctl().Label1[1]->text(), QStringLiteral("1500"));
        QCOMPARE(ui.board().ChimeiCtl->Speed(), 40);
        QCOMPARE(ui.board().ChimeiCtl->ScrollStartWait(), 1500);
    }

    void doubleClickSwitchesTheEntryFrame()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        auto front = [&] { return ctl.childAt(QPoint(5, 100)) == ctl.Frame1[1] ? 1 : 0; };
        QCOMPARE(front(), 1);
        QTest::mouseDClick(ctl.Frame1[1], Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(ui.ctx.settings().console.entryFrame, 1);
        QCOMPARE(front(), 0);
        QTest::mouseDClick(ctl.Frame1[0], Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(ui.ctx.settings().console.entryFrame, 0);
        QCOMPARE(front(), 1);
    }

    void previewToggleWidensThePanel()
    {
        UiFixture ui;
        frmCtl &ctl = ui.ctl();
        QCOMPARE(ctl.width(), 353);
        QCOMPARE(ctl.Check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.width(), 594);
        QCOMPARE(ctl.Check4->text(), QStringLiteral("<<"));
        QCOMPARE(ctl.Check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
        QTest::mouseClick(ctl.Check4, Qt::LeftButton);
        QCOMPARE(ctl.width(), 353);
        QCOMPARE(ctl.Check4->text(), QStringLiteral(">>"));
    }

    void keysAreRounded()
    {
        UiFixture ui;
        const QRegion mask = ui.ctl().CommandButton1[5]->mask();
        QVERIFY(!mask.contains(QPoint(1, 1)));
        QVERIFY(!mask.contains(QPoint(2, 2)));
        QVERIFY(mask.contains(QPoint(3, 2)));
        QVERIFY(mask.contains(QPoint(27, 23)));
        QVERIFY(!mask.contains(QPoint(27, 24)));
        QVERIFY(!mask.contains(QPoint(28, 12)));
    }
};

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
