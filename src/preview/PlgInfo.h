#pragma once
// The description of a ticket plug-in that the plug-in host fills: fourteen
// 32-bit signed integers, 56 bytes, in this order. Flags count as supported
// only when they hold 1; company switching when it is above 0.
#include <cstddef>
#include <cstdint>

struct PlgInfo {
    std::int32_t formatVersion = 0;   // our plug-in format's version; the options dialog does not read it
    std::int32_t previewWidth = 0;    // pixels
    std::int32_t previewHeight = 0;   // pixels
    std::int32_t printsDate = 0;
    std::int32_t printsTime = 0;
    std::int32_t printsRoute = 0;
    std::int32_t printsStopName = 0;
    std::int32_t printsBarcode = 0;   // the five barcode fields below mean something only when this is 1
    std::int32_t barcodeCount = 0;
    std::int32_t barcodeHighestRoute = 0;
    std::int32_t barcodeRouteMethod = 0; // 1: serial numbering; otherwise route number plus return-trip flag
    std::int32_t barcodeFirstStop = 0;
    std::int32_t barcodeLastStop = 0;
    std::int32_t companySwitching = 0;
};

static_assert(sizeof(PlgInfo) == 56, "PlgInfo is fourteen 32-bit integers");
static_assert(offsetof(PlgInfo, previewWidth) == 4 && offsetof(PlgInfo, printsDate) == 12 &&
                  offsetof(PlgInfo, printsBarcode) == 28 && offsetof(PlgInfo, barcodeHighestRoute) == 36 &&
                  offsetof(PlgInfo, barcodeFirstStop) == 44 && offsetof(PlgInfo, companySwitching) == 52,
              "PlgInfo keeps the resource layer's field offsets");
