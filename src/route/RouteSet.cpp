#include "route/RouteOps.h"

#include "app/AppContext.h"
#include "board/Form1.h"
#include "controls/ChimeiCtl_B.h"
#include "controls/M_Degit.h"
#include "options/frmOption.h"
#include "panel/frmCtl.h"
#include "platform/AppError.h"
#include "platform/RegularFile.h"
#include "route/Hy3File.h"
#include "sound/Broadcast.h"
#include "sound/SoundSlots.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The longest file a full table can come from: the count and 301 records
// with names of the greatest length. Bytes beyond it are never read.
constexpr qint64 kMaxRouteFileBytes = 2 + qint64(FareTable::kRows) * (2 + 0xFFFF + 151 * 2);

constexpr int kLampTestMs = 3000;

const QString kNoData = QStringLiteral("指定した系統のデータがありません...");
const QString kZeroRecords = QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
const QString kSectionTooLarge =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

QString selectedItem(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentRow() >= 0 ? list->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

// Reads the route file whole; raises the errors the route set reports.
QByteArray readRouteFile(const QString &path)
{
    // Only a regular file is read: a FIFO, socket or device never blocks the set.
    platform::FileRead file = platform::readRegularFile(path, kMaxRouteFileBytes);
    if (file.status == platform::FileReadStatus::NotFound) throw AppError::fileNotFound();
    if (file.status == platform::FileReadStatus::NotUsable) throw AppError::pathFileAccess();
    if (file.status == platform::FileReadStatus::ReadError) throw AppError::deviceIo();
    return std::move(file.bytes);
}

void setRoute(AppContext &ctx, int index)
{
    frmOption &opt = ctx.option();
    frmCtl &ctl = ctx.ctl();
    Form1 &board = ctx.form1();
    RouteState &route = ctx.route;

    const QString fareFolder = withSeparator(opt.Text2[0]->text());
    const QString tapeFolder = withSeparator(opt.Text2[1]->text());
    ctx.sound().PlaySoundFile(opt.txtSelectSound[0]->text(), QStringLiteral("S1"), 0, 0);

    route.RouteNo.clear();
    QString sectionText;
    if (index != 0) {
        route.RouteNo = ctl.Label2[0]->text();
        sectionText = ctl.Label2[2]->text();
    } else {
        for (const QListWidget *list : ctl.List2) route.RouteNo += selectedItem(list);
        for (const QListWidget *list : ctl.List3) sectionText += selectedItem(list);
    }
    std::int16_t start = std::int16_t(qBound(-32768, sectionText.toInt(), 32767));
    if (start == 0) start = 1;
    if (start >= 301) start = 300;
    route.StartSection = start;
    const QString routeBase = QString::number(route.RouteNo.toLongLong());

    try {
        LoadTapeData(ctx, tapeFolder, routeBase);
        const QByteArray bytes = readRouteFile(fareFolder + routeBase + QStringLiteral(".hy3"));
        const std::int16_t count = hy3::readCount(bytes);
        if (count == 0) {
            ctx.messageBox(kZeroRecords, false);
            return;
        }
        if (count == -32768) throw AppError::overflow(); // N - 1 does not fit
        if (count - 1 < route.StartSection) {
            ctx.messageBox(kSectionTooLarge, false);
            return;
        }
        // The table has 301 rows: refuse a larger file before anything of
        // the current route is touched.
        if (count > FareTable::kRows) throw AppError::subscriptOutOfRange();

        const std::vector<hy3::Record> records = hy3::readRecords(bytes, count);
        ctx.table.ClearFareTable();
        for (int k = 1; k <= count; ++k) {
            const hy3::Record &rec = records[size_t(k - 1)];
            ctx.table.SetFareCell(k, 1, rec.name);
            for (int c = 2; c <= 152; ++c) ctx.table.SetFareCell(k, c, rec.col[size_t(c - 2)]);
        }
        route.RecordCount = count;
        route.loadedRows = count;
        route.CurIndex = std::int16_t(route.StartSection - 1);

        board.ChimeiCtl->SetChimei(QStringLiteral("系統選別中"));
        for (int i = 1; i <= 24; ++i) {
            board.Degit[i]->ResetDegit(true);
            board.S_Degit[i]->ResetDegit(true);
        }
        // Paint the lit board, then hold it: the lamp test freezes input.
        QCoreApplication::processEvents();
        ctx.freeze(kLampTestMs);

        for (int i = 1; i <= 24; ++i) {
            board.Degit[i]->setValue(QVariant::fromValue<std::int16_t>(0));
            board.S_Degit[i]->setValue(QVariant::fromValue<std::int16_t>(0));
        }
        ctl.Command2[0]->setEnabled(true);
        ctl.Command2[1]->setEnabled(true);
        ctl.Check1->setEnabled(true);
        ctl.RouteSetDate = opt.Option4[2]->isChecked() ? opt.Label10->text() : dateText();
        DispData(ctx, std::int16_t(route.CurIndex + 1));
    } catch (const AppError &e) {
        ctx.messageBox(e.number == 53 ? kNoData : e.description, false);
    } catch (const std::exception &e) {
        ctx.messageBox(QString::fromLocal8Bit(e.what()), false);
    }
}

} // namespace

QString withSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/')) return folder;
    return folder + u'/';
}

QString dateText()
{
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
}

void RouteSet(AppContext &ctx, int index)
{
    // The lamp test lets queued events run; a click queued then must not
    // start a second route set inside the first.
    if (ctx.route.setting) return;
    ctx.route.setting = true;
    setRoute(ctx, index);
    ctx.route.setting = false;
}
