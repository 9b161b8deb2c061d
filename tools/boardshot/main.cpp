// Renders the board and the control panel, as the simulator shows them, to
// PNG files: used for the pictures in the documentation.
//   boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX
// writes OUT_PREFIX-startup.png (the board before any route), sets ROUTE
// from FARE_FOLDER (OUT_PREFIX-lamp.png: the lamp test), steps STEPS
// sections forward, and writes OUT_PREFIX-board.png and OUT_PREFIX-panel.png.
#include "app/AppContext.h"
#include "board/Form1.h"
#include "panel/frmCtl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        QTextStream(stderr) << "usage: boardshot FARE_FOLDER ROUTE STEPS OUT_PREFIX\n";
        return 2;
    }
    AppContext ctx;
    const QString out = args[4];
    // The lamp test holds the lit board: take its picture then.
    ctx.freeze = [&ctx, &out](int) { ctx.form1().grab().save(out + QStringLiteral("-lamp.png")); };
    QStringList errors;
    ctx.messageBox = [&errors](const QString &text, bool) { errors << text; };
    // The pictures show the defaults, whatever settings file lies about.
    const QTemporaryDir noSettings;
    ctx.setSettingsFile(noSettings.filePath(QStringLiteral("none.in4")));
    ctx.start();
    frmCtl &ctl = ctx.ctl();
    QApplication::processEvents();
    ctx.form1().grab().save(out + QStringLiteral("-startup.png"));
    ctx.settings().folders.fareFolder = args[1];
    ctl.Label2[0]->setText(args[2]);
    ctl.Command1_Click(1);
    for (int i = args[3].toInt(); i > 0; --i) ctl.Command2_Click(1);
    if (!errors.isEmpty()) {
        QTextStream(stderr) << errors.join(u'\n') << '\n';
        return 1;
    }
    // Let a scrolling name enter the column before the picture is taken.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 20);
    const bool ok = ctx.form1().grab().save(args[4] + QStringLiteral("-board.png")) &&
                    ctl.grab().save(args[4] + QStringLiteral("-panel.png"));
    return ok ? 0 : 1;
}
