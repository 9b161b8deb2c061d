// The sample-settings run, driven offscreen as a user would: route 1 set,
// the broadcast stepped 16 times with speech, the options dialog opened and
// closed, the ticket preview on. Prints the process's peak resident memory
// (VmHWM) at the end.
//   sample_run FB2400.in4 [--wav]
// --wav plays WAV chimes where the settings have MIDI ones: the anchor the
// MIDI run is compared with.
#include "app/AppContext.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void replaceMidi(QString &path)
{
    if (path.endsWith(QStringLiteral(".mid"), Qt::CaseInsensitive)) path = path.left(path.size() - 10) + QStringLiteral("pinpon.wav");
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: sample_run FB2400.in4 [--wav]\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    const bool wav = args.contains(QStringLiteral("--wav"));
    QElapsedTimer clock;
    clock.start();

    AppContext ctx;
    ctx.setMessageBox([](const QString &text, bool) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    ctx.setSettingsFile(args[1]);
    ctx.start();
    ctx.ctl().confirmExit = [] { return false; };
    ctx.ctl().endApplication = [] {};
    if (wav) {
        settings::Sounds &s = ctx.settings().sounds;
        replaceMidi(s.routeSet);
        replaceMidi(s.key);
        for (QString &p : s.step.byValue) replaceMidi(p);
        for (QString &p : s.broadcast.byValue) replaceMidi(p);
        replaceMidi(s.step.always);
        replaceMidi(s.broadcast.always);
    }
    frmCtl &ctl = ctx.ctl();
    auto button = [&ctl](const QString &name) { return ctl.findChild<QPushButton *>(name); };
    QTest::mouseClick(button(QStringLiteral("CommandButton1_10")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("CommandButton1_1")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("Command1_1")), Qt::LeftButton);
    settle(500);
    for (int i = 0; i < 16; ++i) {
        QTest::mouseClick(button(QStringLiteral("cmdTapeNext")), Qt::LeftButton);
        settle(300);
    }
    QTimer::singleShot(300, &ctx.option(), [&] { ctx.option().hide(); });
    ctx.showOptions();
    settle(2000); // the last announcement and chimes play out
    std::printf("%s run: peak RSS %.1f MiB, %.1f s, speech %s\n", wav ? "WAV" : "sample-settings", double(peakKiB()) / 1024.0,
                double(clock.elapsed()) / 1000.0, ctx.broadcast().speechAvailable() ? "on" : "off");
    return 0;
}
