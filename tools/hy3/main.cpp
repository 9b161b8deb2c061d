// hy3: look into, write and convert route fare files (.hy3).
#include "OutputFile.h"

#include "authoring/CsvRows.h"
#include "authoring/FareTableCsv.h"
#include "authoring/RouteCheck.h"
#include "authoring/RouteCsv.h"
#include "export/FarePrint.h"
#include "operation/SectionRules.h"
#include "platform/RegularFile.h"
#include "route/FareTable.h"
#include "route/Hy3File.h"

#include "ToolTranslation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// Gives the free functions here a tr() in the translation context "hy3"; the catalogue is looked
// up under that name, so a rename loses the translations.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(hy3)
};

// The help, one message a paragraph so that each is translated as a whole.
QString usageText()
{
    // Put together at each call, not once in a static, so the texts come in the language main has
    // installed by then. The lone line ends between the paragraphs are the blank lines of the
    // output.
    return Text::tr("usage: hy3 dump FILE.hy3\n"
                    "       hy3 check [--small SMALL.csv] [--joined-by SEP] FILE\n"
                    "       hy3 to-csv IN.hy3 OUT.csv\n"
                    "       hy3 from-csv [--allow-short] [--strict] IN.csv OUT.hy3\n"
                    "       hy3 from-table [--small SMALL.csv] [--joined-by SEP] [--allow-short]\n"
                    "                      [--strict] TABLE.csv OUT.hy3\n"
                    "       hy3 to-table IN.hy3 TABLE.csv [SMALL.csv]\n"
                    "       hy3 print [--paper A4|A3] [--date YYYY-MM-DD] IN.hy3 OUT.pdf\n"
                    "       hy3 --help\n") +
           u'\n' +
           Text::tr("dump     prints the fare table as the simulator loads it from FILE.hy3, as\n"
                    "         JSON: {\"records\": N, \"rows\": [{\"section\": 1, \"name\": \"...\",\n"
                    "         \"ticket\": 0, \"columns\": [c1, ..., c150]}, ...]} with one row per\n"
                    "         section 1 to N (none when N <= 0).\n") +
           Text::tr("check    reads a fare file, a fare table or a route CSV and prints what may\n"
                    "         be wrong in it: lines with fewer fields than the others, fields that\n"
                    "         look as if another separator was used, fewer than two stops, ticket\n"
                    "         numbers that go backwards, fares that fall as the bus goes on, small\n"
                    "         numbers two digit cells cannot show; and, as notes, the names that\n"
                    "         scroll on the board. A fare table is checked as from-table reads it\n"
                    "         (--small and --joined-by as there). Exit code 0 when there is no\n"
                    "         warning, 1 when there is one (or the file cannot be read).\n") +
           Text::tr("to-csv   writes the sections the simulator loads from IN.hy3 as CSV.\n") +
           Text::tr("from-csv writes the sections of IN.csv as a fare file. A route needs at\n"
                    "         least two sections (the simulator starts at section 1 and never at\n"
                    "         the last one), so an empty CSV or one of a single line is refused;\n"
                    "         --allow-short writes it anyway, to try the simulator's refusals.\n"
                    "         The warnings of check go to standard error; --strict writes\n"
                    "         nothing when there is one.\n") +
           Text::tr("from-table writes the fare file of a fare table (see below); --allow-short\n"
                    "         and --strict as for from-csv.\n") +
           Text::tr("to-table writes the fare table of IN.hy3, and its small numbers to\n"
                    "         SMALL.csv; a file that is not triangular (a fare for a ticket no\n"
                    "         earlier stop issues, a column a table has no place for) is refused\n"
                    "         with the first such cell.\n") +
           Text::tr("print    writes the fare table of IN.hy3 as it is posted in a bus to a PDF:\n"
                    "         the route number (IN's name), its first and last stops and the\n"
                    "         date (--date, default today) above the table, the stops down the\n"
                    "         side with their ticket numbers and across the top, the fares in the\n"
                    "         cells; on A4 (default) or A3 (--paper), upright or across, whichever\n"
                    "         takes fewer pages; a long route goes on over several pages, each\n"
                    "         with the headers.\n") +
           u'\n' +
           Text::tr("Fare table: the stops in running order down the side and across the top,\n"
                    "  in each cell the fare between the row's stop and the column's stop:\n"
                    "    停留所,整理券,駅前,本町,港\n"
                    "    駅前,1,,,\n"
                    "    本町,2,170,,\n"
                    "    港,,200,170,\n"
                    "  The first two header cells are labels; then each stop's name, the same\n"
                    "  names in the same order as the rows. A row is the stop's name, its ticket\n"
                    "  number (1 to 24; empty or 0 where no new ticket is issued; one number on\n"
                    "  several stops is a fare zone, whose first stop gives the fares), then the\n"
                    "  cells. Fill either half of the table (both halves must then agree);\n"
                    "  empty, \"-\" and \"－\" cells are blank. Fares are 0 to 32767, written as\n"
                    "  \"180\", \"１８０\", \"180円\", \"¥180\" or \"1,050\". At stop k the fare file\n"
                    "  holds, under ticket t (c1..c24), the fare from the stop that issued\n"
                    "  ticket t to stop k, 0 while ticket t is not issued yet.\n"
                    "  --small SMALL.csv: a second table of the same stops whose cells are the\n"
                    "  small numbers above the fare cells (c81..c104), 0 to 99 (two digit cells).\n"
                    "  --joined-by SEP: a row named \"A<SEP>B\" is several stops sharing one row\n"
                    "  (same fares, same ticket number), as in 同一運賃 tables; the row's own\n"
                    "  cell gives the fare between them.\n") +
           u'\n' +
           Text::tr("CSV: one line per section, in running order:\n"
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
                    "  but valid Shift-JIS is read as Shift-JIS. to-csv and to-table write\n"
                    "  UTF-8 without a byte-order mark.\n") +
           u'\n' +
           Text::tr("Only regular files are read (a FIFO or device is refused). An output that\n"
                    "exists is replaced only once the new one is complete, and keeps its\n"
                    "permissions. On an error nothing is written and the exit code is 1; bad\n"
                    "arguments exit with 2. Messages are in Japanese under a Japanese locale\n"
                    "(LANG=ja_JP.UTF-8), in English otherwise.\n");
}

// The same limit routecheck uses, so the refusals here and its findings speak of the same number.
constexpr int kMinSections = routecheck::kMinSections;
// Far more than 301 full lines; anything bigger is not a route.
constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;

// Messages go to standard error as UTF-8, which keeps standard output free for dump's JSON and the
// help.
void printError(const QString &msg)
{
    const QByteArray b = msg.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), stderr);
}

// What a fare file gave: count is the number as stored in the file, kept even when it is zero or
// negative and rows is therefore empty. dump prints it as "records", so it must not be replaced by
// rows.size().
struct Loaded {
    std::int16_t count = 0;
    std::vector<hy3::Record> rows; // rows 1 .. the last row the load fills
};

// The whole of a file we read, or nothing after a message naming why.
std::optional<QByteArray> readInput(const QString &path, qint64 maxBytes)
{
    platform::FileRead file = platform::readRegularFile(path, maxBytes);
    switch (file.status) {
    // Moved because bytes is a member of a local: returned plainly it would be copied into the
    // optional.
    case platform::FileReadStatus::Ok: return std::move(file.bytes);
    case platform::FileReadStatus::NotFound: printError(path + Text::tr(": no such file")); break;
    case platform::FileReadStatus::NotUsable: printError(path + Text::tr(": cannot read: ") + file.reason); break;
    case platform::FileReadStatus::ReadError: printError(path + Text::tr(": read error: ") + file.reason); break;
    }
    // Reached from the failing cases, each of which has printed its message; callers only pass the
    // exit code on and add no message of their own.
    return std::nullopt;
}

// Text with no NUL byte and no control character but line ends and tabs:
// a CSV or a note, never a fare file, whose small integers hold zero bytes.
bool isPlainText(QByteArrayView bytes)
{
    // An empty file or a single byte is not called text, so it goes on to the fare file reader
    // instead of getting the hint about CSV files.
    if (bytes.size() < 2) return false;
    for (char c : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, and
        // each Japanese name in a CSV would make it look binary.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n' && c != '\r' && c != '\t') || u == 0x7F) return false;
    }
    // Free of control characters is not enough: the bytes must also decode as text.
    return csvrows::decodeText(bytes).has_value();
}

QString warningPrefix() { return Text::tr("warning: "); }
QString notePrefix() { return Text::tr("note: "); }

// Prints one line per finding, with kind in front; the two prefixes are functions because their
// translation is known only once the program runs.
void warn(const QStringList &findings, const QString &kind)
{
    for (const QString &f : findings) printError(kind + f);
}

// The route set's load: missing or unreadable files fail, and so does a
// count the route set's own check refuses, beyond the table's 301 rows; a
// zero or negative count loads no rows. A text file is refused as what it is
// rather than read as a count.
std::optional<Loaded> loadLikeSimulator(const QString &path, bool warnShort = true)
{
    // The one way in for dump, to-csv, to-table, print and check's binary branch. The text test
    // has to come before readCount, which would take the first characters of a CSV for a number.
    const std::optional<QByteArray> read = readInput(path, hy3::kMaxRouteFileBytes);
    if (!read) return std::nullopt;
    const QByteArray &bytes = *read;
    if (isPlainText(bytes)) {
        printError(path + Text::tr(": a text file (a CSV?), not a fare file; hy3 from-csv or hy3 from-table makes "
                                   "a fare file of a CSV, hy3 check looks into one"));
        return std::nullopt;
    }
    Loaded l;
    l.count = hy3::readCount(bytes);
    // The route set's own check, as for a route keyed from section 1: a
    // count beyond the table's rows refuses the file; one too small to step
    // from section 1 (0, 1 or negative) loads, and a route set refuses it.
    const operation::RouteFileCheck verdict = operation::checkRouteFile(l.count, 1);
    // Only this verdict ends the load. The other refusals become a warning below, so that a short
    // file can still be looked into or converted.
    if (verdict == operation::RouteFileCheck::TooManyRecords) {
        printError(path + Text::tr(": %1 records; the fare table holds at most %2, the simulator refuses this file")
                              .arg(l.count).arg(FareTable::kRows));
        return std::nullopt;
    }
    // The limit is the table's row count, not the count from the file; a count above it has been
    // refused by now.
    l.rows = hy3::readRecords(bytes, FareTable::kRows);
    // warnShort is false only when check calls, which reports on the records by its own findings.
    // The warning changes no exit code by itself.
    if (warnShort && verdict != operation::RouteFileCheck::Loadable)
        printError(warningPrefix() + path +
                   (l.count == 1 ? Text::tr(": 1 record; the simulator needs at least %1 and refuses this route").arg(kMinSections)
                                 : Text::tr(": %1 records; the simulator needs at least %2 and refuses this route")
                                       .arg(l.count).arg(kMinSections)));
    return l;
}

// Appends s as a quoted JSON string. It works on UTF-16 units, so a character outside the basic
// plane comes by as two surrogates.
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

// Written by hand to keep one section per line and the keys in a fixed order. "records" is the
// stored count and the rows are those loaded, so a count of -1 gives "records": -1 with an empty
// list.
QByteArray toJson(const Loaded &l)
{
    QByteArray out = "{\"records\": " + QByteArray::number(l.count) + ", \"rows\": [";
    for (size_t i = 0; i < l.rows.size(); ++i) {
        const hy3::Record &r = l.rows[i];
        // The separator goes in front of a row, so no comma is left after the last one.
        out += i ? ",\n" : "\n";
        out += "{\"section\": " + QByteArray::number(qulonglong(i + 1)) + ", \"name\": ";
        appendJsonString(out, r.name);
        out += ", \"ticket\": " + QByteArray::number(r.col[0]) + ", \"columns\": [";
        // Starts at 1 because column 0 has already been written as the ticket.
        for (size_t c = 1; c < r.col.size(); ++c) {
            if (c > 1) out += ", ";
            out += QByteArray::number(r.col[c]);
        }
        out += "]}";
    }
    // With no rows the bracket closes on the same line, as "rows": []}.
    out += l.rows.empty() ? "]}\n" : "\n]}\n";
    return out;
}

// Prints the error as it stands: writeWhole has already put the path in front of it.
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
    // The JSON may still lie in the stdio buffer; flushing here lets a full disk or a closed pipe
    // show in the exit code instead of being lost at exit.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Nothing touches the output path until the input has loaded, so a refused fare file leaves an
// existing CSV as it was.
int toCsv(const QString &in, const QString &out)
{
    const std::optional<Loaded> l = loadLikeSimulator(in);
    if (!l) return 1;
    return writeFile(out, routecsv::format(l->rows)) ? 0 : 1;
}

std::optional<QByteArray> readCsv(const QString &in)
{
    // One byte more than the limit is asked for, so that a file over it can be told from one that
    // just fits: 67108864 bytes pass, 67108865 are refused below.
    const std::optional<QByteArray> bytes = readInput(in, kMaxCsvBytes + 1);
    if (!bytes) return std::nullopt;
    if (bytes->size() > kMaxCsvBytes) {
        printError(in + Text::tr(": larger than 64 MiB, not a route"));
        return std::nullopt;
    }
    return bytes;
}

// Switches of from-csv and from-table, both off by default; writeRoute is where they take effect.
struct WriteOptions {
    bool allowShort = false;
    bool strict = false;
};

// Writes a route made from a CSV once the warnings allow it.
int writeRoute(const QString &name, const std::vector<hy3::Record> &records, const routecheck::Findings &findings,
               const WriteOptions &opts, const QString &out)
{
    // The findings are printed before either refusal, so the user sees the reasons for a --strict
    // stop and not just their number.
    warn(findings.warnings, warningPrefix());
    warn(findings.notes, notePrefix());
    // Comes before the --strict test: a one-line CSV is reported as too short even when it has
    // warnings too. With --allow-short it goes on, and --strict can still refuse it.
    if (records.size() < size_t(kMinSections) && !opts.allowShort) {
        printError(name + (records.empty() ? Text::tr(": no sections; a route needs at least two stops, a first section and "
                                                      "one after it (--allow-short writes it anyway)")
                                           : Text::tr(": one section only; a route needs at least two stops, a first section "
                                                      "and one after it (--allow-short writes it anyway)")));
        return 1;
    }
    // Notes do not count here; a route whose names merely scroll is written under --strict.
    if (opts.strict && !findings.warnings.isEmpty()) {
        printError(name + (findings.warnings.size() == 1 ? Text::tr(": 1 warning and --strict; nothing written")
                                                         : Text::tr(": %1 warnings and --strict; nothing written")
                                                               .arg(findings.warnings.size())));
        return 1;
    }
    // The records are turned into bytes only after both refusals, and the file is made in this one
    // place for both from- commands.
    return writeFile(out, hy3::write(records)) ? 0 : 1;
}

// The warnings of a route CSV that parsed: on its rows and on its sections.
routecheck::Findings checkRouteCsv(const routecsv::ParseResult &parsed, const QString &name)
{
    // Two sets of findings become one: those on the CSV's rows, which see how each line was
    // written, and those on the parsed records. linesOf lets the second set name lines of the CSV.
    routecheck::Findings f = routecheck::checkRouteCsvRows(parsed.rows, name);
    // Warnings on the fewest sections come from writeRoute's refusal.
    const routecheck::Findings onRecords = routecheck::checkRecords(parsed.records, name, routecheck::linesOf(parsed.rows));
    // For a route that is too short, warnings beginning with the file name, a colon and a space
    // are left out, as the refusal says it already. Other warnings are kept, and from two sections
    // on all are.
    for (const QString &w : onRecords.warnings)
        if (parsed.records.size() >= size_t(kMinSections) || !w.startsWith(name + QStringLiteral(": ")))
            f.warnings << w;
    // Notes are taken over whatever the number of sections.
    f.notes += onRecords.notes;
    return f;
}

int fromCsv(const QString &in, const QString &out, const WriteOptions &opts)
{
    const std::optional<QByteArray> bytes = readCsv(in);
    if (!bytes) return 1;
    // Messages name the file without its folder; the path as given is used only to read it.
    const QString name = QFileInfo(in).fileName();
    const routecsv::ParseResult res = routecsv::parse(*bytes, name);
    // A refused CSV gives its lines in the order from cause to cure: what looks odd in it, the
    // parser's error, then the hint to use from-table when the text is really a fare table.
    if (!res.ok()) {
        // A file saved with another separator fails on its first line; say why.
        warn(routecheck::checkRefusedRouteCsv(*bytes, name).warnings, warningPrefix());
        printError(res.error);
        if (faretable::isFareTable(*bytes))
            printError(notePrefix() + name + Text::tr(": this is a fare table; hy3 from-table makes a fare file of it"));
        return 1;
    }
    return writeRoute(name, res.records, checkRouteCsv(res, name), opts, out);
}

// A fare table and its small numbers read into a route, or nothing after
// the message naming why.
struct TableRead {
    // The file name without its folder, as the messages show it; kept with the result because the
    // callers hand it on to the checks.
    QString name;
    faretable::Result result;
};

std::optional<TableRead> readTable(const QString &in, const QByteArray &bytes, const QString &smallIn,
                                   const faretable::Options &options)
{
    // Held outside the if so that the bytes are still there when the source is built from them. It
    // stays empty when no small table was named, which is not an error; a named one that cannot be
    // read is.
    std::optional<QByteArray> smallBytes;
    if (!smallIn.isEmpty()) {
        smallBytes = readCsv(smallIn);
        if (!smallBytes) return std::nullopt;
    }
    TableRead t{QFileInfo(in).fileName(), {}};
    std::optional<faretable::Source> small;
    if (smallBytes) small = faretable::Source{*smallBytes, QFileInfo(smallIn).fileName()};
    // Both tables are parsed together, since the second has to list the same stops as the first.
    t.result = faretable::fromTable({bytes, t.name}, small, options);
    if (!t.result.ok()) {
        printError(t.result.error);
        return std::nullopt;
    }
    return t;
}

int fromTable(const QString &in, const QString &smallIn, const faretable::Options &options, const QString &out,
              const WriteOptions &opts)
{
    const std::optional<QByteArray> bytes = readCsv(in);
    if (!bytes) return 1;
    const std::optional<TableRead> t = readTable(in, *bytes, smallIn, options);
    if (!t) return 1;
    // For a table with too few stops only the warnings from reading it are kept, and those of the
    // check are dropped in favour of writeRoute's refusal. The check's notes stay either way.
    routecheck::Findings f = routecheck::checkFareTable(t->result, t->name);
    // Too few stops: writeRoute's refusal says so, once.
    if (t->result.records.size() < size_t(kMinSections)) f.warnings = t->result.warnings;
    return writeRoute(t->name, t->result.records, f, opts, out);
}

int toTable(const QString &in, const QString &out, const QString &smallOut)
{
    const std::optional<Loaded> l = loadLikeSimulator(in);
    if (!l) return 1;
    // The conversion is complete in memory before anything is written, so a file that is not
    // triangular is refused without touching either output.
    const faretable::Tables t = faretable::toTable(l->rows, in);
    if (!t.ok()) {
        printError(t.error);
        return 1;
    }
    // Only a warning: the fare table is still written, and the exit code depends on that write
    // alone.
    if (t.hasSmall && smallOut.isEmpty())
        printError(warningPrefix() + in + Text::tr(": has small numbers (c81..c104); give SMALL.csv to write them"));
    // The small table goes first; if it cannot be written the fare table is not touched. When a
    // name was given it is written even if there are no small numbers.
    if (!smallOut.isEmpty() && !writeFile(smallOut, t.small)) return 1;
    return writeFile(out, t.fares) ? 0 : 1;
}

int print(const QString &in, const QString &out, const QString &paper, const QString &date)
{
    // An unreadable date becomes an invalid QDate, not an empty optional, so isValid() is the test
    // that catches 30 February or a word.
    const std::optional<QDate> day = date.isEmpty() ? QDate::currentDate() : QDate::fromString(date, Qt::ISODate);
    if (!day || !day->isValid()) {
        printError(Text::tr("hy3: --date wants a date as YYYY-MM-DD, not \"%1\"").arg(date));
        return 2;
    }
    // Any name but A3 gives A4 at first, and the next test then refuses it unless it really says
    // A4: "a3" prints on A3, "a4" on A4, and "B5" ends with exit code 2.
    const QPageSize::PageSizeId size = paper.compare(u"A3", Qt::CaseInsensitive) == 0 ? QPageSize::A3 : QPageSize::A4;
    if (size == QPageSize::A4 && paper.compare(u"A4", Qt::CaseInsensitive) != 0) {
        printError(Text::tr("hy3: --paper is A4 or A3, not \"%1\"").arg(paper));
        return 2;
    }
    // Read only after the options have been judged, so a bad option gives 2 even when the file is
    // missing as well.
    const std::optional<Loaded> l = loadLikeSimulator(in);
    if (!l) return 1;
    // A count of zero or less loads without rows, and that is where this comes from. A single
    // section passes, with the loader's warning.
    if (l->rows.empty()) {
        printError(in + Text::tr(": no sections, no table to print"));
        return 1;
    }
    // The heading takes the route number from the file name up to its last dot: 12.hy3 gives 12,
    // and 12.old.hy3 gives 12.old.
    const QByteArray pdf = fareprint::pdfOf(faresheet::gridOf(l->rows), {QFileInfo(in).completeBaseName(), *day}, size);
    if (pdf.isEmpty()) {
        printError(out + Text::tr(": the PDF could not be made"));
        return 1;
    }
    return writeFile(out, pdf) ? 0 : 1;
}

// Decides by content, not by the file's ending, which of three readers applies: plain text that is
// a fare table, other plain text as a route CSV, anything else as a fare file.
int check(const QString &in, const QString &smallIn, const faretable::Options &tableOptions)
{
    const std::optional<QByteArray> bytes = readCsv(in);
    if (!bytes) return 1;
    const QString name = QFileInfo(in).fileName();
    routecheck::Findings f;
    // The fare table test has to come first, as the next branch takes whatever plain text is left.
    // Only this branch uses --small and --joined-by.
    if (isPlainText(*bytes) && faretable::isFareTable(*bytes)) {
        const std::optional<TableRead> t = readTable(in, *bytes, smallIn, tableOptions);
        if (!t) return 1;
        f = routecheck::checkFareTable(t->result, t->name);
    } else if (isPlainText(*bytes)) {
        const routecsv::ParseResult res = routecsv::parse(*bytes, name);
        if (!res.ok()) {
            warn(routecheck::checkRefusedRouteCsv(*bytes, name).warnings, warningPrefix());
            printError(res.error);
            return 1;
        }
        f = routecheck::checkRouteCsvRows(res.rows, name);
        // Nothing is filtered here, unlike in checkRouteCsv: no refusal follows that would say the
        // same about a short route.
        f.append(routecheck::checkRecords(res.records, name, routecheck::linesOf(res.rows)));
    } else {
        // Reads the file again by its path, under the fare file's own size limit, and turns off
        // the warning on short files, which the findings cover.
        const std::optional<Loaded> l = loadLikeSimulator(in, false);
        if (!l) return 1;
        // The list of line numbers is empty because a fare file has no lines to point to.
        f = routecheck::checkRecords(l->rows, in, {});
    }
    warn(f.warnings, warningPrefix());
    warn(f.notes, notePrefix());
    // Notes leave the exit code at 0; a script can rely on 1 for a warning as well as for a file
    // that could not be read.
    return f.warnings.isEmpty() ? 0 : 1;
}

// What Qt says about the hidden platform a print is laid out on (no runtime
// folder without a desktop session) says nothing about the table.
QtMessageHandler qtDefaultHandler = nullptr;
// Critical and fatal messages are passed on whatever they say; the rest goes to the handler that
// was in place before main installed this one.
void quietAboutThePlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtCriticalMsg && type != QtFatalMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    qtDefaultHandler(type, context, message);
}

// The same text serves both uses: asked for, it goes to standard output with 0; after a call
// without arguments it goes to standard error with 2.
int usage(bool asError)
{
    const QByteArray text = usageText().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), asError ? stderr : stdout);
    return asError ? 2 : 0;
}

} // namespace

// The command is looked at in argv before any Qt object exists, because it settles which kind of
// application is made. Then come the translations, the arguments, and a single dispatch whose exit
// code is returned.
int main(int argc, char **argv)
{
    // Printing lays out text: it needs the fonts of a GUI application, on
    // the hidden platform unless another is asked for.
    const bool printing = argc > 1 && std::strcmp(argv[1], "print") == 0;
    // Must be set before the application is constructed, which is when Qt picks its platform; a
    // value already in the environment is respected.
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (printing) qtDefaultHandler = qInstallMessageHandler(quietAboutThePlatform);
    // Owned here until main returns, so it outlives the commands. Only print pays for the GUI
    // application; the others run on the core one.
    const std::unique_ptr<QCoreApplication> application =
        printing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
    // Before anything is printed, as a text translated earlier would come out in English.
    installToolTranslations(app, QStringLiteral("hy3"));
    // Taken from Qt rather than argv: they are decoded to QString already, and options the GUI
    // application handles itself have been removed.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) return usage(true);
    // Counts as a request for help only when it stands alone; with more behind it, it is taken for
    // a command and ends as bad arguments.
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) return usage(false);
    const QString cmd = args.takeFirst();
    // Options of the from- commands (and check's table options), anywhere
    // among the arguments.
    WriteOptions writeOpts;
    QString smallIn;
    faretable::Options tableOpts;
    QStringList files;
    // An empty date means today; print fills it in.
    QString paper = QStringLiteral("A4"), date;
    bool badOption = false;
    // Sorts the arguments into options and file names, keeping the order of the files. "from-csv
    // a.csv --strict b.hy3" gives the files a.csv and b.hy3 with strict set.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool fromCommand = cmd == u"from-csv" || cmd == u"from-table";
        // An option counts only for the commands that know it, so "dump --strict" falls through to
        // badOption. An option with a value takes the next argument as it is, even one that begins
        // with "--". As the last argument it has no value and becomes a bad option too. A single
        // dash in front makes no option: "-x" is a file name.
        if (fromCommand && a == u"--allow-short") writeOpts.allowShort = true;
        else if (fromCommand && a == u"--strict") writeOpts.strict = true;
        else if ((cmd == u"from-table" || cmd == u"check") && (a == u"--small" || a == u"--joined-by") && i + 1 < args.size())
            (a == u"--small" ? smallIn : tableOpts.joinedBy) = args[++i];
        else if (cmd == u"print" && (a == u"--paper" || a == u"--date") && i + 1 < args.size())
            (a == u"--paper" ? paper : date) = args[++i];
        else if (a.startsWith(u"--")) badOption = true;
        else files << a;
    }
    // Each command wants its exact number of files. An unknown command, a wrong number or a bad
    // option matches nothing and reaches the message below, before any file has been opened.
    if (!badOption) {
        if (cmd == u"dump" && files.size() == 1) return dump(files[0]);
        if (cmd == u"check" && files.size() == 1) return check(files[0], smallIn, tableOpts);
        if (cmd == u"to-csv" && files.size() == 2) return toCsv(files[0], files[1]);
        if (cmd == u"from-csv" && files.size() == 2) return fromCsv(files[0], files[1], writeOpts);
        if (cmd == u"from-table" && files.size() == 2) return fromTable(files[0], smallIn, tableOpts, files[1], writeOpts);
        if (cmd == u"to-table" && (files.size() == 2 || files.size() == 3))
            return toTable(files[0], files[1], files.size() == 3 ? files[2] : QString());
        if (cmd == u"print" && files.size() == 2) return print(files[0], files[1], paper, date);
    }
    printError(Text::tr("hy3: bad arguments; see hy3 --help"));
    return 2;
}
