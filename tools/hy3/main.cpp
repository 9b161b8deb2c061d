// hy3: look into, write and convert route fare files (.hy3).
#include "RouteCsv.h"

#include "route/FareTable.h"
#include "route/Hy3File.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <optional>

namespace {

constexpr const char *kUsage =
    "usage: hy3 dump FILE.hy3\n"
    "       hy3 to-csv IN.hy3 OUT.csv\n"
    "       hy3 from-csv IN.csv OUT.hy3\n"
    "       hy3 --help\n"
    "\n"
    "dump     prints the fare table as the simulator loads it from FILE.hy3, as\n"
    "         JSON: {\"records\": N, \"rows\": [{\"section\": 1, \"name\": \"...\",\n"
    "         \"ticket\": 0, \"columns\": [c1, ..., c150]}, ...]} with one row per\n"
    "         section 1 to N (none when N <= 0).\n"
    "to-csv   writes the sections the simulator loads from IN.hy3 as CSV.\n"
    "from-csv writes the sections of IN.csv as a fare file.\n"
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
    "On an error nothing is written and the exit code is 1; bad arguments\n"
    "exit with 2.\n";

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

// The route set's load: missing or unreadable files fail, and so does a
// count beyond the table's 301 rows; a zero or negative count loads no rows.
std::optional<Loaded> loadLikeSimulator(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        printError(path + QStringLiteral(": no such file"));
        return std::nullopt;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        printError(path + QStringLiteral(": cannot open for reading"));
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kMaxRouteFileBytes);
    if (file.error() != QFileDevice::NoError) {
        printError(path + QStringLiteral(": read error: ") + file.errorString());
        return std::nullopt;
    }
    Loaded l;
    l.count = hy3::readCount(bytes);
    if (l.count > FareTable::kRows) {
        printError(path + QStringLiteral(": %1 records; the fare table holds at most %2, the simulator refuses this file")
                              .arg(l.count).arg(FareTable::kRows));
        return std::nullopt;
    }
    l.rows = hy3::readRecords(bytes, FareTable::kRows);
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

// Writes through a temporary file renamed into place only when complete.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        printError(path + QStringLiteral(": cannot write: ") + out.errorString());
        return false;
    }
    return true;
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

int fromCsv(const QString &in, const QString &out)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(in + QStringLiteral(": cannot open for reading: ") + file.errorString());
        return 1;
    }
    // Far more than 301 full lines; anything bigger is not a route.
    constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;
    const QByteArray bytes = file.read(kMaxCsvBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        printError(in + QStringLiteral(": read error: ") + file.errorString());
        return 1;
    }
    if (bytes.size() > kMaxCsvBytes) {
        printError(in + QStringLiteral(": larger than 64 MiB, not a route"));
        return 1;
    }
    const routecsv::ParseResult res = routecsv::parse(bytes, QFileInfo(in).fileName());
    if (!res.ok()) {
        printError(res.error);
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
    if (cmd == u"from-csv" && args.size() == 3) return fromCsv(args[1], args[2]);
    printError(QStringLiteral("hy3: bad arguments; see hy3 --help"));
    return 2;
}
