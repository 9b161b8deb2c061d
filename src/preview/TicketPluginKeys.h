#pragma once
// The [ticket] keys that fill PlgInfo, each with its range. A barcode-only
// key is written exactly when barcode = 1; every other key is always written.
#include "preview/PlgInfo.h"
#include "preview/TicketPlugin.h"

#include <QStringView>
#include <array>
#include <cstdint>

namespace ticket::parsing {

struct IntegerKey {
    QStringView name;
    std::int32_t PlgInfo::*field;
    int min, max;
    bool barcodeOnly;
};

inline constexpr std::array<IntegerKey, 13> kIntegerKeys{{
    {u"width", &PlgInfo::previewWidth, 1, kMaxSide, false},
    {u"height", &PlgInfo::previewHeight, 1, kMaxSide, false},
    {u"date", &PlgInfo::printsDate, 0, 1, false},
    {u"time", &PlgInfo::printsTime, 0, 1, false},
    {u"route", &PlgInfo::printsRoute, 0, 1, false},
    {u"stop-name", &PlgInfo::printsStopName, 0, 1, false},
    {u"barcode", &PlgInfo::printsBarcode, 0, 1, false},
    {u"company-switching", &PlgInfo::companySwitching, 0, 1, false},
    {u"barcode-count", &PlgInfo::barcodeCount, 1, kMaxBarcodes, true},
    {u"barcode-route-method", &PlgInfo::barcodeRouteMethod, 1, 2, true},
    {u"barcode-highest-route", &PlgInfo::barcodeHighestRoute, 1, 99999999, true},
    {u"barcode-first-stop", &PlgInfo::barcodeFirstStop, 0, 32767, true},
    {u"barcode-last-stop", &PlgInfo::barcodeLastStop, 0, 32767, true},
}};

} // namespace ticket::parsing
