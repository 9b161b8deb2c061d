/*
 * Carries a route between its three files and the editor's data. Loading is strict about the fare
 * file, whose failure ends it with an error, and lenient about the broadcast script, whose failure
 * only adds a note. Readings that match a stop's name move onto that stop while loading, and
 * readingList puts them back ahead of the others when saving. Saving builds and checks the bytes
 * of the fare file and the script before it touches the disk, then replaces the files one after
 * another and stops at the first failure.
 */
#include "workshop/RouteFiles.h"

#include "authoring/StopName.h"
#include "operation/SectionRules.h"
#include "platform/RegularFile.h"
#include "platform/ShiftJis.h"
#include "route/Hy3File.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace workshop {
namespace {

// Lends tr() to the free functions here, under the translation context "workshop".
struct Text {
    Q_DECLARE_TR_FUNCTIONS(workshop)
};

// A fare file holds this many records at most as far as the editor is
// concerned: more than the simulator loads, so that the window can say so.
constexpr int kMaxEditedRecords = 1000;

QString scriptField(const QString &text)
{
    // Unquoted, the simulator drops surrounding blanks and splits at commas.
    if (!text.contains(u',') && !text.contains(u'"') && text.trimmed() == text) return text;
    QString q = text;
    // Inner quotes are doubled before the outer pair goes on, so a,"b" becomes "a,""b""". The
    // other way round, the outer pair would be doubled too.
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QString fileName(const QString &path) { return QFileInfo(path).fileName(); }

} // namespace

RoutePaths routePaths(const settings::Folders &folders, const QString &route)
{
    RoutePaths p;
    p.route = operation::routeFileBase(route);
    p.fareFile = operation::withSeparator(folders.fareFolder) + p.route + QStringLiteral(".hy3");
    const QString broadcast = operation::withSeparator(folders.broadcastFolder);
    p.scriptFile = tape::findTapeScript(broadcast, p.route);
    p.readingFile = sound::readingListFile(broadcast, p.route);
    return p;
}

RoutePaths routePathsOfFile(const settings::Folders &folders, const QString &fareFile)
{
    RoutePaths p;
    const QFileInfo info(fareFile);
    // Only the last suffix is cut off: 12.old.hy3 gives 12.old. The name is taken as it stands,
    // without routeFileBase, so the script and the reading list are looked up under exactly the
    // fare file's name.
    p.route = info.completeBaseName();
    p.fareFile = fareFile;
    const QString broadcast = folders.broadcastFolder.isEmpty() ? info.path() + u'/' : operation::withSeparator(folders.broadcastFolder);
    p.scriptFile = tape::findTapeScript(broadcast, p.route);
    p.readingFile = sound::readingListFile(broadcast, p.route);
    return p;
}

LoadResult loadRoute(const RoutePaths &paths)
{
    LoadResult out;
    const platform::FileRead fares = platform::readRegularFile(paths.fareFile, hy3::kMaxRouteFileBytes);
    if (fares.status == platform::FileReadStatus::NotFound) {
        // A missing fare file is no error: the table stays empty, and a script or reading list
        // that is already there is still loaded below.
        out.newRoute = true;
    } else if (!fares.ok()) {
        out.error = Text::tr("%1 を読めません（%2）。").arg(fileName(paths.fareFile), fares.reason);
        return out;
    } else {
        const std::vector<hy3::Record> records = hy3::readRecords(fares.bytes, kMaxEditedRecords);
        QString why;
        std::optional<TableContent> table = RouteDocument::contentFromRecords(records, why);
        if (!table) {
            out.error = Text::tr("%1 は運賃表の形になっていないため、ここでは編集できません: %2").arg(fileName(paths.fareFile), why);
            return out;
        }
        out.data.table = std::move(*table);
    }

    const platform::FileRead script = platform::readRegularFile(paths.scriptFile, tape::kMaxScriptBytes);
    if (script.ok()) {
        if (const std::optional<tape::TapeLines> lines = tape::parseTapeScript(script.bytes)) {
            for (const tape::TapeLine &line : *lines) out.data.script.push_back(line);
        } else if (!script.bytes.trimmed().isEmpty()) {
            // A script of blanks alone passes without a note, since replacing it loses nothing.
            out.notes << Text::tr("放送データ %1 は読めない形だったため、空の一覧から始めます。保存すると置き換わります。").arg(fileName(paths.scriptFile));
        }
    } else if (script.status != platform::FileReadStatus::NotFound) {
        out.notes << Text::tr("放送データ %1 を読めません（%2）。").arg(fileName(paths.scriptFile), script.reason);
    }

    const platform::FileRead list = platform::readRegularFile(paths.readingFile, sound::kMaxReadingListBytes);
    if (list.ok()) {
        for (const sound::Reading &r : sound::parseReadingList(list.bytes)) {
            // An entry goes to each stop of exactly that name that has no reading yet, so a stop
            // passed twice gets it on both rows. A second entry for the same name finds those
            // stops filled and stays in the separate list.
            bool onStop = false;
            for (Stop &s : out.data.table.stops)
                if (s.name == r.written && s.reading.isEmpty()) {
                    s.reading = r.reading;
                    onStop = true;
                }
            if (!onStop) out.data.readings.push_back(r);
        }
    }
    return out;
}

std::vector<sound::Reading> readingList(const RouteData &data)
{
    std::vector<sound::Reading> out;
    for (const Stop &s : data.table.stops) {
        if (s.reading.trimmed().isEmpty()) continue;
        const sound::Reading r{s.name.trimmed(), s.reading.trimmed()};
        // Two stops with the same name and reading give one entry; the same name with two
        // different readings keeps both.
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    // An entry without a written form is dropped, but one with an empty reading is kept.
    for (const sound::Reading &r : data.readings)
        if (!r.written.trimmed().isEmpty()) out.push_back({r.written.trimmed(), r.reading.trimmed()});
    return out;
}

QByteArray formatScript(const std::vector<tape::TapeLine> &lines, QString &error)
{
    QByteArray out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const tape::TapeLine &line = lines[i];
        if (line.text.contains(u'\n') || line.text.contains(u'\r')) {
            error = Text::tr("放送 %1 行目: 文に改行があります。1 行に 1 つの文です。").arg(i + 1);
            return {};
        }
        const QByteArray text = sjis::encode(scriptField(line.text));
        // A character that Shift-JIS lacks shows up as a difference after decoding. The check runs
        // on each line, so that the message can name the line.
        if (sjis::decode(text) != scriptField(line.text)) {
            error = Text::tr("放送 %1 行目: Shift-JIS で書けない文字があります（%2）。").arg(i + 1).arg(stopname::quoted(line.text));
            return {};
        }
        out += text + ',' + QByteArray::number(line.stepFlag) + ',' + QByteArray::number(line.soundFlag) + "\r\n";
    }
    // What the simulator reads back must be what was written.
    if (!lines.empty()) {
        const std::optional<tape::TapeLines> back = tape::parseTapeScript(out);
        bool same = back && back->size() == lines.size();
        for (size_t i = 0; same && i < lines.size(); ++i) same = (*back)[i] == lines[i];
        if (!same) {
            error = Text::tr("放送データを、読み戻すと同じになる形に書けませんでした。");
            return {};
        }
    }
    return out;
}

std::vector<tape::TapeLine> nextStopLines(const TableContent &table)
{
    std::vector<tape::TapeLine> out;
    // Starts at 1 because the first stop is where the route begins: stops A, B, C give lines for B
    // and C, and a table of one stop or none gives no lines.
    for (size_t i = 1; i < table.stops.size(); ++i)
        out.push_back({Text::tr("次は、%1です。").arg(table.stops[i].name.trimmed()), 1, 0});
    return out;
}

SaveResult saveRoute(const RoutePaths &paths, const RouteData &data, const Build &build, const settings::WriteBytes &write)
{
    SaveResult out;
    if (!build.loadable()) {
        out.error = Text::tr("シミュレーターが読み込めない運賃データになるため、保存できません: %1").arg(build.firstError());
        return out;
    }
    const QByteArray fares = hy3::write(build.records);
    const std::int16_t count = hy3::readCount(fares);
    // Judges the finished bytes rather than the records. Reading them back with the simulator
    // table's own row limit catches a route that is too long, as fewer records would return than
    // were written.
    if (operation::checkRouteFile(count, 1) != operation::RouteFileCheck::Loadable ||
        hy3::readRecords(fares, FareTable::kRows).size() != build.records.size()) {
        out.error = Text::tr("シミュレーターが読み込めない運賃データになるため、保存できません。");
        return out;
    }
    QString why;
    const QByteArray script = formatScript(data.script, why);
    // The message decides, not the bytes: an empty script also formats to empty bytes, and that is
    // a success.
    if (!why.isEmpty()) {
        out.error = Text::tr("保存できません: %1").arg(why);
        return out;
    }
    const std::vector<sound::Reading> readings = readingList(data);

    // Notes each path once its file is replaced, so that after a failure the caller can tell which
    // files already hold the new data.
    const auto replace = [&](const QString &path, const QByteArray &bytes) {
        if (const std::optional<AppError> e = settings::replaceFile(path, bytes, write)) {
            out.error = Text::tr("%1 を保存できませんでした（%2）。元のファイルはそのままです。").arg(QDir::toNativeSeparators(path), e->description);
            return false;
        }
        out.written << path;
        return true;
    };
    if (!replace(paths.fareFile, fares)) return out;
    // An empty script or list is written only over one that is there, so that
    // a route without announcements gets no files it does not need.
    if ((!data.script.empty() || QFileInfo::exists(paths.scriptFile)) && !replace(paths.scriptFile, script)) return out;
    if ((!readings.empty() || QFileInfo::exists(paths.readingFile)) &&
        !replace(paths.readingFile, sound::formatReadingList(readings)))
        return out;
    return out;
}

} // namespace workshop
