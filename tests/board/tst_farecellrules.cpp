// A fare cell's settings dialog on the real board: what is confirmed there
// reaches all 24 fare cells and the settings, a cancel changes nothing, and
// the panel takes no input while the dialog is open.
#include "UiFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QSpinBox>
#include <QTimer>

class TestFareCellRules : public QObject {
    Q_OBJECT

private slots:
    void dialogRulesReachEveryCellAndTheSettings_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("cancel") << false;
    }
    void dialogRulesReachEveryCellAndTheSettings()
    {
        QFETCH(bool, confirm);
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(2));
        ui.setRoute(QStringLiteral("1"));
        const Settings before = ui.ctx.settings();
        const QString shownBefore = ui.fare(9);

        bool panelLocked = false;
        QTimer::singleShot(0, [&] {
            auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            panelLocked = !ui.ctl().isEnabled();
            dlg->findChild<QComboBox *>(QStringLiteral("zeroMode"))->setCurrentIndex(1);
            dlg->findChild<QSpinBox *>(QStringLiteral("shift"))->setValue(1);
            dlg->findChild<QSpinBox *>(QStringLiteral("fillZero"))->setValue(2);
            dlg->findChild<QDialogButtonBox *>()
                ->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        QTest::mouseDClick(&ui.fareCell(3), Qt::LeftButton);
        QVERIFY(panelLocked);
        QVERIFY(ui.ctl().isEnabled());

        const Form1::FareDigitRules rules = ui.board().fareDigitRules();
        if (!confirm) {
            QVERIFY(ui.ctx.settings().fareDigitRules == before.fareDigitRules);
            QVERIFY(rules == before.fareDigitRules);
            QCOMPARE(ui.fare(9), shownBefore);
            return;
        }
        for (int i = 1; i <= 24; ++i) {
            const settings::DigitRules &r = rules[size_t(i - 1)];
            QCOMPARE(r.zeroMode, std::int16_t(1));
            QCOMPARE(r.shift, std::int16_t(1));
            QCOMPARE(r.fillZero, std::int16_t(2));
        }
        QVERIFY(ui.ctx.settings().fareDigitRules == rules);
        // Fare 109 of stop 1 one place to the left: two cells hold its last two digits.
        QCOMPARE(ui.fare(9), QStringLiteral("09 "));
    }
};

QTEST_MAIN(TestFareCellRules)
#include "tst_farecellrules.moc"
