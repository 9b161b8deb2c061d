#include "app/RouteOperations.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "operation/SectionRules.h"
#include "panel/frmCtl.h"
#include "platform/AppError.h"
#include "platform/RegularFile.h"
#include "route/Hy3File.h"
#include "settings/Settings.h"
#include "sound/SoundSlots.h"

#include <QCoreApplication>

namespace {

constexpr int kLampTestMs = 3000;

const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kZeroRecords = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSectionTooLarge =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

// Reads the route file whole; raises the errors the route set reports.
QByteArray readRouteFile(const QString &path)
{
    // Only a regular file is read: a FIFO, socket or device never blocks the set.
    platform::FileRead file = platform::readRegularFile(path, hy3::kMaxRouteFileBytes);
    if (file.status == platform::FileReadStatus::NotFound) throw AppError::fileNotFound();
    if (file.status == platform::FileReadStatus::NotUsable) throw AppError::pathFileAccess();
    if (file.status == platform::FileReadStatus::ReadError) throw AppError::deviceIo();
    return std::move(file.bytes);
}

} // namespace

void RouteOperations::setRoute(int index)
{
    const Settings &s = ctx_.settings();
    frmCtl &ctl = ctx_.ctl();
    Form1 &board = ctx_.form1();
    RouteState &route = route_;

    const QString fareFolder = operation::withSeparator(s.folders.fareFolder);
    const QString tapeFolder = operation::withSeparator(s.folders.broadcastFolder);
    ctx_.sound().PlaySoundFile(s.sounds.routeSet, QStringLiteral("S1"), 0, 0);

    const frmCtl::RouteEntry entry = ctl.routeEntry(index);
    route.RouteNo = entry.route;
    route.StartSection = operation::startSection(entry.section);
    const QString routeBase = operation::routeFileBase(route.RouteNo);

    try {
        ctl.loadBroadcastScript(tapeFolder, routeBase);
        const QByteArray bytes = readRouteFile(fareFolder + routeBase + QStringLiteral(".hy3"));
        const std::int16_t count = hy3::readCount(bytes);
        switch (operation::checkRouteFile(count, route.StartSection)) {
        case operation::RouteFileCheck::NoRecords: ctx_.messageBox(kZeroRecords, false); return;
        case operation::RouteFileCheck::Overflow: throw AppError::overflow();
        case operation::RouteFileCheck::SectionTooLarge: ctx_.messageBox(kSectionTooLarge, false); return;
        // The table has 301 rows: a larger file is refused before anything
        // of the current route is touched.
        case operation::RouteFileCheck::TooManyRecords: throw AppError::subscriptOutOfRange();
        case operation::RouteFileCheck::Loadable: break;
        }

        table_.load(hy3::readRecords(bytes, count));
        route.RecordCount = count;
        route.loadedRows = count;
        route.CurIndex = std::int16_t(route.StartSection - 1);

        board.startLampTest();
        // Paint the lit board, then hold it: the lamp test freezes input.
        QCoreApplication::processEvents();
        ctx_.freeze(kLampTestMs);

        board.zeroCells();
        ctl.setStepsEnabled(true);
        route.RouteSetDate = operation::routeSetDate(s.preview, QDate::currentDate());
        DispData(std::int16_t(route.CurIndex + 1));
    } catch (const AppError &e) {
        ctx_.messageBox(e.number == 53 ? kNoData : e.description, false);
    } catch (const std::exception &e) {
        ctx_.messageBox(QString::fromLocal8Bit(e.what()), false);
    }
}

void RouteOperations::RouteSet(int index)
{
    // The lamp test lets queued events run; a click queued then must not
    // start a second route set inside the first.
    if (route_.setting) return;
    route_.setting = true;
    setRoute(index);
    route_.setting = false;
}
