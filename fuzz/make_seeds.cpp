// Seeds at each format's limits, written where scripts/fuzz asks, one
// folder per target. Inputs that long are out of reach of the fuzzer's own
// growth within a bounded run; from these seeds its mutations start at the
// limit. Made with the formats' own writers, so they are valid files that
// reach deep into the readers.
//   OUT_DIR/<target>/        each field at its limit in a file of its own
//                            size (a 65535-byte name, 301 records, a
//                            65535-byte text, a 16 KB line): cheap enough
//                            for every run
//   OUT_DIR/whole/<target>/  every field at its limit at once: the file as
//                            long as the format allows (up to 30 MB; a
//                            second an execution for the largest), for
//                            campaigns bounded by time
//   make_seeds OUT_DIR
#include "authoring/RouteCsv.h"
#include "platform/ShiftJis.h"
#include "preview/TicketPlugin.h"
#include "route/Hy3File.h"
#include "settings/SettingsCodec.h"
#include "sound/RecordedLines.h"
#include "sound/TapeScript.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

bool put(const QString &dir, const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = QDir(dir).filePath(target);
    if (!QDir().mkpath(folder)) return false;
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// 301 stops, each name 65535 bytes of Shift-JIS: the longest fare file.
std::vector<hy3::Record> longestRoute()
{
    std::vector<hy3::Record> records(FareTable::kRows);
    for (size_t i = 0; i < records.size(); ++i) {
        // Double-byte characters and one single byte: every layout path.
        records[i].name = QString(32767, QChar(u'停')) + QChar(u'A' + int(i % 26));
        records[i].col[0] = std::int16_t(i / 13 + 1);
        for (int c = 1; c <= 150; ++c) records[i].col[size_t(c)] = std::int16_t((int(i) * 7 + c * 31) % 2000 - 1);
    }
    return records;
}

// Every text of the settings record at its 65535 bytes: the longest record.
QByteArray longestSettings()
{
    Settings s;
    const QString text(65535, u'x');
    for (QString *t : {&s.folders.fareFolder, &s.folders.broadcastFolder, &s.panel.userPanelPicture[0],
                       &s.panel.userPanelPicture[1], &s.panel.userPanelPicture[2], &s.sounds.routeSet, &s.sounds.key,
                       &s.sounds.step.always, &s.sounds.step.byValue[0], &s.sounds.step.byValue[1],
                       &s.sounds.step.byValue[2], &s.sounds.broadcast.always, &s.sounds.broadcast.byValue[0],
                       &s.sounds.broadcast.byValue[1], &s.sounds.broadcast.byValue[2], &s.preview.pluginFile,
                       &s.preview.fixedDate})
        *t = text;
    return settings::encodeSettings(s);
}

// A script of exactly `size` bytes: short announcement lines, or one line.
QByteArray scriptOf(qsizetype size, bool oneLine)
{
    QByteArray script;
    if (oneLine) {
        script = "\"" + QByteArray(size - 6, 'a') + "\",1,2";
    } else {
        const QByteArray line = sjis::encode(QStringLiteral("次は市役所前です,1,2\r\n"));
        while (script.size() + line.size() <= size) script += line;
        script += QByteArray(size - script.size(), ' ');
    }
    return script;
}

// The plug-in format's largest file: a small valid plug-in whose notes fill
// it up to the limit.
QByteArray longestPlugin(qsizetype size)
{
    QByteArray p = "4SP 1\n[ticket]\nwidth = 216\nheight = 114\ndate = 0\ntime = 0\nroute = 0\nstop-name = 1\n"
                   "barcode = 0\ncompany-switching = 0\n[draw]\ntext x=108 y=18 size=60 align=center text={ticket}\n"
                   "text x=108 y=90 size=15 align=center width=192 text=\"{stop} から乗車\"\n[notes]\n";
    const QByteArray line = QStringLiteral("番号と乗車停留所だけを印字する整理券です。").toUtf8() + '\n';
    while (p.size() + line.size() <= size) p += line;
    return p;
}

// The largest fare table: 301 stops, every cell filled.
QByteArray largestFareTable()
{
    QByteArray t = "停留所,整理券";
    for (int k = 1; k <= FareTable::kRows; ++k) t += ",S" + QByteArray::number(k);
    t += '\n';
    for (int r = 1; r <= FareTable::kRows; ++r) {
        t += 'S' + QByteArray::number(r) + ',' + QByteArray::number(r <= 24 ? r : 0);
        for (int c = 1; c <= FareTable::kRows; ++c) t += ',' + (c < r ? QByteArray::number(150 + 10 * (r - c)) : QByteArray());
        t += '\n';
    }
    return t;
}

// A small table whose first stop has the longest name a fare file holds.
QByteArray longNameFareTable()
{
    const QByteArray name = QString(32767, QChar(u'停')).toUtf8() + 'A';
    return "停留所,整理券," + name + ",B,C\n" + name + ",1,,,\nB,2,170,,\nC,,200,170,\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: make_seeds OUT_DIR\n", stderr);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString whole = QDir(out).filePath(QStringLiteral("whole"));
    const std::vector<hy3::Record> route = longestRoute();
    const QByteArray fareFile = hy3::write(route);
    // One record at its limit, the count at 301 and the file ending there:
    // the other 300 read as empty records.
    QByteArray oneLongRecord = hy3::write({route[0]});
    oneLongRecord[0] = char(FareTable::kRows & 0xFF);
    oneLongRecord[1] = char(FareTable::kRows >> 8);
    // 301 rows, the first with the longest name and every column, the
    // others a name and a ticket (the columns left out read as 0).
    QByteArray longNameCsv = routecsv::format({route[0]});
    for (int i = 2; i <= FareTable::kRows; ++i) longNameCsv += "S" + QByteArray::number(i) + "," + QByteArray::number(i / 13 + 1) + "\n";
    const QByteArray longName = sjis::encode(route[0].name);
    QByteArray utf16Name(1, '\x02'); // mode byte 2: raw UTF-16, the longest name as characters
    const QString asChars(65535, u'a');
    utf16Name.append(reinterpret_cast<const char *>(asChars.utf16()), asChars.size() * 2);
    Settings oneLongText;
    oneLongText.preview.pluginFile = QString(65535, u'x');
    const QByteArray longLine = scriptOf(16 * 1024, true);
    // Before-arrival marks of a 65535-line script: the file's 64 KB of
    // ranges over the whole script, which must cost no more than one.
    QByteArray wideRanges("\xff\xff");
    while (wideRanges.size() + 8 <= tape::kMaxApproachBytes + 2) wideRanges += "1-65535\n";

    const bool ok =
        put(out, QStringLiteral("fuzz_hy3"), QStringLiteral("long-record.hy3"), oneLongRecord) &&
        put(out, QStringLiteral("fuzz_routeload"), QStringLiteral("long-record.hy3"), oneLongRecord) &&
        put(out, QStringLiteral("fuzz_csv"), QStringLiteral("long-name.csv"), longNameCsv) &&
        put(out, QStringLiteral("fuzz_faretable"), QStringLiteral("longest-name.csv"), longNameFareTable()) &&
        put(out, QStringLiteral("fuzz_chimeilayout"), QStringLiteral("long-sjis"), '\x00' + longName.first(8192)) &&
        put(out, QStringLiteral("fuzz_in4"), QStringLiteral("long-text.in4"), settings::encodeSettings(oneLongText)) &&
        put(out, QStringLiteral("fuzz_tpcsv"), QStringLiteral("long-line.csv"), longLine + "\r\n" + scriptOf(4096, false)) &&
        put(out, QStringLiteral("fuzz_approach"), QStringLiteral("wide-ranges.txt"), wideRanges) &&
        put(out, QStringLiteral("fuzz_4sp"), QStringLiteral("longest.4SP"), longestPlugin(ticket::kMaxFileBytes)) &&
        put(whole, QStringLiteral("fuzz_faretable"), QStringLiteral("largest.csv"), largestFareTable()) &&
        put(whole, QStringLiteral("fuzz_chimeilayout"), QStringLiteral("longest-sjis"), '\x00' + longName) &&
        put(whole, QStringLiteral("fuzz_chimeilayout"), QStringLiteral("longest-utf16"), utf16Name) &&
        put(whole, QStringLiteral("fuzz_hy3"), QStringLiteral("longest.hy3"), fareFile) &&
        put(whole, QStringLiteral("fuzz_routeload"), QStringLiteral("longest.hy3"), fareFile) &&
        put(whole, QStringLiteral("fuzz_csv"), QStringLiteral("longest.csv"), routecsv::format(route)) &&
        put(whole, QStringLiteral("fuzz_in4"), QStringLiteral("longest.in4"), longestSettings()) &&
        put(whole, QStringLiteral("fuzz_tpcsv"), QStringLiteral("lines.csv"), scriptOf(tape::kMaxScriptBytes, false)) &&
        put(whole, QStringLiteral("fuzz_tpcsv"), QStringLiteral("one-line.csv"), scriptOf(tape::kMaxScriptBytes, true));
    if (!ok) {
        std::fputs("make_seeds: cannot write the seeds\n", stderr);
        return 1;
    }
    return 0;
}
