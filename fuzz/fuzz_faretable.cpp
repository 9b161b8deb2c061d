// The hy3 tool's fare table reader over arbitrary bytes: the fare table, then
// after a form feed the table of small numbers. A route it makes must come
// back as a table that reads to the same route, and its check must hold.
#include "authoring/FareTableCsv.h"
#include "authoring/RouteCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype feed = bytes.indexOf('\f');
    const QByteArrayView fares = feed < 0 ? bytes : bytes.first(feed);
    std::optional<faretable::Source> small;
    if (feed >= 0) small = faretable::Source{bytes.sliced(feed + 1), QStringLiteral("small.csv")};
    faretable::isFareTable(fares);
    const faretable::Result r = faretable::fromTable({fares, QStringLiteral("fares.csv")}, small, {QStringLiteral("／")});
    if (!r.ok()) return 0;
    if (r.records.size() > 301) __builtin_trap();
    routecheck::checkRecords(r.records, QStringLiteral("fares.csv"), {});

    const faretable::Tables t = faretable::toTable(r.records, QStringLiteral("fuzz.hy3"));
    if (!t.ok()) __builtin_trap();
    std::optional<faretable::Source> smallAgain;
    if (small) smallAgain = faretable::Source{t.small, QStringLiteral("small-again.csv")};
    const faretable::Result again = faretable::fromTable({t.fares, QStringLiteral("again.csv")}, smallAgain, {});
    if (!again.ok() || again.records.size() != r.records.size()) __builtin_trap();
    for (size_t i = 0; i < r.records.size(); ++i)
        if (again.records[i].name != r.records[i].name || again.records[i].col != r.records[i].col) __builtin_trap();
    return 0;
}
