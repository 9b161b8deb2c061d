// The board window's zoom: pixel-exact at whole factors, drawn at size at
// 150 %, the mouse and the rounded corners scaled with it, its keys and
// context menu, the remembered zoom and the board saved as a picture.
#include "DisplayFixture.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Chooses the action named name when the context menu opens.
void choose(BoardPresenter &presenter, const QString &name)
{
    // The action is looked up when the menu runs, since the menu does not exist yet when choose()
    // is called. The name is captured by value because the function stays installed after choose()
    // returns, so later right-clicks pick the same action until runMenu is replaced.
    presenter.runMenu = [name](QMenu &menu, QPoint) { return menu.findChild<QAction *>(name); };
}

// Takes pos in board coordinates at the current zoom, so a designed point has to be multiplied
// first. The event goes straight to the widget under pos, and sendEvent() returns only after it
// was handled, so callers can check the result on the next line.
void rightClick(QWidget &board, QPoint pos)
{
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, board.mapToGlobal(pos));
    QApplication::sendEvent(under(board, pos), &menu);
}

} // namespace

class TestBoardZoom : public QObject {
    Q_OBJECT

private slots:
    void wholeFactorsRepeatEveryPixel_data()
    {
        // The zoom is in percent. 150 is left out because it cannot repeat pixels evenly; it has a
        // test of its own below.
        QTest::addColumn<int>("zoom");
        QTest::newRow("200 %") << 200;
        QTest::newRow("300 %") << 300;
        QTest::newRow("400 %") << 400;
    }
    void wholeFactorsRepeatEveryPixel()
    {
        QFETCH(int, zoom);
        UiFixture ui;
        showSomething(ui);
        const QImage normal = shot(ui.board());
        QCOMPARE(normal.size(), QSize(518, 240));
        ui.ctx.presenter().setZoom(zoom);
        // The division is exact for the three rows: 300 gives k = 3 and a board of 1554 x 720.
        const int k = zoom / 100;
        QCOMPARE(ui.board().size(), QSize(518 * k, 240 * k));
        const QImage big = shot(ui.board());
        // FastTransformation takes the nearest pixel, so each designed pixel becomes a block of k
        // x k equal ones. A smoothing transformation would mix neighbours and could not serve as
        // the expected picture.
        COMPARE_PICTURES(big, normal.scaled(normal.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        COMPARE_PICTURES(ui.ctx.presenter().picture().convertToFormat(QImage::Format_RGB32), big);
        // Back at 100 % the window is the designed one again.
        ui.ctx.presenter().setZoom(100);
        QCOMPARE(ui.board().size(), QSize(518, 240));
        // The right size alone would not show that the enlarging view has stopped covering the
        // board.
        QVERIFY(!ui.ctx.presenter().view().presenting());
        COMPARE_PICTURES(shot(ui.board()), normal);
    }

    // A change on the board while it is enlarged shows in the enlargement.
    void changesShowWhileEnlarged()
    {
        UiFixture ui;
        showSomething(ui);
        ui.ctx.presenter().setZoom(200);
        ui.step(1);
        // Makes sure the step really changed the board; otherwise an enlargement that never
        // updates would pass the comparison below.
        QCOMPARE(ui.fare(1), QStringLiteral("301"));
        // Lets pending repaints run before the picture is taken.
        QApplication::processEvents();
        const QImage big = shot(ui.board());
        ui.ctx.presenter().setZoom(100);
        const QImage normal = shot(ui.board());
        COMPARE_PICTURES(big, normal.scaled(normal.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    // While enlarged only what changed is drawn again: a scrolling stop name
    // and a step later the picture is the one the whole board drawn anew gives.
    void partlyRedrawnEqualsDrawnAnew_data()
    {
        // 150 % belongs here because cell edges then fall between pixels (x = 187 becomes 280.5),
        // where a partial redraw could leave a seam that whole factors would not show.
        QTest::addColumn<int>("zoom");
        QTest::newRow("150 %") << 150;
        QTest::newRow("200 %") << 200;
        QTest::newRow("400 %") << 400;
    }
    void partlyRedrawnEqualsDrawnAnew()
    {
        QFETCH(int, zoom);
        UiFixture ui;
        qint64 now = 0;
        // The scroll position follows now alone, so it does not depend on how fast the test runs.
        ui.board().setScrollClock([&now] { return now; });
        showSomething(ui);
        BoardPresenter &presenter = ui.ctx.presenter();
        presenter.setZoom(zoom);
        ui.board().setStopName(QStringLiteral("市役所前・中央図書館入口"));
        for (int frame = 0; frame < 30; ++frame) {
            // The steps grow from 1500 to 1993, which stops the name at uneven offsets instead of
            // repeating one distance.
            now += 1500 + 17 * frame;
            ui.board().advanceScrollTo(now);
            // Has to run in every round: Qt merges pending updates, so without it the 30 frames
            // could end in a single repaint and no errors would add up.
            QApplication::processEvents();
        }
        ui.step(1);
        QApplication::processEvents();
        // A deep copy, as the presenter draws its picture anew below.
        const QImage partly = presenter.picture().copy();
        // Leaving the zoom and coming back draws the whole board again. The clock stands still
        // meanwhile, so the name is at the same offset in both pictures.
        presenter.setZoom(100);
        presenter.setZoom(zoom);
        COMPARE_PICTURES(partly, presenter.picture());
    }

    // 150 % draws the segments at that size: no colour the 100 % board does
    // not have (no smoothing anywhere), and not a resampled 100 % picture.
    void oneAndAHalfIsDrawnAtSize()
    {
        UiFixture ui;
        showSomething(ui);
        const QImage normal = shot(ui.board());
        ui.ctx.presenter().setZoom(150);
        QCOMPARE(ui.board().size(), QSize(777, 360));
        const QImage mid = shot(ui.board());
        QCOMPARE(mid.size(), QSize(777, 360));
        // Colours of the enlarged board that the designed one lacks. A colour lost on the way
        // would not be counted.
        const QSet<QRgb> extra = coloursOf(mid) - coloursOf(normal);
        QCOMPARE(extra, QSet<QRgb>());
        // Needed besides the colour check, which a nearest-pixel enlargement would pass too.
        QVERIFY(mid != normal.scaled(mid.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // Fare cell 1 (124, 40 at 100 %) shows its lit segments at 1.5 times.
        const QRgb lit = fromBgr(ui.fareCell(1).DegitForeColor()).rgb();
        int litNormal = 0, litMid = 0;
        for (int y = 40; y < 69; ++y)
            for (int x = 124; x < 181; ++x) litNormal += normal.pixel(x, y) == lit;
        // The same cell at 1.5 times: 124 and 40 become 186 and 60, and the 57 x 29 pixels become
        // 85.5 x 43.5, rounded up to 86 x 44.
        for (int y = 60; y < 104; ++y)
            for (int x = 186; x < 272; ++x) litMid += mid.pixel(x, y) == lit;
        // The area grows by 1.5 * 1.5 = 2.25, and the bounds of 2 and 2.5 leave room for rounding
        // at the segment edges. With 400 lit pixels at 100 %, 801 to 999 pass. A cell with nothing
        // lit fails as well.
        QVERIFY2(litMid > litNormal * 2 && litMid < litNormal * 5 / 2,
                 qPrintable(QStringLiteral("%1 lit pixels at 100 %, %2 at 150 %").arg(litNormal).arg(litMid)));
    }

    void cornersScaleWithTheBoard()
    {
        UiFixture ui;
        const QRegion designed = ui.board().mask();
        ui.ctx.presenter().setZoom(200);
        const QRegion twice = ui.board().mask();
        for (QPoint corner : {QPoint(0, 0), QPoint(1, 1), QPoint(1035, 0), QPoint(0, 479), QPoint(1035, 479)})
            QVERIFY(!twice.contains(corner));
        // With (1, 1) outside and (2, 0) inside, the cut at the corner is one designed pixel grown
        // to 2 x 2.
        QVERIFY(twice.contains(QPoint(2, 0)) && twice.contains(QPoint(518, 240)));
        ui.ctx.presenter().setZoom(100);
        QCOMPARE(ui.board().mask(), designed);
    }

    // The mouse lands where it would on the designed board: a double-click on
    // an enlarged fare cell reaches that cell, the left button on the
    // background drags, the right button does not.
    void mouseReachesTheDesignedPlaces()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        ui.ctx.presenter().setZoom(300);
        ui.fareCell(8).setUserSet(false); // no settings dialog
        // The neighbour is watched too, so a click mapped to the wrong cell is noticed.
        QSignalSpy cell8(&ui.fareCell(8), &M_Degit::DblClick);
        QSignalSpy cell9(&ui.fareCell(9), &M_Degit::DblClick);
        // Cell 8 is at (187, 91) at 100 %.
        const QPoint onCell8(190 * 3, 100 * 3);
        // While enlarged, the view lies over the cells and receives the mouse; the click reaches
        // cell 8 only if the view maps (570, 300) back to (190, 100).
        QCOMPARE(under(board, onCell8), static_cast<QWidget *>(&ui.ctx.presenter().view()));
        QTest::mouseDClick(under(board, onCell8), Qt::LeftButton, {}, onCell8);
        QCOMPARE(cell8.count(), 1);
        QCOMPARE(cell9.count(), 0);

        const QPoint start = board.pos();
        const QPoint background(90 * 3, 120 * 3), later(120 * 3, 150 * 3);
        QWidget *view = under(board, background);
        QTest::mousePress(view, Qt::RightButton, {}, background);
        QTest::mouseMove(view, later);
        QTest::mouseRelease(view, Qt::RightButton, {}, later);
        QCOMPARE(board.pos(), start);
        QTest::mousePress(view, Qt::LeftButton, {}, background);
        // Built by hand so that it names the left button as held during the move and carries a
        // matching global position.
        QMouseEvent move(QEvent::MouseMove, QPointF(later), view->mapToGlobal(QPointF(later)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, later);
        // The window follows the pointer in screen pixels: the move from (270, 360) to (360, 450)
        // shifts it by 90, not by the 30 designed pixels this stands for.
        QCOMPARE(board.pos(), start + QPoint(90, 90));
    }

    void keysStepTheZoom()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        board.activateWindow();
        // Shortcuts work only in the active window, so the keys must wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&board));
        BoardPresenter &presenter = ui.ctx.presenter();
        // Each row starts from the zoom the row before left, so their order matters. The second
        // 400 and the last 100 check that stepping stops at both ends.
        const struct {
            QKeyCombination key;
            int zoom;
        } presses[] = {{Qt::CTRL | Qt::Key_Plus, 150},  {Qt::CTRL | Qt::Key_Equal, 200},
                       {Qt::CTRL | Qt::SHIFT | Qt::Key_Plus, 300}, {Qt::CTRL | Qt::Key_Plus, 400},
                       {Qt::CTRL | Qt::Key_Plus, 400},  {Qt::CTRL | Qt::Key_Minus, 300},
                       {Qt::CTRL | Qt::Key_0, 100},     {Qt::CTRL | Qt::Key_Minus, 100}};
        for (const auto &press : presses) {
            QTest::keyClick(&board, press.key.key(), press.key.keyboardModifiers());
            QCOMPARE(presenter.zoom(), press.zoom);
        }
        // The keypad's plus with Ctrl as well.
        QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(presenter.zoom(), 150);
    }

    void contextMenuChoosesTheZoom()
    {
        UiFixture ui;
        BoardPresenter &presenter = ui.ctx.presenter();
        QStringList texts;
        // Stands in for showing the menu, which would wait for a user. It notes the main entries
        // first, then those of the submenu with a star at the checked one.
        presenter.runMenu = [&texts](QMenu &menu, QPoint) {
            for (QAction *a : menu.actions()) texts << a->text();
            for (QAction *a : menu.findChild<QMenu *>(QStringLiteral("ZoomMenu"))->actions())
                texts << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            return menu.findChild<QAction *>(QStringLiteral("Zoom300"));
        };
        // Over a fare cell as well as over the background.
        rightClick(ui.board(), QPoint(130, 50));
        QCOMPARE(presenter.zoom(), 300);
        // Separators give the empty texts. The star is at 100 % because the texts are read before
        // the chosen 300 % takes effect.
        QCOMPARE(texts, QStringList({QStringLiteral("表示倍率"), QStringLiteral("全画面表示\tF11"), QString(),
                                     QStringLiteral("画像として保存..."), QString(), QStringLiteral("運賃表を印刷..."),
                                     QStringLiteral("動画として書き出し..."),
                                     QStringLiteral("100%\tCtrl+0 *"),
                                     QStringLiteral("150%"), QStringLiteral("200%"), QStringLiteral("300%"),
                                     QStringLiteral("400%")}));
        choose(presenter, QStringLiteral("Zoom150"));
        // The board is at 300 % now, so the background point (90, 120) is multiplied by 3.
        rightClick(ui.board(), QPoint(90 * 3, 120 * 3));
        QCOMPARE(presenter.zoom(), 150);
    }

    void saveImageWritesTheBoardAsShown()
    {
        UiFixture ui;
        showSomething(ui);
        BoardPresenter &presenter = ui.ctx.presenter();
        presenter.setZoom(200);
        QStringList errors;
        presenter.reportError = [&errors](QWidget *, const QString &text) { errors << text; };
        const QString path = ui.dir.filePath(QStringLiteral("盤面"));
        presenter.chooseImageFile = [&path](QWidget *) { return path; };
        choose(presenter, QStringLiteral("SaveImage"));
        rightClick(ui.board(), QPoint(20, 20));
        QCOMPARE(errors, QStringList());
        // ".png" is added to a name without a suffix.
        const QImage saved(path + QStringLiteral(".png"));
        COMPARE_PICTURES(saved.convertToFormat(QImage::Format_RGB32), shot(ui.board()));

        // A folder already bearing the chosen name makes the writing fail, whatever rights the
        // test runs with.
        QVERIFY(QDir(ui.dir.path()).mkdir(QStringLiteral("folder.png")));
        presenter.chooseImageFile = [&ui](QWidget *) { return ui.dir.filePath(QStringLiteral("folder.png")); };
        rightClick(ui.board(), QPoint(20, 20));
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith(QStringLiteral("画像を保存できませんでした。")));
        presenter.chooseImageFile = [](QWidget *) { return QString(); }; // cancelled
        rightClick(ui.board(), QPoint(20, 20));
        // Still the one error from before: cancelling is not reported as a failure.
        QCOMPARE(errors.size(), 1);
    }

    // The zoom is kept in a file of its own; a damaged one means 100 %.
    void zoomIsRemembered()
    {
        QTemporaryDir dir;
        // The subfolder does not exist yet, so storing the zoom has to create it.
        const QString prefs = dir.filePath(QStringLiteral("lumika/display.ini"));
        {
            // This presenter is gone before the next one is made, so the 300 read back below can
            // only come from the file.
            QWidget board;
            board.resize(518, 240);
            BoardPresenter presenter(&board, prefs);
            presenter.restoreZoom();
            QCOMPARE(presenter.zoom(), 100);
            presenter.setZoom(300);
        }
        QWidget board;
        board.resize(518, 240);
        auto *presenter = new BoardPresenter(&board, prefs);
        presenter->restoreZoom();
        QCOMPARE(presenter->zoom(), 300);
        QCOMPARE(board.size(), QSize(1554, 720));

        // 250 is a number but not one of the offered steps, and it is refused just like the x that
        // is no number at all.
        for (const QByteArray &content : {QByteArray("[board]\nzoom=250\n"), QByteArray("[board]\nzoom=x\n"),
                                          QByteArray("\xff\xfe\x00garbage")}) {
            QFile f(prefs);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
            f.close();
            QWidget other;
            other.resize(518, 240);
            BoardPresenter fresh(&other, prefs);
            fresh.restoreZoom();
            QCOMPARE(fresh.zoom(), 100);
        }
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests.
QTEST_MAIN(TestBoardZoom)
#include "tst_boardzoom.moc"
