// The panel worked from the keyboard: each key runs the handler of the button
// it stands for, through the real windows, from the panel and from the board;
// nothing happens where a click could not reach the button.
#include "UiFixture.h"

#include <QApplication>

// One table-driven test covers the keys: each row names a starting state, a window and a key, and
// the route entry, fare and sound expected afterwards. The second test checks that the buttons'
// tooltips name the same keys.
class TestPanelKeys : public QObject {
    Q_OBJECT

private slots:
    void keyRunsItsButton_data()
    {
        // One of "typed", "set", "stepped", "cleared" and "lists", or "" for a fresh panel;
        // keyRunsItsButton() brings the state about with the mouse and the fixture.
        QTest::addColumn<QString>("before");  // what was done first
        QTest::addColumn<QString>("window");  // which window has the focus
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("entry");   // the route entry after the key
        QTest::addColumn<QString>("fare1");   // fare cell 1 after the key
        QTest::addColumn<QString>("sound");   // the sound the key played ("": none)
        // Key and modifiers travel as int, the type of their columns, and are turned back into Qt
        // types when the key is sent.
        const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
        const QString key = QStringLiteral("key.wav"), set = QStringLiteral("set.wav"), quiet;
        // Typing alone shows no fare: the entry changes at once, but cell 1 stays blank until the
        // route is set.
        QTest::newRow("digit") << "" << "panel" << int(Qt::Key_3) << none << "3" << "" << key;
        QTest::newRow("keypad digit, board") << "" << "board" << int(Qt::Key_7) << keypad << "7" << "" << key;
        QTest::newRow("Enter sets the route") << "typed" << "panel" << int(Qt::Key_Return) << none << "1" << "101" << set;
        QTest::newRow("keypad Enter, board") << "typed" << "board" << int(Qt::Key_Enter) << keypad << "1" << "101" << set;
        QTest::newRow("Backspace clears the route") << "typed" << "panel" << int(Qt::Key_Backspace) << none << "" << ""
                                                    << key;
        // One step takes fare cell 1 from 101 to 201 and leaves the entry alone. Stepping makes no
        // sound, so the fare is what proves the handler ran.
        QTest::newRow("right steps forward") << "set" << "panel" << int(Qt::Key_Right) << none << "1" << "201" << quiet;
        QTest::newRow("Page Down, board") << "set" << "board" << int(Qt::Key_PageDown) << none << "1" << "201" << quiet;
        QTest::newRow("left steps back") << "stepped" << "panel" << int(Qt::Key_Left) << none << "1" << "101" << quiet;
        QTest::newRow("Page Up, board") << "stepped" << "board" << int(Qt::Key_PageUp) << none << "1" << "101" << quiet;
        // Delete works as a switch: it blanks the fares but keeps the entry, and the next row
        // brings 101 back.
        QTest::newRow("Delete clears the board") << "set" << "panel" << int(Qt::Key_Delete) << none << "1" << "" << quiet;
        QTest::newRow("Delete again shows it") << "cleared" << "board" << int(Qt::Key_Delete) << none << "1" << "101"
                                               << quiet;
        // Disabled until the first route set, or locked by display clear.
        QTest::newRow("right before any route") << "" << "panel" << int(Qt::Key_Right) << none << "" << "" << quiet;
        QTest::newRow("Delete before any route") << "" << "board" << int(Qt::Key_Delete) << none << "" << "" << quiet;
        // The entry must stay at 1; a digit getting through would change it or play the key sound.
        QTest::newRow("digit while cleared") << "cleared" << "panel" << int(Qt::Key_5) << none << "1" << "" << quiet;
        QTest::newRow("left while cleared") << "cleared" << "panel" << int(Qt::Key_Left) << none << "1" << "" << quiet;
        // The keypad lies behind the list frame: its keys cannot be reached,
        // while Enter is the list frame's own "リセット".
        QTest::newRow("digit, lists in front") << "lists" << "panel" << int(Qt::Key_4) << none << "" << "" << quiet;
        QTest::newRow("keypad digit, lists in front") << "lists" << "board" << int(Qt::Key_4) << keypad << "" << ""
                                                      << quiet;
        QTest::newRow("Backspace, lists in front") << "lists" << "panel" << int(Qt::Key_Backspace) << none << "" << ""
                                                   << quiet;
        // The sound is the only trace here, as entry and fare are empty before and after.
        QTest::newRow("Enter, lists in front") << "lists" << "panel" << int(Qt::Key_Return) << none << "" << "" << set;
    }
    void keyRunsItsButton()
    {
        QFETCH(QString, before);
        QFETCH(QString, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, entry);
        QFETCH(QString, fare1);
        QFETCH(QString, sound);
        UiFixture ui;
        // Two different names, so that the recorded path tells a key's sound from that of setting
        // a route.
        ui.ctx.settings().sounds.key = QStringLiteral("key.wav");
        ui.ctx.settings().sounds.routeSet = QStringLiteral("set.wav");
        // Must come before the preparation below, which sets route 1.
        ui.writeRoute(1, UiFixture::route(3));
        frmCtl &ctl = ui.ctl();
        // Clears the entry and types 1 without setting the route, so that Enter or Backspace still
        // has something to do.
        if (before == QStringLiteral("typed")) {
            QTest::mouseClick(ui.panelButton(QStringLiteral("CommandButton1_10")), Qt::LeftButton);
            QTest::mouseClick(ui.panelButton(QStringLiteral("CommandButton1_1")), Qt::LeftButton);
        } else if (before != QStringLiteral("") && before != QStringLiteral("lists")) {
            // The three remaining states share a route already set; "stepped" and "cleared" add
            // one action each.
            ui.setRoute(QStringLiteral("1"));
            if (before == QStringLiteral("stepped")) ui.step(1);
            if (before == QStringLiteral("cleared")) QTest::mouseClick(ui.panelButton(QStringLiteral("Check1")), Qt::LeftButton);
        }
        if (before == QStringLiteral("lists"))
            QTest::mouseDClick(ui.panelControl(QStringLiteral("Frame1_1")), Qt::LeftButton, {}, QPoint(5, 100));
        // The preparation may have played sounds of its own; only those after the key count.
        ui.sounds.clear();

        // The cast gives both branches the common type QWidget, without which the conditional
        // would not compile.
        QWidget &target = window == QStringLiteral("panel") ? static_cast<QWidget &>(ctl) : ui.board();
        target.activateWindow();
        // A key sent before the window is active might not trigger its shortcut.
        QVERIFY(QTest::qWaitForWindowActive(&target));
        QTest::keyClick(&target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QApplication::processEvents();

        QCOMPARE(ctl.routeEntry(1).route, entry);
        QCOMPARE(ui.fare(1), fare1);
        // Only the first sound is compared; none at all counts as the quiet case.
        QCOMPARE(ui.sounds.isEmpty() ? QString() : ui.sounds.first().path, sound);
    }

    void tooltipsNameTheKeys()
    {
        UiFixture ui;
        // The first and the last digit stand for the whole row of digit buttons.
        QCOMPARE(ui.panelButton(QStringLiteral("CommandButton1_0"))->toolTip(), QStringLiteral("キー: 0"));
        QCOMPARE(ui.panelButton(QStringLiteral("CommandButton1_9"))->toolTip(), QStringLiteral("キー: 9"));
        QCOMPARE(ui.panelButton(QStringLiteral("CommandButton1_10"))->toolTip(), QStringLiteral("キー: BackSpace"));
        // Two buttons share Enter. Which one it runs depends on whether the lists are in front, as
        // the Enter rows above show.
        QCOMPARE(ui.panelButton(QStringLiteral("Command1_0"))->toolTip(), QStringLiteral("キー: Enter"));
        QCOMPARE(ui.panelButton(QStringLiteral("Command1_1"))->toolTip(), QStringLiteral("キー: Enter"));
        QCOMPARE(ui.panelButton(QStringLiteral("Command2_0"))->toolTip(), QStringLiteral("キー: ← / PageUp"));
        QCOMPARE(ui.panelButton(QStringLiteral("Command2_1"))->toolTip(), QStringLiteral("キー: → / PageDown"));
        QCOMPARE(ui.panelButton(QStringLiteral("Check1"))->toolTip(), QStringLiteral("キー: Delete"));
    }
};

// Supplies main() with a QApplication; the moc file below is included because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(TestPanelKeys)
#include "tst_panelkeys.moc"
