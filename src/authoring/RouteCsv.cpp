#include "authoring/RouteCsv.h"

#include "authoring/StopName.h"
#include "platform/ShiftJis.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <limits>

namespace routecsv {
namespace {

struct Field {
    QString text;
    bool quoted = false;
};

struct Text {
    Q_DECLARE_TR_FUNCTIONS(routecsv)
};

QString quoteForMessage(const QString &s) { return stopname::quoted(s); }

// Strict integer: optional sign and decimal digits, blanks around allowed.
// Digits beyond what a 64-bit value holds are still an integer, one out of
// any range (kOutOfRange).
constexpr long long kOutOfRange = std::numeric_limits<long long>::max();

std::optional<long long> toInteger(const QString &raw)
{
    const QString s = raw.trimmed();
    qsizetype i = 0;
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) ++i;
    if (i == s.size()) return std::nullopt;
    for (qsizetype j = i; j < s.size(); ++j)
        if (s[j] < u'0' || s[j] > u'9') return std::nullopt;
    bool ok = false;
    const long long v = s.toLongLong(&ok);
    return ok ? v : kOutOfRange;
}

class Parser {
public:
    Parser(const QString &text, const QString &fileName) : t_(text), file_(fileName) {}

    ParseResult run()
    {
        ParseResult res;
        while (pos_ < t_.size() && res.error.isEmpty()) {
            if (atLineEnd()) { // an empty line
                skipLineEnd();
                continue;
            }
            const int recordLine = line_;
            std::vector<Field> fields;
            if (!readRecord(fields, recordLine, res.error)) break;
            if (int(res.records.size()) == kMaxSections) {
                res.error = at(recordLine) + Text::tr("more than %1 sections; a route holds at most %1").arg(kMaxSections);
                break;
            }
            hy3::Record rec;
            if (!toRecord(fields, recordLine, rec, res.error)) break;
            res.records.push_back(std::move(rec));
        }
        if (!res.error.isEmpty()) res.records.clear();
        return res;
    }

private:
    QString at(int line) const { return file_ + u':' + QString::number(line) + QStringLiteral(": "); }
    QString at(int line, int field) const
    {
        return at(line) + Text::tr("field %1 (%2): ").arg(field).arg(fieldLabel(field));
    }

    bool atLineEnd() const { return t_[pos_] == u'\n' || t_[pos_] == u'\r'; }
    void skipLineEnd()
    {
        if (t_[pos_] == u'\r' && pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n') ++pos_;
        ++pos_;
        ++line_;
    }

    bool readRecord(std::vector<Field> &fields, int recordLine, QString &error)
    {
        for (;;) {
            Field f;
            const int fieldNo = int(fields.size()) + 1;
            if (pos_ < t_.size() && t_[pos_] == u'"') {
                f.quoted = true;
                ++pos_;
                for (;;) {
                    if (pos_ >= t_.size()) {
                        error = at(recordLine, fieldNo) + Text::tr("quoted field is not closed");
                        return false;
                    }
                    const QChar c = t_[pos_];
                    if (c == u'"') {
                        if (pos_ + 1 < t_.size() && t_[pos_ + 1] == u'"') {
                            f.text += u'"';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    if (c == u'\n' || (c == u'\r' && !(pos_ + 1 < t_.size() && t_[pos_ + 1] == u'\n'))) ++line_;
                    f.text += c;
                    ++pos_;
                }
                if (pos_ < t_.size() && t_[pos_] != u',' && !atLineEnd()) {
                    error = at(recordLine, fieldNo) + Text::tr("text after the closing quote");
                    return false;
                }
            } else {
                const qsizetype start = pos_;
                while (pos_ < t_.size() && t_[pos_] != u',' && !atLineEnd()) {
                    if (t_[pos_] == u'"') {
                        error = at(recordLine, fieldNo) + Text::tr("a quote inside an unquoted field (quote the whole field and double the quote)");
                        return false;
                    }
                    ++pos_;
                }
                f.text = t_.sliced(start, pos_ - start);
            }
            fields.push_back(std::move(f));
            if (int(fields.size()) > kFields) {
                error = at(recordLine) + Text::tr("more than %1 fields; a line is name,ticket,c1,…,c150").arg(kFields);
                return false;
            }
            if (pos_ < t_.size() && t_[pos_] == u',') {
                ++pos_;
                continue;
            }
            if (pos_ < t_.size()) skipLineEnd();
            return true;
        }
    }

    bool toRecord(const std::vector<Field> &fields, int line, hy3::Record &rec, QString &error)
    {
        const QString &name = fields[0].text;
        // An empty name is a stop the route CSV may hold (a test route's).
        if (const std::optional<QString> why = name.isEmpty() ? std::nullopt : stopname::problem(name)) {
            error = at(line, 1) + *why;
            return false;
        }
        if (fields.size() < 2) {
            error = at(line, 2) + Text::tr("missing; a line is name,ticket,c1,…,c150");
            return false;
        }
        rec.name = name;
        for (size_t i = 1; i < fields.size(); ++i) {
            const int fieldNo = int(i) + 1;
            const std::optional<long long> v = toInteger(fields[i].text);
            if (!v) {
                error = at(line, fieldNo) + Text::tr("%1 is not an integer").arg(quoteForMessage(fields[i].text));
                return false;
            }
            if (*v < std::numeric_limits<std::int16_t>::min() || *v > std::numeric_limits<std::int16_t>::max()) {
                error = at(line, fieldNo) + Text::tr("%1 is outside -32768..32767").arg(quoteForMessage(fields[i].text));
                return false;
            }
            rec.col[i - 1] = std::int16_t(*v);
        }
        return true;
    }

    const QString &t_;
    QString file_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace

QString fieldLabel(int field)
{
    if (field == 1) return QStringLiteral("name");
    if (field == 2) return QStringLiteral("ticket");
    return u'c' + QString::number(field - 2);
}

std::optional<QString> decodeText(QByteArrayView bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bom) bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    if (!bom && sjis::isValid(bytes)) return sjis::decode(bytes);
    return std::nullopt;
}

ParseResult parse(QByteArrayView bytes, const QString &fileName)
{
    const std::optional<QString> text = decodeText(bytes);
    if (!text) {
        ParseResult res;
        res.error = fileName + Text::tr(": not UTF-8 nor Shift-JIS (code page 932) text");
        return res;
    }
    return Parser(*text, fileName).run();
}

QByteArray format(const std::vector<hy3::Record> &records)
{
    QByteArray out;
    out.reserve(qsizetype(records.size()) * 700);
    for (const hy3::Record &rec : records) {
        QString name = rec.name;
        if (name.contains(u',') || name.contains(u'"') || name.contains(u'\n') || name.contains(u'\r')) {
            name.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            name = u'"' + name + u'"';
        }
        out += name.toUtf8();
        for (std::int16_t v : rec.col) {
            out += ',';
            out += QByteArray::number(v);
        }
        out += '\n';
    }
    return out;
}

} // namespace routecsv
