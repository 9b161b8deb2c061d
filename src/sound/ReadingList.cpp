#include "sound/ReadingList.h"

#include <QStringList>
#include <algorithm>

namespace sound {
namespace {

// The fields of one line: commas split it except inside quotes.
QStringList splitLine(QStringView line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

QString csvField(const QString &s)
{
    if (!s.contains(u',') && !s.contains(u'"') && s.trimmed() == s && !s.startsWith(u'#')) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

QString readingListFile(const QString &folder, const QString &route)
{
    return folder + route + QStringLiteral("yomi.csv");
}

std::vector<Reading> parseReadingList(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    const QString text = QString::fromUtf8(bytes);
    std::vector<Reading> out;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) continue;
        const QStringList fields = splitLine(line);
        if (fields.size() < 2) continue;
        const QString written = fields[0].trimmed(), reading = fields[1].trimmed();
        if (written.isEmpty()) continue;
        out.push_back({written, reading});
    }
    return out;
}

QByteArray formatReadingList(const std::vector<Reading> &readings)
{
    QString text;
    for (const Reading &r : readings) text += csvField(r.written) + u',' + csvField(r.reading) + u'\n';
    return text.toUtf8();
}

QString applyReadings(const QString &text, const std::vector<Reading> &readings)
{
    if (readings.empty()) return text;
    // Longest first, so that 本町二丁目 wins over 本町.
    std::vector<const Reading *> byLength;
    for (const Reading &r : readings)
        if (!r.written.isEmpty()) byLength.push_back(&r);
    std::stable_sort(byLength.begin(), byLength.end(),
                     [](const Reading *a, const Reading *b) { return a->written.size() > b->written.size(); });
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const auto match = std::find_if(byLength.begin(), byLength.end(),
                                        [&](const Reading *r) { return QStringView(text).sliced(i).startsWith(r->written); });
        if (match == byLength.end()) {
            out += text[i++];
        } else {
            out += (*match)->reading;
            i += (*match)->written.size();
        }
    }
    return out;
}

} // namespace sound
