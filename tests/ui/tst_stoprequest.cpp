// The stop request (降車ボタン) through the real windows: the option shows
// its button and the board's lamp, Space and the button light the lamp and
// sound its chime, the next data step puts it out.
#include "UiFixture.h"

#include "TestSounds.h"
#include "app/RouteOperations.h"
#include "board/StopRequestLamp.h"
#include "sound/AudioEngine.h"

#include <QApplication>
#include <QScreen>
#include <QMenu>
#include <QTimer>

namespace {

// Pixels of the lit lamp's colour in the board's picture where the lamp lies.
int litPixels(Form1 &board)
{
    // The grab draws the board off screen with its child controls, so the lamp is found whether or
    // not it is a widget of its own. The lamp's rectangle serves directly as pixel coordinates,
    // which fits a screen scale of 1.
    const QImage shot = board.grab().toImage();
    const QRect lamp = board.stopRequestLampRect();
    // Only an exact match of red, green and blue counts, as the mask drops the alpha byte. Blended
    // edge pixels and a caption in another colour are not counted.
    const QRgb lit = StopRequestLamp::litColor().rgb();
    int n = 0;
    for (int y = lamp.top(); y <= lamp.bottom(); ++y)
        for (int x = lamp.left(); x <= lamp.right(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == (lit & 0xFFFFFF);
    return n;
}

// QVERIFY leaves the function with a plain return, so a helper that uses it has to return void. A
// failed wait ends this helper, not the test that called it.
void pressSpace(QWidget &window)
{
    // The window is made active first, as keyboard focus belongs to the active window. The key
    // then goes to the window itself, not to a child control.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Space);
    QApplication::processEvents();
}

} // namespace

// Each test builds its own UiFixture, so no lit lamp, option or recorded sound carries over to the
// next. The slot ending in _data supplies the rows for the test of the same name.
class TestStopRequest : public QObject {
    Q_OBJECT

private slots:
    void offByDefaultTheBoardAndConsoleAreAsDesigned()
    {
        UiFixture ui;
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        QCOMPARE(ui.ctl().height(), 173);
        QVERIFY(!ui.panelButton(QStringLiteral("cmdStopRequest"))->isVisible());
        QVERIFY(!ui.boardControl<StopRequestLamp>(QStringLiteral("lblStopRequest")).isVisible());
        // Setting the route may have sounded something already; from here on an entry can come
        // only from the two requests below, one by key and one by a direct call to the context.
        ui.sounds.clear();
        pressSpace(ui.ctl());
        ui.ctx.stopRequest();
        QVERIFY(!ui.board().stopRequestLit());
        QVERIFY(ui.sounds.isEmpty());
    }

    // Kept on from the last run: the console is placed at its grown size,
    // whole in its corner of the screen.
    void shownFromThePreferencesAtStart()
    {
        // The option is on disk before the fixture exists, and the callback names that file to the
        // context, so setStopRequestShown is not called here. The folder is declared before the
        // fixture and therefore outlives it.
        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("service.ini"));
        serviceprefs::saveStopRequestShown(prefs, true);
        UiFixture ui(QString(), [&prefs](AppContext &ctx) { ctx.setServicePrefsFile(prefs); });
        QVERIFY(ui.panelButton(QStringLiteral("cmdStopRequest"))->isVisible());
        QVERIFY(ui.boardControl<StopRequestLamp>(QStringLiteral("lblStopRequest")).isVisible());
        QCOMPARE(ui.ctl().height(), 173 + 26);
        // The frame is compared, title bar included. A window placed for a height of 173 at the
        // bottom edge and grown afterwards would reach 26 pixels below the available area and fail
        // both checks.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(area.contains(ui.ctl().frameGeometry()));
        QCOMPARE(ui.ctl().frameGeometry().bottom(), area.bottom());
    }

    void lampCoversNoCellAndNoStopName()
    {
        UiFixture ui;
        const QRect lamp = ui.board().stopRequestLampRect();
        QVERIFY(ui.board().rect().contains(lamp));
        // Only direct children are compared: their geometry is in the board's coordinates, as the
        // lamp's rectangle is, while a deeper child's is relative to its own parent.
        for (QWidget *w : ui.board().findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The lamp's own control would always intersect itself. isVisibleTo asks whether a
            // control would show along with the board, so hidden ones may lie under the lamp.
            if (w->objectName() == QStringLiteral("lblStopRequest") || !w->isVisibleTo(&ui.board())) continue;
            QVERIFY2(!w->geometry().intersects(lamp), qPrintable(w->objectName()));
        }
    }

    void spaceOrButtonLightsTheLampAndTheNextStepPutsItOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Space on the console") << QStringLiteral("console");
        QTest::newRow("Space on the board") << QStringLiteral("board");
        QTest::newRow("the button") << QStringLiteral("button");
    }
    void spaceOrButtonLightsTheLampAndTheNextStepPutsItOut()
    {
        QFETCH(QString, how);
        UiFixture ui;
        ui.ctx.setStopRequestSound(QStringLiteral("req.wav"));
        ui.writeRoute(1, UiFixture::route(3));
        ui.setRoute(QStringLiteral("1"));
        // The option comes on after the route is set, so the console has to grow while running:
        // 173 + 26 = 199. The pixel count of 0 then proves that the lit colour occurs nowhere in
        // the dark lamp, which gives the count after the press its meaning.
        ui.ctx.setStopRequestShown(true);
        QCOMPARE(ui.ctl().height(), 173 + 26);
        QVERIFY(ui.panelButton(QStringLiteral("cmdStopRequest"))->isVisible());
        QCOMPARE(litPixels(ui.board()), 0); // dark until pressed
        ui.sounds.clear();

        // Both arms of the conditional need one common type, hence the cast of the board to
        // QWidget; the console converts to the same base.
        if (how == QStringLiteral("button")) QTest::mouseClick(ui.panelButton(QStringLiteral("cmdStopRequest")), Qt::LeftButton);
        else pressSpace(how == QStringLiteral("board") ? static_cast<QWidget &>(ui.board()) : ui.ctl());
        QVERIFY(ui.board().stopRequestLit());
        QVERIFY(litPixels(ui.board()) > 20);
        QCOMPARE(ui.sounds.size(), 1);
        // No req.wav is created here. The fixture's record of the path and slot asked for is what
        // is checked, not any audio.
        QCOMPARE(ui.sounds[0].path, QStringLiteral("req.wav"));
        QCOMPARE(ui.sounds[0].slot, QStringLiteral("S4"));

        // Once lit, another press is no new request.
        ui.ctx.stopRequest();
        QCOMPARE(ui.sounds.size(), 1);
        QCOMPARE(ui.fare(1), QStringLiteral("101")); // no data step on the way

        // One data step has to clear both the state and the picture; the flag alone would not show
        // a lamp left unpainted.
        ui.step(1);
        QVERIFY(!ui.board().stopRequestLit());
        QCOMPARE(litPixels(ui.board()), 0);
    }

    void switchedOffSpaceIsTheFocusedButtonsAgain()
    {
        UiFixture ui;
        // Switching on and off again, rather than leaving the default, shows that the extra 26
        // pixels and the hold on Space are both given back.
        ui.ctx.setStopRequestShown(true);
        ui.ctx.setStopRequestShown(false);
        QCOMPARE(ui.ctl().height(), 173);
        // Space clicks the button in focus, as it does with no stop request.
        auto *late = ui.panelControl<QAbstractButton>(QStringLiteral("Check2"));
        ui.ctl().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ui.ctl()));
        late->setFocus();
        // The state is compared with what it was before the key, so the check box's default does
        // not matter. Were Space still taken as a stop request, it would not toggle.
        const bool before = late->isChecked();
        QTest::keyClick(late, Qt::Key_Space);
        QCOMPARE(late->isChecked(), !before);
        QVERIFY(!ui.board().stopRequestLit());
    }

    void contextMenuSwitchesTheOption()
    {
        UiFixture ui;
        // The menu is answered as the user would, by its entry.
        QTimer::singleShot(0, &ui.ctl(), [&ui] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *shown = menu->findChild<QAction *>(QStringLiteral("MnuStopRequestShown"));
            QVERIFY(shown);
            QCOMPARE(shown->text(), QStringLiteral("降車ボタン表示"));
            QVERIFY(!shown->isChecked());
            // Return triggers the menu's active entry, so the entry is made active first. That
            // closes the menu and lets the emit below return.
            menu->setActiveAction(shown);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The signal is emitted directly, with no mouse event. The timer had to be set before it,
        // since the menu runs its own event loop in here, and the checks below rely on the choice
        // being made by the time it returns.
        emit ui.ctl().customContextMenuRequested(QPoint(300, 120));
        QVERIFY(ui.ctx.servicePrefs().stopRequestShown);
        QVERIFY(ui.panelButton(QStringLiteral("cmdStopRequest"))->isVisible());
    }

    void theChimeIsHeard()
    {
        // The real mixer on SDL's disk driver: what it wrote holds the chime.
        QTemporaryDir capture;
        const QString raw = capture.filePath(QStringLiteral("capture.raw"));
        // SDL reads these variables when the audio device is opened, so both are set before the
        // fixture is built.
        qputenv("SDL_AUDIODRIVER", "disk");
        qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
        const testsounds::Samples chime = testsounds::pattern(sound::kMixRate / 5, 22);
        const QString chimeFile = capture.filePath(QStringLiteral("req.wav"));
        QVERIFY(testsounds::writeFile(chimeFile, testsounds::wavBytes(chime, 2, sound::kMixRate)));
        {
            // The inner block destroys the fixture before the capture is read, so that the audio
            // is shut down and the file is no longer being written.
            UiFixture ui;
            ui.ctx.setStopRequestSound(chimeFile);
            ui.ctx.setStopRequestShown(true);
            pressSpace(ui.ctl());
            QVERIFY(ui.board().stopRequestLit());
            QTest::qWait(600); // the disk driver writes in real time
        }
        qunsetenv("SDL_AUDIODRIVER");
        const testsounds::Samples out = testsounds::readCapture(raw);
        const auto first = std::find_if(out.begin(), out.end(), [](std::int16_t s) { return s != 0; });
        QVERIFY2(first != out.end(), "nothing was heard");
        // Samples are interleaved left and right, so halving gives the frame. With the first sound
        // at index 1001 the frame is 500 and the comparison starts at 1000, which keeps the
        // channels aligned even if the chime's first left sample is 0.
        const std::int64_t at = (first - out.begin()) / 2;
        // std::equal reads as many samples as the chime has from that point, so the capture must
        // be long enough. The match is sample for sample: a change of volume or rate on the way
        // would fail it.
        QVERIFY(size_t(at) * 2 + chime.size() <= out.size());
        QVERIFY(std::equal(chime.begin(), chime.end(), out.begin() + at * 2));
    }
};

QTEST_MAIN(TestStopRequest)
#include "tst_stoprequest.moc"
