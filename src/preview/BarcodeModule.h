#pragma once
// The barcode module (lumika_barcode, ZintCodabar.cpp): the only code that
// links Zint, loaded by the first barcode drawn, so that the program starts
// without it (see sound/ModuleLoader.h).
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace ticket {

// The module's one export, by this name: codabarModules() as Codabar.h says.
inline constexpr char kBarcodeModule[] = "lumika_barcode";
inline constexpr char kCodabarEntry[] = "lumika_barcode_codabar_v1";
using CodabarEntry = void (*)(char start, QByteArrayView data, char stop, std::vector<bool> *modules, QString *error);

} // namespace ticket
