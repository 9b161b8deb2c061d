/*
 * Names the places of a route's recordings and marks file, finds the recording of one script line,
 * and turns the marks file's bytes into a flag per line. findRecording asks the file system on
 * each call and keeps nothing, so a changed folder shows at the next lookup. parseApproachMarks
 * works only on the bytes it is given and either accepts all of them or returns a problem.
 */
#include "sound/RecordedLines.h"

#include "platform/RegularFile.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace tape {

QString recordingFolder(const QString &folder, const QString &route)
{
    // The closing slash matters: findRecording appends the file name directly.
    return folder + route + QStringLiteral("tp/");
}

std::optional<Recording> findRecording(const QString &recordingFolder, std::int32_t k)
{
    if (k < 1) return std::nullopt;
    struct Ending {
        const char *name;
        sound::SoundKind kind;
    };
    static constexpr Ending kEndings[] = {{"wav", sound::SoundKind::Wave}, {"mp3", sound::SoundKind::Mpeg},
                                          {"flac", sound::SoundKind::Flac}};
    const QString base = recordingFolder + QString::number(k) + u'.';
    for (const Ending &e : kEndings) {
        const QString lower = QString::fromLatin1(e.name);
        for (const QString &ending : {lower, lower.toUpper()}) {
            const QString path = base + ending;
            if (platform::isRegularFile(path)) return Recording{path, e.kind};
        }
    }
    return std::nullopt;
}

QString approachFile(const QString &folder, const QString &route)
{
    return folder + route + QStringLiteral("tp-approach.txt");
}

namespace {

// A whole number of at most nine digits: no script has more lines.
std::optional<std::int32_t> lineNumber(QByteArrayView digits)
{
    // Nine digits reach at most 999999999, which fits 32 bits, so the sum below cannot overflow.
    // Refusing an empty text also refuses "-5" and "4-", where one side of the dash is missing.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    std::int32_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

ApproachMarks parseApproachMarks(QByteArrayView bytes, std::int32_t lineCount)
{
    ApproachMarks out;
    // Ranges are added up at their ends, so that overlapping ranges cost
    // no more than the script's length.
    std::vector<std::int32_t> edges(size_t(std::max(lineCount, 0)) + 1, 0);
    // marked gets its size only after the whole file has been read, so a refused result holds an
    // empty vector, not lineCount false values.
    const auto refuse = [&](int fileLine, const QString &why) {
        out.problem = QStringLiteral("まもなくの行の指定 %1 行目: %2").arg(fileLine).arg(why);
        return out;
    };
    int fileLine = 0;
    qsizetype from = 0;
    while (from < bytes.size()) {
        // Blank and comment lines count too, so the number in a message is the one an editor
        // shows.
        ++fileLine;
        qsizetype end = from;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
        QByteArrayView text = bytes.sliced(from, end - from);
        from = end + 1;
        if (const qsizetype hash = text.indexOf('#'); hash >= 0) text = text.first(hash);
        // Words between commas, spaces and tabs.
        qsizetype at = 0;
        while (at < text.size()) {
            while (at < text.size() && (text[at] == ',' || text[at] == ' ' || text[at] == '\t')) ++at;
            qsizetype wordEnd = at;
            while (wordEnd < text.size() && text[wordEnd] != ',' && text[wordEnd] != ' ' && text[wordEnd] != '\t')
                ++wordEnd;
            if (wordEnd == at) break;
            const QByteArrayView word = text.sliced(at, wordEnd - at);
            at = wordEnd;
            const qsizetype dash = word.indexOf('-');
            // A single number is a range of one line. Only the first dash splits, so "4-6-8"
            // leaves "6-8" as the end, which is no number and refuses the file.
            const std::optional<std::int32_t> first = lineNumber(dash < 0 ? word : word.first(dash));
            const std::optional<std::int32_t> last = dash < 0 ? first : lineNumber(word.sliced(dash + 1));
            const QString shown = QString::fromUtf8(word.toByteArray());
            if (!first || !last || *first > *last)
                return refuse(fileLine, QStringLiteral("「%1」は行番号ではありません").arg(shown));
            // first <= last is known by now, so these two tests keep both indexes below within
            // edges.
            if (*first < 1 || *last > lineCount)
                return refuse(fileLine, QStringLiteral("放送データに %1 行目はありません").arg(*first < 1 ? 0 : *last));
            ++edges[size_t(*first - 1)];
            // The end goes one past the range; for a range ending on the last line that is the
            // extra element of edges.
            --edges[size_t(*last)];
        }
        // CR LF is one line end.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++from;
    }
    out.marked.resize(edges.size() - 1);
    std::int32_t depth = 0;
    for (size_t i = 0; i + 1 < edges.size(); ++i) out.marked[i] = (depth += edges[i]) > 0;
    return out;
}

} // namespace tape
