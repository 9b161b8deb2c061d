// The board alone on its screen: centred on black at the largest factor
// that fits, on either of two screens of different sizes (the offscreen
// platform is started with a 1280x1024 screen and a 1920x1080 one to its
// right), and back in its window with F11 or Escape.
#include "DisplayFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

QScreen *screenNamed(const QString &name)
{
    for (QScreen *s : QGuiApplication::screens())
        if (s->name() == name) return s;
    return nullptr;
}

} // namespace

class TestFullScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(screenNamed(QStringLiteral("left")) && screenNamed(QStringLiteral("right")),
                 "run with QT_QPA_PLATFORM=offscreen:configfile=data/two-screens.json");
    }

    void centredAtTheFactorThatFits_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QPoint>("boardAt");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QRect>("shown");
        QTest::newRow("1280x1024: twice") << QStringLiteral("left") << QPoint(40, 30) << 2
                                          << QRect(122, 272, 1036, 480);
        QTest::newRow("1920x1080: three times") << QStringLiteral("right") << QPoint(1400, 100) << 3
                                                << QRect(183, 180, 1554, 720);
    }
    void centredAtTheFactorThatFits()
    {
        QFETCH(QString, screen);
        QFETCH(QPoint, boardAt);
        QFETCH(int, factor);
        QFETCH(QRect, shown);
        UiFixture ui;
        showSomething(ui);
        Form1 &board = ui.board();
        board.move(boardAt);
        QApplication::processEvents();
        const QImage normal = shot(board);
        const QRegion mask = board.mask();

        board.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        QTest::keyClick(&board, Qt::Key_F11);
        QVERIFY(ui.ctx.presenter().isFullScreen());
        QCOMPARE(ui.ctx.presenter().shownZoom(), factor * 100);
        // The window system answers when it has made the window that large.
        QTRY_COMPARE(board.geometry(), screenNamed(screen)->geometry());
        const QImage full = shot(board);
        QCOMPARE(full.size(), board.size());
        COMPARE_PICTURES(full.copy(shown),
                         normal.scaled(normal.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        // Black all around.
        const QRgb black = QColor(Qt::black).rgb();
        QCOMPARE(full.pixel(0, 0), black);
        QCOMPARE(full.pixel(shown.left() - 1, shown.center().y()), black);
        QCOMPARE(full.pixel(shown.right() + 1, shown.center().y()), black);
        QCOMPARE(full.pixel(shown.center().x(), shown.top() - 1), black);
        QCOMPARE(full.pixel(shown.center().x(), shown.bottom() + 1), black);
        QCOMPARE(full.pixel(full.width() - 1, full.height() - 1), black);
        // The panel stays usable in front.
        QVERIFY(ui.ctl().isVisible() && ui.ctl().isEnabled());
        // The saved picture is the board at the full-screen factor.
        QCOMPARE(ui.ctx.presenter().picture().size(), shown.size());

        QTest::keyClick(&board, Qt::Key_Escape);
        QVERIFY(!ui.ctx.presenter().isFullScreen());
        QTRY_COMPARE(board.geometry(), QRect(boardAt, QSize(518, 240)));
        QCOMPARE(board.mask(), mask);
        COMPARE_PICTURES(shot(board), normal);
    }

    // F11 from the panel as well; the window's zoom waits meanwhile.
    void panelKeysAndTheWindowsZoom()
    {
        UiFixture ui;
        BoardPresenter &presenter = ui.ctx.presenter();
        presenter.setZoom(150);
        ui.ctl().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ui.ctl()));
        QTest::keyClick(&ui.ctl(), Qt::Key_F11);
        QVERIFY(presenter.isFullScreen());
        QCOMPARE(presenter.shownZoom(), 200);
        QTest::keyClick(&ui.ctl(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(presenter.zoom(), 150);
        // Escape does nothing on the panel once the board is back.
        QTest::keyClick(&ui.ctl(), Qt::Key_Escape);
        QVERIFY(!presenter.isFullScreen());
        QTRY_COMPARE(ui.board().size(), QSize(777, 360));
        QTest::keyClick(&ui.ctl(), Qt::Key_Escape);
        QCOMPARE(ui.board().size(), QSize(777, 360));
    }

    // A press on the full-screen board does not drag it; the exit leaves full
    // screen first, so that the window's own position is what is kept.
    void noDragAndExitLeavesFullScreen()
    {
        UiFixture ui;
        Form1 &board = ui.board();
        ui.ctx.presenter().setFullScreen(true);
        QTRY_COMPARE(board.size(), QSize(1280, 1024));
        const QPoint background = QPoint(122, 272) + QPoint(90, 120) * 2;
        QWidget *view = under(board, background);
        QTest::mousePress(view, Qt::LeftButton, {}, background);
        QMouseEvent move(QEvent::MouseMove, QPointF(background + QPoint(50, 50)),
                         view->mapToGlobal(QPointF(background + QPoint(50, 50))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, background + QPoint(50, 50));
        QCOMPARE(board.pos(), QPoint(0, 0));
        QVERIFY(ui.ctx.presenter().isFullScreen());

        ui.ctl().confirmExit = [] { return true; };
        QVERIFY(ui.ctl().close());
        QVERIFY(!ui.ctx.presenter().isFullScreen());
        QCOMPARE(board.size(), QSize(518, 240));
    }
};

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
