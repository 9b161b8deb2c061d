// A chime played to its end holds the user interface: input that comes
// meanwhile is dropped, a window's close box ends the hold and closes the
// window after it, and no hold lasts longer than SoundSlots::kMaxHold.
#include "TestSounds.h"
#include "sound/AudioEngine.h"
#include "sound/SoundSlots.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace testsounds;

namespace {

struct KeyCounter : QObject {
    int keys = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        keys += e->type() == QEvent::KeyPress;
        return false;
    }
};

} // namespace

class TstInterfaceHold : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("SDL_AUDIODRIVER", "dummy"); }
    void inputIsDroppedAndTheCloseBoxEndsTheHold();
    void holdEndsByItsLimit();
};

void TstInterfaceHold::inputIsDroppedAndTheCloseBoxEndsTheHold()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("five.wav"));
    QVERIFY(writeFile(path, wavBytes(pattern(sound::kMixRate * 5, 1), 2, sound::kMixRate)));
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Test"));
    QWindow window;
    window.show();
    KeyCounter counter;
    window.installEventFilter(&counter);

    // A key during the hold, then the close box.
    QTimer::singleShot(100, &window, [&] {
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier, QStringLiteral("n")));
    });
    QTimer::singleShot(300, &window, [&] { QCoreApplication::postEvent(&window, new QCloseEvent); });
    QElapsedTimer clock;
    clock.start();
    chimes.PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(counter.keys, 0);
    QVERIFY(window.isVisible()); // closed once the hold is over
    QTRY_VERIFY(!window.isVisible());
    // Input after the hold reaches the window again.
    QCoreApplication::sendEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_N, Qt::NoModifier));
    QCOMPARE(counter.keys, 1);
}

void TstInterfaceHold::holdEndsByItsLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    const int seconds = int(SoundSlots::kMaxHold.count()) + 5;
    QVERIFY(writeFile(path, wavBytes(pattern(sound::kMixRate * seconds, 2), 2, sound::kMixRate)));
    sound::AudioEngine engine;
    SoundSlots chimes(engine, QStringLiteral("Test"));
    QElapsedTimer clock;
    clock.start();
    chimes.PlaySoundFile(path, QStringLiteral("S1"), -1, 0);
    const qint64 ms = clock.elapsed();
    QVERIFY2(ms >= SoundSlots::kMaxHold.count() * 1000 && ms < SoundSlots::kMaxHold.count() * 1000 + 1500, qPrintable(QString::number(ms)));
    // The sound itself plays on.
    QVERIFY(!engine.track(sound::AudioEngine::Slot1)->playedOut);
}

QTEST_MAIN(TstInterfaceHold)
#include "tst_interfacehold.moc"
