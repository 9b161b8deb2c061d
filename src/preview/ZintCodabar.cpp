// Codabar symbols encoded by Zint, in the barcode module.
#include "preview/BarcodeModule.h"

#include <zint.h>

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ticket {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// Encodes the data between its start and stop letters, then reads the drawn rectangles back into
// one bool per module, true for a bar. On failure the result is empty, and the reason is stored if
// error is not null.
std::vector<bool> encodeCodabar(char start, QByteArrayView data, char stop, QString *error)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        if (error) *error = QStringLiteral("バーコードを作れません（メモリ不足）");
        return {};
    }
    symbol->symbology = BARCODE_CODABAR;
    symbol->show_hrt = 0;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    symbol->input_mode = DATA_MODE;

    QByteArray source;
    source.reserve(data.size() + 2);
    source.append(start).append(data).append(stop);
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(source.constData()),
                                   int(source.size()));
    // The order matters: the vector is built only after a successful encoding, and looked into
    // only once it exists. Warnings, which rank below ZINT_ERROR, pass. The width checks keep the
    // division below from dividing by zero.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector ||
        symbol->width <= 0 || symbol->vector->width <= 0) {
        if (error) *error = QStringLiteral("バーコードを作れません（%1）").arg(QString::fromLatin1(symbol->errtxt));
        return {};
    }

    // The vector output is the library's public form of the bars; its unit
    // per module depends on the scale, so measure it.
    const int moduleCount = symbol->width;
    // If 80 modules span 160 units, a module is 2 units, and a rectangle at x 6 with width 4 sets
    // modules 3 and 4.
    const double unitsPerModule = double(symbol->vector->width) / moduleCount;
    std::vector<bool> modules(size_t(moduleCount), false);
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next) {
        const long first = std::lround(r->x / unitsPerModule);
        const long count = std::lround(r->width / unitsPerModule);
        for (long m = std::max(first, 0L); m < first + count && m < moduleCount; ++m) modules[size_t(m)] = true;
    }
    return modules;
}

} // namespace

} // namespace ticket

// modules must point to a vector, whose contents are replaced; error may be null.
extern "C" Q_DECL_EXPORT void lumika_barcode_codabar_v1(char start, QByteArrayView data, char stop,
                                                        std::vector<bool> *modules, QString *error)
{
    *modules = ticket::encodeCodabar(start, data, stop, error);
}
