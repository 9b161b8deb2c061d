/*
 * Turns a plug-in's info record into what the options dialog shows. describePlugin() fetches the
 * record first, since a 0 there ends the work, and derives the property lines and preview size
 * from it; notes and company names come from calls of their own.
 */
#include "preview/PluginDescription.h"

#include "preview/Preview.h"

namespace {

QString supported(bool yes) { return yes ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"); }

} // namespace

QStringList plgPropertyLines(const PlgInfo &info)
{
    QStringList lines{
        QStringLiteral("日付の印字 ") + supported(info.printsDate == 1),
        QStringLiteral("時刻の印字 ") + supported(info.printsTime == 1),
        QStringLiteral("系統番号の印字 ") + supported(info.printsRoute == 1),
        QStringLiteral("停名の印字 ") + supported(info.printsStopName == 1),
        QStringLiteral("バーコード印字 ") + supported(info.printsBarcode == 1),
    };
    // The result has 6 lines without barcodes and 10 with them, so the company line has no fixed
    // index. Stops 1 to 99 read "停留所認識範囲 ---> 1 ～ 99".
    if (info.printsBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(info.barcodeCount)
              << QStringLiteral("バーコード系統方式 ") +
                     (info.barcodeRouteMethod == 1 ? QStringLiteral("---> 連番式")
                                                   : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ") +
                     QString::number(info.barcodeHighestRoute)
              << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.barcodeFirstStop) +
                     QStringLiteral(" ～ ") + QString::number(info.barcodeLastStop);
    }
    lines << QStringLiteral("社名切り替え:") + supported(info.companySwitching > 0);
    return lines;
}

std::optional<PluginDescription> describePlugin(const QString &path)
{
    if (path.isEmpty()) return std::nullopt;
    PluginDescription d{};
    if (Zanfo_GetPlgInfo(path, d.info) == 0) return std::nullopt;
    d.notes = Zanfo_SetPlgComment(path);
    d.propertyLines = plgPropertyLines(d.info);
    d.previewSize = plgPreviewSize(d.info);
    // Names listed in a plug-in whose switching value is 0 or below are not fetched, so the list
    // stays empty.
    if (d.info.companySwitching > 0) d.companies = Zanfo_SetCorpAddList(path);
    return d;
}
