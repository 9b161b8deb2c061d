/*
 * Passes a barcode request on to an encoder function looked up by name in a separately loaded
 * module. The lookup runs once and its result is kept, a failed one too, so later calls then
 * report the same error.
 */
#include "preview/Codabar.h"

#include "preview/BarcodeModule.h"
#include "sound/ModuleLoader.h"

namespace ticket {

std::vector<bool> codabarModules(char start, QByteArrayView data, char stop, QString *error)
{
    // The module loads with the first barcode and stays.
    static const auto encode = reinterpret_cast<CodabarEntry>(
        sound::modules::resolve(sound::modules::locate(QString::fromLatin1(kBarcodeModule)), kCodabarEntry));
    if (!encode) {
        if (error) *error = QStringLiteral("バーコードを作れません（%1 が読み込めません）").arg(QString::fromLatin1(kBarcodeModule));
        return {};
    }
    std::vector<bool> modules;
    // The encoder writes through the pointer; error goes on as given and may be null.
    encode(start, data, stop, &modules, error);
    return modules;
}

} // namespace ticket
