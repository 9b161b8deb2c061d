#include "app/StartWarmup.h"

#include "app/PlatformPreload.h"
#include "app/SessionBusStart.h"
#include "board/PanelPicture.h"
#include "platform/ShiftJis.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QThread>

#include <chrono>

#if LUMIKA_HAVE_QTDBUS
#include <QDBusConnection>
#endif
#if LUMIKA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

StartWarmup::StartWarmup(std::vector<std::string> libraries)
    : libraries_(std::move(libraries))
{
    // Qt takes the first thread it meets for the main thread: this one,
    // where the application will be made, before the bus thread below
    // makes Qt's objects.
    QThread::currentThread();
    // Promised here, on the thread that makes the board, so that the board
    // never reads a picture of its own while this one is on its way.
    promisePanelPicture();
    worker_ = std::thread([this] { work(); });
#if LUMIKA_HAVE_QTDBUS
    // The first label's text makes Qt's accessibility bridge connect to the
    // session bus and wait for it; connected here, the label finds it made
    // (the connection is Qt's own, shared by every thread). Qt's bus thread
    // needs no application, so this starts with the process: where there is
    // no bus, the failed attempt to start one (a few milliseconds) is over
    // before the first label. Where the environment refuses every bus, the
    // connection fails at once anyway, and the thread would only load the
    // D-Bus library beside the worker's loads, slowing both.
    if (!sessionbus::refusedByEnvironment()) bus_ = std::thread([] { QDBusConnection::sessionBus(); });
#endif
}

StartWarmup::~StartWarmup()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
    if (bus_.joinable()) bus_.join();
}

void StartWarmup::applicationReady()
{
    {
        // Not for long: a worker held up does not hold up the windows, Qt
        // then reads the configuration itself.
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::seconds(2), [this] { return configured_; });
#if QT_CONFIG(xcb)
        if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) x11Display_ = x11->display();
#endif
        ready_ = true;
    }
    wake_.notify_all();
}

void StartWarmup::work()
{
    // First: QApplication loads its platform a few milliseconds into its
    // start, and then waits for the loader here instead of mapping and
    // binding the libraries itself (and, with this thread running, paying
    // for every mapping change the loader makes with the other processors).
    platformpreload::load(libraries_);
#if LUMIKA_HAVE_FONTCONFIG
    // Qt's font database reads the same configuration first thing; read
    // here, it is read once for the process (fontconfig keeps it).
    FcInit();
#endif
    // The settings' texts are decoded first thing after the windows are made.
    sjis::prepare();
    {
        const std::lock_guard lock(mutex_);
        configured_ = true;
    }
    wake_.notify_all();
    // The board's picture needs no application: read while QApplication
    // connects. Always delivered once promised (the board waits for it).
    deliverPanelPicture();
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return ready_ || quit_; });
        if (!ready_) return;
    }
    // What the first native window's cursor asks of the display; the
    // windows are created a few milliseconds from now.
    platformpreload::prepareCursors(x11Display_);
    // The font database, under Qt's own lock: the windows' first paint finds
    // it filled. The windows themselves are made without a font.
    QFontDatabase::families();
    // The default face's fallback families: Qt sorts every installed face
    // for them once for all threads, for the console's first text.
    QFontMetrics(QGuiApplication::font()).height();
}
