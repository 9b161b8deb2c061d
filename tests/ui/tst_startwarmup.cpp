// The start-up's work done ahead on other threads: the board's built-in
// picture drawn there must be the one the board would draw itself, and the
// hand-over must neither lose a picture nor keep the board waiting for one
// nobody draws.
#include "UiFixture.h"
#include "app/StartWarmup.h"
#include "board/PanelPicture.h"

#include <QApplication>

#include <chrono>
#include <thread>

class TestStartWarmup : public QObject {
    Q_OBJECT

private slots:
    // main() has made the warm-up before the application, as the program
    // does, so the board below takes the picture drawn on the worker.
    void boardTakesThePictureDrawnAhead()
    {
        UiFixture ui;
        const QImage own = drawPanelPicture();
        QCOMPARE(ui.board().picture().format(), own.format());
        QVERIFY(ui.board().picture() == own);
    }

    // The board waits for a promised picture that comes late, takes it once,
    // and draws its own again when nothing more is promised.
    void aPromisedPictureIsWaitedForAndTakenOnce()
    {
        promisePanelPicture();
        std::thread late([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            deliverPanelPicture();
        });
        const QImage ahead = makePanelPicture();
        late.join();
        const QImage own = drawPanelPicture();
        QVERIFY(ahead == own);
        QVERIFY(makePanelPicture() == own);
    }
};

int main(int argc, char **argv)
{
    // A warm-up the application never reaches ends with nothing waiting.
    { StartWarmup unused; }
    StartWarmup warmup;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    warmup.applicationReady();
    TestStartWarmup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startwarmup.moc"
