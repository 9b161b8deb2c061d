// hy3: look into, write and convert route fare files (.hy3).
#include "OutputFile.h"
#include "RouteCsv.h"

#include "platform/RegularFile.h"
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace {

constexpr const char *kUsage =
    "usage: hy3 dump FILE.hy3\n"
    "       hy3 to-csv IN.hy3 OUT.csv\n"
    "       hy3 from-csv [--allow-short] IN.csv OUT.hy3\n"
    "       hy3 --help\n"
    "\n"
    "dump     prints the fare table as the simulator loads it from FILE.hy3, as\n"
    "         JSON: {\"records\": N, \"rows\": [{\"section\": 1, \"name\": \"...\",\n"
    "         \"ticket\": 0, \"columns\": [c1, ..., c150]}, ...]} with one row per\n"
    "         section 1 to N (none when N <= 0).\n"
    "to-csv   writes the sections the simulator loads from IN.hy3 as CSV.\n"
    "from-csv writes the sections of IN.csv as a fare file. A route needs at\n"
    "         least two sections (the simulator starts at section 1 and never at\n"
    "         the last one), so an empty CSV or one of a single line is refused;\n"
    "         --allow-short writes it anyway, to try the simulator's refusals.\n"
    "\n"
    "CSV: one line per section, in running order:\n"
    "    name,ticket,c1,c2,...,c150\n"
    "  name    the stop name; quote it (\"...\", a quote written \"\") when it holds a\n"
    "          comma or a quote; it must be writable in Shift-JIS (code page 932)\n"
    "  ticket  the numbered-ticket number issued at the stop (integer column 0)\n"
    "  c1..c150  integer columns 1 to 150: c1-c24 the fares of tickets 1 to 24,\n"
    "          c81-c104 the small auxiliary numbers; -1 is left alone by the\n"
    "          late-night doubling\n"
    "  Values are integers -32768..32767. Missing trailing columns (fewer than\n"
    "  152 fields, but at least name and ticket) read as 0; more than 152 fields\n"
    "  is an error. Empty lines are skipped. At most 301 sections.\n"
    "  Text is UTF-8 (a byte-order mark is accepted); a file that is not UTF-8\n"
    "  but valid Shift-JIS is read as Shift-JIS. to-csv writes UTF-8, all 152\n"
    "  fields, no byte-order mark.\n"
    "\n"
    "Only regular files are read (a FIFO or device is refused). An output that\n"
    "exists is replaced only once the new one is complete, and keeps its\n"
    "permissions. On an error nothing is written and the exit code is 1; bad\n"
    "arguments exit with 2.\n";

// The fewest sections the simulator's route set accepts.
constexpr int kMinSections = 2;

// The longest file a full table can come from; the simulator reads no more.
constexpr qint64 kMaxRouteFileBytes = 2 + qint64(FareTable::kRows) * (2 + 0xFFFF + 151 * 2);

void printError(const QString &msg)
{
    const QByteArray b = msg.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

struct Loaded {
    std::int16_t count = 0;
    std::vector<hy3::Record> rows; // rows 1 .. the last row the load fills
};

// The whole of a file we read, or nothing after a message naming why.
std::optional<QByteArray> readInput(const QString &path, qint64 maxBytes)
{
    platform::FileRead file = platform::readRegularFile(path, maxBytes);
    switch (file.status) {
    case platform::FileReadStatus::Ok: return std::move(file.bytes);
    case platform::FileReadStatus::NotFound: printError(path + QStringLiteral(": no such file")); break;
    case platform::FileReadStatus::NotUsable: printError(path + QStringLiteral(": cannot read: ") + file.reason); break;
    case platform::FileReadStatus::ReadError: printError(path + QStringLiteral(": read error: ") + file.reason); break;
    }
    return std::nullopt;
}

// The route set's load: missing or unreadable files fail, and so does a
// count beyond the table's 301 rows; a zero or negative count loads no rows.
std::optional<Loaded> loadLikeSimulator(const QString &path)
{
    const std::optional<QByteArray> read = readInput(path, kMaxRouteFileBytes);
    if (!read) return std::nullopt;
    const QByteArray &bytes = *read;
    Loaded l;
    l.count = hy3::readCount(bytes);
    if (l.count > FareTable::kRows) {
        printError(path + QStringLiteral(": %1 records; the fare table holds at most %2, the simulator refuses this file")
                              .arg(l.count).arg(FareTable::kRows));
        return std::nullopt;
    }
    l.rows = hy3::readRecords(bytes, FareTable::kRows);
    if (l.count < kMinSections)
        printError(QStringLiteral("warning: ") + path +
                   QStringLiteral(": %1 record%2; the simulator needs at least %3 and refuses this route")
                       .arg(l.count).arg(l.count == 1 ? QString() : QStringLiteral("s")).arg(kMinSections));
    return l;
}

void appendJsonString(QByteArray &out, const QString &s)
{
    out += '"';
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u == 0x7F) {
            out += QByteArray("\\u00") + QByteArray::number(u, 16).rightJustified(2, '0');
        } else if (c.isSurrogate()) {
            out += QByteArray("\\u") + QByteArray::number(u, 16).rightJustified(4, '0');
        } else {
            out += QString(c).toUtf8();
        }
    }
    out += '"';
}

QByteArray toJson(const Loaded &l)
{
    QByteArray out = "{\"records\": " + QByteArray::number(l.count) + ", \"rows\": [";
    for (size_t i = 0; i < l.rows.size(); ++i) {
        const hy3::Record &r = l.rows[i];
        out += i ? ",\n" : "\n";
        out += "{\"section\": " + QByteArray::number(qulonglong(i + 1)) + ", \"name\": ";
        appendJsonString(out, r.name);
        out += ", \"ticket\": " + QByteArray::number(r.col[0]) + ", \"columns\": [";
        for (size_t c = 1; c < r.col.size(); ++c) {
            if (c > 1) out += ", ";
            out += QByteArray::number(r.col[c]);
        }
        out += "]}";
    }
    out += l.rows.empty() ? "]}\n" : "\n]}\n";
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    const hy3tool::WriteResult r = hy3tool::writeWhole(path, bytes);
    if (!r.ok) printError(r.error);
    return r.ok;
}

int dump(const QString &in)
{
    const std::optional<Loaded> l = loadLikeSimulator(in);
    if (!l) return 1;
    const QByteArray json = toJson(*l);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int toCsv(const QString &in, const QString &out)
{
    const std::optional<Loaded> l = loadLikeSimulator(in);
    if (!l) return 1;
    return writeFile(out, routecsv::format(l->rows)) ? 0 : 1;
}

int fromCsv(const QString &in, const QString &out, bool allowShort)
{
    // Far more than 301 full lines; anything bigger is not a route.
    constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;
    const std::optional<QByteArray> bytes = readInput(in, kMaxCsvBytes + 1);
    if (!bytes) return 1;
    if (bytes->size() > kMaxCsvBytes) {
        printError(in + QStringLiteral(": larger than 64 MiB, not a route"));
        return 1;
    }
    const QString name = QFileInfo(in).fileName();
    const routecsv::ParseResult res = routecsv::parse(*bytes, name);
    if (!res.ok()) {
        printError(res.error);
        return 1;
    }
    if (res.records.size() < size_t(kMinSections) && !allowShort) {
        const QString what = res.records.empty() ? QStringLiteral("no sections") : QStringLiteral("one section only");
        printError(name + QStringLiteral(": ") + what +
                   QStringLiteral("; a route needs at least two stops, a first section and one after it "
                                  "(--allow-short writes it anyway)"));
        return 1;
    }
    return writeFile(out, hy3::write(res.records)) ? 0 : 1;
}

int usage(bool asError)
{
    std::fputs(kUsage, asError ? stderr : stdout);
    return asError ? 2 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty()) return usage(true);
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) return usage(false);
    const QString cmd = args[0];
    if (cmd == u"dump" && args.size() == 2) return dump(args[1]);
    if (cmd == u"to-csv" && args.size() == 3) return toCsv(args[1], args[2]);
    if (cmd == u"from-csv") {
        const bool allowShort = args.removeAll(QStringLiteral("--allow-short")) > 0;
        if (args.size() == 3) return fromCsv(args[1], args[2], allowShort);
    }
    printError(QStringLiteral("hy3: bad arguments; see hy3 --help"));
    return 2;
}
