/*
 * Takes PNG pictures of the board at chosen stops of a route by driving the simulator itself
 * without a user. writeRouteStills lets checkRequest turn down bad values before it starts
 * anything, then enters and sets the route through the console, steps forward from stop to stop
 * and saves the board under the name stillName builds. Messages the simulator would show are
 * collected and end up in the result's error text.
 */
#include "RouteStills.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/AppContext.h"
#include "app/RouteOperations.h"
#include "board/BoardPresenter.h"
#include "board/BoardZoomView.h"
#include "board/Form1.h"
#include "gui/BoardScale.h"
#include "gui/PngFile.h"
#include "panel/frmCtl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <algorithm>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(boardshot)
};

} // namespace

QString stillName(const QString &route, int section)
{
    // Padded with zeros to three digits: route 12, stop 7 gives 12-007.png, so names sort in stop
    // order up to 999.
    return QStringLiteral("%1-%2.png").arg(route).arg(section, 3, 10, QLatin1Char('0'));
}

QString checkRequest(const StillsRequest &request)
{
    // Compares the zoom with what validZoom makes of it; a value it changes is not one of the
    // steps.
    if (boardscale::validZoom(request.zoom) != request.zoom)
        return Text::tr("zoom must be one of 100, 150, 200, 300, 400 (percent)");
    if (request.scrollMs < 0) return Text::tr("the scroll time must not be negative");
    // Keyed as on the console, which takes five digits and nothing else.
    static const QRegularExpression routeDigits(QStringLiteral("^[0-9]{1,5}$"));
    if (!routeDigits.match(request.route).hasMatch())
        return Text::tr("the route number is one to five digits");
    for (int s : request.sections)
        if (s < 1) return Text::tr("stops are counted from 1");
    return {};
}

StillsResult writeRouteStills(const StillsRequest &request)
{
    StillsResult result;
    result.error = checkRequest(request);
    if (!result.error.isEmpty()) return result;

    AppContext ctx;
    QStringList messages;
    // Pauses return at once, so setting the route does not hold up the run.
    ctx.setFreeze([](int) {});
    ctx.setMessageBox([&messages](const QString &text, bool) { messages << text; });
    // The stills show the defaults, whatever settings file lies about.
    const QTemporaryDir noSettings;
    ctx.setSettingsFile(noSettings.filePath(QStringLiteral("none.in4")));
    ctx.start();
    // The stop-name scroll runs on a clock of our own, moved on per still.
    qint64 now = 0;
    ctx.form1().setScrollClock([&now] { return now; });
    ctx.settings().folders.fareFolder = request.fareFolder;
    ctx.ctl().enterRoute(request.route);
    ctx.ctl().setRoute();
    if (!messages.isEmpty()) {
        result.error = messages.join(u'\n');
        return result;
    }
    const int count = ctx.route().RecordCount;
    QList<int> sections = request.sections;
    if (sections.isEmpty())
        for (int s = 1; s <= count; ++s) sections << s;
    for (int s : std::as_const(sections))
        if (s > count) {
            result.error = Text::tr("route %1 has %2 stops; there is no stop %3").arg(request.route, QString::number(count), QString::number(s));
            return result;
        }
    // The board is only stepped forward below, so the stops must rise. A stop given twice is taken
    // twice, into the same file.
    std::sort(sections.begin(), sections.end());

    BoardPresenter &presenter = ctx.presenter();
    presenter.setZoom(request.zoom);
    const QDir out(request.outDir.isEmpty() ? QStringLiteral(".") : request.outDir);
    if (!out.mkpath(QStringLiteral("."))) {
        result.error = Text::tr("%1: cannot make the folder").arg(request.outDir);
        return result;
    }
    // CurIndex counts from 0, so stop 3 is reached when it is 2.
    for (int s : std::as_const(sections)) {
        // Stepped forward as the panel's "データ送り" does.
        while (ctx.route().CurIndex + 1 < s) ctx.routes().DataStep(1);
        // The clock adds up over the stills: at 2500 ms each, the third is taken at 7500.
        now += request.scrollMs;
        ctx.form1().advanceScrollTo(now);
        presenter.view().refresh();
        const QString path = out.filePath(stillName(request.route, s));
        const QString error = savePng(presenter.picture(), path);
        if (!error.isEmpty()) {
            // Stills written before the failure stay listed in files.
            result.error = error;
            return result;
        }
        result.files << path;
    }
    if (!messages.isEmpty()) result.error = messages.join(u'\n');
    return result;
}
