#pragma once
// Codabar (NW-7) symbols through the Zint library (in the barcode module,
// BarcodeModule.h, loaded by the first call): the symbology of our
// ticket barcodes. It carries digits and a few signs between start and stop
// letters A to D, is self-checking character by character and tolerates the
// uneven bar widths of thermal ticket printers.
#include <QByteArrayView>
#include <QString>
#include <string_view>
#include <vector>

namespace ticket {

inline constexpr std::string_view kCodabarDataChars = "0123456789-$:/.+";

inline bool isCodabarStartStop(char c) { return c >= 'A' && c <= 'D'; }

// The symbol's modules from left to right, true for a bar; no quiet zones.
// Empty when Zint refuses the data; then error, if given, says why.
std::vector<bool> codabarModules(char start, QByteArrayView data, char stop, QString *error = nullptr);

} // namespace ticket
