#include "preview/TicketPlugin.h"

#include "preview/Codabar.h"
#include "platform/RegularFile.h"

#include "platform/ShiftJis.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace ticket {

bool TextTemplate::uses(Field f) const
{
    return std::any_of(pieces.begin(), pieces.end(), [f](const TemplatePiece &p) { return p.field == f; });
}

QString PluginError::text() const
{
    return line > 0 ? QStringLiteral("%1行目: %2").arg(line).arg(reason) : reason;
}

namespace {

// Thrown inside the parser; parseTicketPlugin turns it into its result.
struct Failure {
    int line;
    QString reason;
};

[[noreturn]] void fail(int line, const QString &reason) { throw Failure{line, reason}; }

// Plain decimal, at most nine digits so that it never overflows.
std::optional<int> parseInt(QStringView s)
{
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (negative) i = 1;
    if (s.size() == i || s.size() - i > 9) return std::nullopt;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
        v = v * 10 + (s[i].unicode() - u'0');
    }
    return negative ? -v : v;
}

int intIn(QStringView s, int min, int max, const QString &what, int line)
{
    const std::optional<int> v = parseInt(s);
    if (!v || *v < min || *v > max)
        fail(line, QStringLiteral("%1 は %2 から %3 の整数です（「%4」）").arg(what).arg(min).arg(max).arg(s));
    return *v;
}

QRgb colorOf(QStringView s, int line)
{
    bool ok = s.size() == 7 && s[0] == u'#';
    const uint rgb = ok ? s.mid(1).toUInt(&ok, 16) : 0;
    for (qsizetype i = 1; ok && i < s.size(); ++i) ok = s[i].isLetterOrNumber() && s[i].unicode() < 0x80;
    if (!ok) fail(line, QStringLiteral("色は #RRGGBB の形で書きます（「%1」）").arg(s));
    return 0xFF000000u | rgb;
}

// UTF-8 when the bytes are valid UTF-8, else Shift-JIS when they are valid
// code page 932. Control characters other than tab and line ends mean a
// binary file.
QString decodeText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        if (!sjis::isValid(bytes)) fail(0, QStringLiteral("文字コードが UTF-8 でも Shift-JIS でもありません"));
        text = sjis::decode(bytes);
    }
    int line = 1;
    for (const QChar c : std::as_const(text)) {
        if (c == u'\n') ++line;
        else if ((c.unicode() < 0x20 && c != u'\t' && c != u'\r') || c.unicode() == 0x7F)
            fail(line, QStringLiteral("制御文字 U+%1 があります（テキストファイルではありません）")
                           .arg(c.unicode(), 4, 16, QChar(u'0')));
    }
    return text;
}

struct FieldName {
    QStringView name;
    Field field;
    bool numeric;
};
constexpr std::array<FieldName, 7> kFieldNames{{
    {u"stop", Field::StopName, false},
    {u"date", Field::Date, false},
    {u"time", Field::Time, false},
    {u"route", Field::Route, true},
    {u"ticket", Field::TicketNo, true},
    {u"section", Field::Section, true},
    {u"company", Field::Company, false},
}};

QString placeholder(Field f)
{
    for (const FieldName &n : kFieldNames)
        if (n.field == f) return u'{' + n.name.toString() + u'}';
    return {};
}

DateFormat dateFormatOf(QStringView s, int line)
{
    if (s == u"yyyy/mm/dd") return DateFormat::YearMonthDay;
    if (s == u"mm/dd") return DateFormat::MonthDay;
    if (s == u"和暦") return DateFormat::JapaneseEra;
    fail(line, QStringLiteral("{date:%1} は書けません（yyyy/mm/dd mm/dd 和暦 のどれか）").arg(s));
}

TimeFormat timeFormatOf(QStringView s, int line)
{
    if (s == u"hh:mm") return TimeFormat::HourMinute;
    fail(line, QStringLiteral("{time:%1} は書けません（書けるのは hh:mm）").arg(s));
}

// "{name}" or "{name:format}" fields; "{{" is a literal brace.
TextTemplate parseTemplate(QStringView s, int line)
{
    if (s.size() > kMaxTemplateChars)
        fail(line, QStringLiteral("文字列が長すぎます（%1 文字まで）").arg(kMaxTemplateChars));
    TextTemplate t;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            TemplatePiece piece;
            piece.literal = literal;
            t.pieces.push_back(piece);
        }
        literal.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'{') {
            literal += s[i];
            if (s[i] == u'}' && i + 1 < s.size() && s[i + 1] == u'}') ++i;
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == u'{') {
            literal += u'{';
            ++i;
            continue;
        }
        const qsizetype close = s.indexOf(u'}', i + 1);
        if (close < 0) fail(line, QStringLiteral("「{」に対応する「}」がありません"));
        const QStringView inside = s.sliced(i + 1, close - i - 1);
        const qsizetype colon = inside.indexOf(u':');
        const QStringView name = colon < 0 ? inside : inside.first(colon);
        const auto known = std::find_if(kFieldNames.begin(), kFieldNames.end(),
                                        [&](const FieldName &n) { return n.name == name; });
        if (known == kFieldNames.end()) fail(line, QStringLiteral("知らない差し込み項目 {%1} です").arg(inside));
        TemplatePiece piece;
        piece.field = known->field;
        if (colon >= 0) {
            const QStringView format = inside.sliced(colon + 1);
            if (known->numeric) piece.zeroPadTo = intIn(format, 1, 9, QStringLiteral("桁数"), line);
            else if (known->field == Field::Date) piece.dateFormat = dateFormatOf(format, line);
            else if (known->field == Field::Time) piece.timeFormat = timeFormatOf(format, line);
            else
                fail(line, QStringLiteral("書き方を指定できるのは {route} {ticket} {section}（桁数）と "
                                          "{date} {time} だけです"));
        }
        flushLiteral();
        t.pieces.push_back(piece);
        i = close;
    }
    flushLiteral();
    return t;
}

// The attributes of one drawing element: name=value, the value bare or in
// double quotes ("" inside for a quote). Each is taken once; leftovers are
// reported as unknown.
class Attributes {
public:
    static constexpr size_t kMaxAttributes = 16;

    Attributes(QStringView kind, QStringView rest, int line) : kind_(kind.toString()), line_(line)
    {
        qsizetype i = 0;
        auto skipSpace = [&] {
            while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t')) ++i;
        };
        for (skipSpace(); i < rest.size(); skipSpace()) {
            const qsizetype nameStart = i;
            while (i < rest.size() && rest[i] != u'=' && rest[i] != u' ' && rest[i] != u'\t') ++i;
            const QString name = rest.sliced(nameStart, i - nameStart).toString();
            if (i >= rest.size() || rest[i] != u'=')
                fail(line, QStringLiteral("属性は 名前=値 の形で書きます（「%1」）").arg(name));
            ++i;
            QString value;
            if (i < rest.size() && rest[i] == u'"') {
                for (++i;; ++i) {
                    if (i >= rest.size()) fail(line, QStringLiteral("%1 の「\"」が閉じていません").arg(name));
                    if (rest[i] == u'"') {
                        if (i + 1 < rest.size() && rest[i + 1] == u'"') ++i;
                        else break;
                    }
                    value += rest[i];
                }
                ++i;
                if (i < rest.size() && rest[i] != u' ' && rest[i] != u'\t')
                    fail(line, QStringLiteral("%1 の値の後ろに空白がありません").arg(name));
            } else {
                const qsizetype valueStart = i;
                while (i < rest.size() && rest[i] != u' ' && rest[i] != u'\t') ++i;
                value = rest.sliced(valueStart, i - valueStart).toString();
            }
            for (const Item &a : items_)
                if (a.name == name) fail(line, QStringLiteral("属性 %1 が二度あります").arg(name));
            if (items_.size() >= kMaxAttributes)
                fail(line, QStringLiteral("属性が多すぎます（%1 個まで）").arg(kMaxAttributes));
            items_.push_back({name, value, false});
        }
    }

    std::optional<QString> take(QStringView name)
    {
        for (Item &a : items_)
            if (a.name == name) {
                a.taken = true;
                return a.value;
            }
        return std::nullopt;
    }

    QString required(QStringView name)
    {
        std::optional<QString> v = take(name);
        if (!v) fail(line_, QStringLiteral("%1 に %2 がありません").arg(kind_, name));
        return *v;
    }

    int integer(QStringView name, int min, int max, std::optional<int> fallback = std::nullopt)
    {
        const std::optional<QString> v = take(name);
        if (!v && fallback) return *fallback;
        if (!v) fail(line_, QStringLiteral("%1 に %2 がありません").arg(kind_, name));
        return intIn(*v, min, max, name.toString(), line_);
    }

    QRgb color(QStringView name, QRgb fallback)
    {
        const std::optional<QString> v = take(name);
        return v ? colorOf(*v, line_) : fallback;
    }

    // One of words; the index of the one given, or fallback when absent.
    int choice(QStringView name, std::initializer_list<QStringView> words, int fallback)
    {
        const std::optional<QString> v = take(name);
        if (!v) return fallback;
        int k = 0;
        for (QStringView w : words) {
            if (*v == w) return k;
            ++k;
        }
        QStringList all;
        for (QStringView w : words) all << w.toString();
        fail(line_, QStringLiteral("%1 は %2 のどれかです（「%3」）").arg(name, all.join(u' '), *v));
    }

    void checkAllTaken() const
    {
        for (const Item &a : items_)
            if (!a.taken) fail(line_, QStringLiteral("%1 に知らない属性 %2 があります").arg(kind_, a.name));
    }

private:
    struct Item {
        QString name, value;
        bool taken;
    };
    QString kind_;
    int line_;
    std::vector<Item> items_;
};

TextElement textElement(Attributes &a, int line)
{
    TextElement e;
    e.line = line;
    e.anchor = {a.integer(u"x", -kMaxSide, 2 * kMaxSide), a.integer(u"y", -kMaxSide, 2 * kMaxSide)};
    e.text = parseTemplate(a.required(u"text"), line);
    e.pixelSize = a.integer(u"size", 4, 400, 12);
    e.face = Face(a.choice(u"face", {u"gothic", u"mincho"}, 0));
    e.bold = a.choice(u"weight", {u"normal", u"bold"}, 0) == 1;
    e.align = Align(a.choice(u"align", {u"left", u"center", u"right"}, 0));
    e.rotation = 90 * a.choice(u"rotate", {u"0", u"90", u"180", u"270"}, 0);
    e.vertical = a.choice(u"direction", {u"horizontal", u"vertical"}, 0) == 1;
    e.maxWidth = a.integer(u"width", 1, kMaxSide, 0);
    e.color = a.color(u"color", e.color);
    return e;
}

LineElement lineElement(Attributes &a, int line)
{
    LineElement e;
    e.line = line;
    e.from = {a.integer(u"x1", -kMaxSide, 2 * kMaxSide), a.integer(u"y1", -kMaxSide, 2 * kMaxSide)};
    e.to = {a.integer(u"x2", -kMaxSide, 2 * kMaxSide), a.integer(u"y2", -kMaxSide, 2 * kMaxSide)};
    e.penWidth = a.integer(u"width", 1, 50, 1);
    e.color = a.color(u"color", e.color);
    return e;
}

QRect rectOf(Attributes &a)
{
    return QRect(a.integer(u"x", -kMaxSide, 2 * kMaxSide), a.integer(u"y", -kMaxSide, 2 * kMaxSide),
                 a.integer(u"w", 1, kMaxSide), a.integer(u"h", 1, kMaxSide));
}

BoxElement boxElement(Attributes &a, int line)
{
    BoxElement e;
    e.line = line;
    e.rect = rectOf(a);
    e.penWidth = a.integer(u"width", 0, 50, 1);
    e.color = a.color(u"color", e.color);
    if (const std::optional<QString> fill = a.take(u"fill"); fill && *fill != u"none") e.fill = colorOf(*fill, line);
    return e;
}

char startStop(Attributes &a, QStringView name)
{
    return char('A' + a.choice(name, {u"A", u"B", u"C", u"D"}, 0));
}

BarcodeElement barcodeElement(Attributes &a, int line)
{
    BarcodeElement e;
    e.line = line;
    e.rect = rectOf(a);
    e.value = parseTemplate(a.required(u"value"), line);
    e.start = startStop(a, u"start");
    e.stop = startStop(a, u"stop");
    e.color = a.color(u"color", e.color);
    return e;
}

// The [ticket] keys that fill PlgInfo, with their ranges.
struct IntegerKey {
    QStringView name;
    std::int32_t PlgInfo::*field;
    int min, max;
    bool barcodeOnly;
};
constexpr std::array<IntegerKey, 13> kIntegerKeys{{
    {u"width", &PlgInfo::previewWidth, 1, kMaxSide, false},
    {u"height", &PlgInfo::previewHeight, 1, kMaxSide, false},
    {u"date", &PlgInfo::printsDate, 0, 1, false},
    {u"time", &PlgInfo::printsTime, 0, 1, false},
    {u"route", &PlgInfo::printsRoute, 0, 1, false},
    {u"stop-name", &PlgInfo::printsStopName, 0, 1, false},
    {u"barcode", &PlgInfo::printsBarcode, 0, 1, false},
    {u"company-switching", &PlgInfo::companySwitching, 0, 1, false},
    {u"barcode-count", &PlgInfo::barcodeCount, 1, kMaxBarcodes, true},
    {u"barcode-route-method", &PlgInfo::barcodeRouteMethod, 1, 2, true},
    {u"barcode-highest-route", &PlgInfo::barcodeHighestRoute, 1, 99999999, true},
    {u"barcode-first-stop", &PlgInfo::barcodeFirstStop, 0, 32767, true},
    {u"barcode-last-stop", &PlgInfo::barcodeLastStop, 0, 32767, true},
}};

enum class Section { None, Ticket, Notes, Companies, Draw };

class Parser {
public:
    TicketPlugin run(const QString &text);

private:
    void ticketLine(QStringView line, int n);
    void drawLine(QStringView line, int n);
    void validate() const;
    void validateGeometry() const;
    void validateCapabilities() const;
    void validateBarcode(const BarcodeElement &b) const;
    int keyLine(QStringView name) const;

    TicketPlugin p_;
    std::array<int, kIntegerKeys.size()> keyLines_{}; // 0: not given
    int paperLine_ = 0;
    int noTicketLine_ = 0;
    std::array<int, 5> sectionLines_{};
    QStringList notes_;
};

TicketPlugin Parser::run(const QString &text)
{
    if (text.trimmed().isEmpty()) fail(0, QStringLiteral("空のファイルです"));
    Section section = Section::None;
    int n = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        QStringView line = QStringView(text).sliced(start, end - start);
        if (line.endsWith(u'\r')) line.chop(1);
        start = end + 1;
        ++n;
        const QStringView trimmed = line.trimmed();

        if (n == 1) {
            if (trimmed == u"4SP 1") continue;
            if (trimmed.startsWith(u"4SP "))
                fail(1, QStringLiteral("対応していない形式の版です（「%1」、読めるのは「4SP 1」）").arg(trimmed));
            fail(1, QStringLiteral("整理券プラグインではありません（1行目が「4SP 1」ではありません）"));
        }
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            const QStringView name = trimmed.sliced(1, trimmed.size() - 2);
            if (name == u"ticket") section = Section::Ticket;
            else if (name == u"notes") section = Section::Notes;
            else if (name == u"companies") section = Section::Companies;
            else if (name == u"draw") section = Section::Draw;
            else fail(n, QStringLiteral("知らない節 [%1] です").arg(name));
            int &seen = sectionLines_[size_t(section)];
            if (seen) fail(n, QStringLiteral("[%1] 節が二度あります（%2行目にもあります）").arg(name).arg(seen));
            seen = n;
            continue;
        }
        if (section == Section::Notes) {
            notes_ << line.toString();
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        switch (section) {
        case Section::None: fail(n, QStringLiteral("節の見出し（[ticket] など）より前に中身があります"));
        case Section::Ticket: ticketLine(trimmed, n); break;
        case Section::Companies:
            if (p_.companies.size() >= kMaxCompanies)
                fail(n, QStringLiteral("社名が多すぎます（%1 社まで）").arg(kMaxCompanies));
            if (trimmed.size() > kMaxCompanyChars)
                fail(n, QStringLiteral("社名が長すぎます（%1 文字まで）").arg(kMaxCompanyChars));
            p_.companies << trimmed.toString();
            break;
        case Section::Draw: drawLine(trimmed, n); break;
        case Section::Notes: break;
        }
    }
    while (!notes_.isEmpty() && notes_.front().trimmed().isEmpty()) notes_.removeFirst();
    while (!notes_.isEmpty() && notes_.back().trimmed().isEmpty()) notes_.removeLast();
    p_.notes = notes_.join(u'\n');
    validate();
    p_.info.formatVersion = kFormatVersion;
    return p_;
}

void Parser::ticketLine(QStringView line, int n)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) fail(n, QStringLiteral("[ticket] の行は 名前 = 値 の形で書きます"));
    const QStringView key = line.first(eq).trimmed();
    const QStringView value = line.sliced(eq + 1).trimmed();
    if (key == u"paper") {
        if (paperLine_) fail(n, QStringLiteral("paper が二度あります"));
        paperLine_ = n;
        p_.paper = colorOf(value, n);
        return;
    }
    if (key == u"no-ticket") {
        if (noTicketLine_) fail(n, QStringLiteral("no-ticket が二度あります（%1行目にもあります）").arg(noTicketLine_));
        noTicketLine_ = n;
        if (value != u"blank" && value != u"draw")
            fail(n, QStringLiteral("no-ticket は blank か draw です（「%1」）").arg(value));
        p_.drawNoTicket = value == u"draw";
        return;
    }
    for (size_t k = 0; k < kIntegerKeys.size(); ++k) {
        const IntegerKey &def = kIntegerKeys[k];
        if (def.name != key) continue;
        if (keyLines_[k]) fail(n, QStringLiteral("%1 が二度あります（%2行目にもあります）").arg(key).arg(keyLines_[k]));
        keyLines_[k] = n;
        p_.info.*def.field = intIn(value, def.min, def.max, key.toString(), n);
        return;
    }
    fail(n, QStringLiteral("[ticket] に知らない項目 %1 があります").arg(key));
}

void Parser::drawLine(QStringView line, int n)
{
    if (p_.elements.size() >= size_t(kMaxElements))
        fail(n, QStringLiteral("描画要素が多すぎます（%1 個まで）").arg(kMaxElements));
    qsizetype space = 0;
    while (space < line.size() && line[space] != u' ' && line[space] != u'\t') ++space;
    const QStringView kind = line.first(space);
    Attributes a(kind, line.sliced(space), n);
    if (kind == u"text") p_.elements.emplace_back(textElement(a, n));
    else if (kind == u"line") p_.elements.emplace_back(lineElement(a, n));
    else if (kind == u"box") p_.elements.emplace_back(boxElement(a, n));
    else if (kind == u"barcode") p_.elements.emplace_back(barcodeElement(a, n));
    else fail(n, QStringLiteral("知らない描画要素 %1 です（text line box barcode のどれか）").arg(kind));
    a.checkAllTaken();
}

int Parser::keyLine(QStringView name) const
{
    for (size_t k = 0; k < kIntegerKeys.size(); ++k)
        if (kIntegerKeys[k].name == name) return keyLines_[k];
    return 0;
}

void Parser::validate() const
{
    const int ticketLine = sectionLines_[size_t(Section::Ticket)];
    if (!ticketLine) fail(0, QStringLiteral("[ticket] 節がありません"));
    const bool barcode = p_.info.printsBarcode == 1;
    for (size_t k = 0; k < kIntegerKeys.size(); ++k) {
        const IntegerKey &def = kIntegerKeys[k];
        if (def.barcodeOnly && !barcode && keyLines_[k])
            fail(keyLines_[k], QStringLiteral("barcode = 0 なのに %1 があります").arg(def.name));
        if ((!def.barcodeOnly || barcode) && !keyLines_[k])
            fail(ticketLine, QStringLiteral("[ticket] に %1 がありません").arg(def.name));
    }
    if (barcode && p_.info.barcodeFirstStop > p_.info.barcodeLastStop)
        fail(keyLine(u"barcode-last-stop"), QStringLiteral("barcode-last-stop が barcode-first-stop より小さくなっています"));
    validateGeometry();
    validateCapabilities();
}

void Parser::validateGeometry() const
{
    const QRect paper(0, 0, p_.info.previewWidth, p_.info.previewHeight);
    const QRect anchors(0, 0, paper.width() + 1, paper.height() + 1); // the far edges are anchors too
    auto outside = [&](int line) {
        fail(line, QStringLiteral("券の外（幅 %1 × 高さ %2）にはみ出しています").arg(paper.width()).arg(paper.height()));
    };
    for (const Element &element : p_.elements) {
        if (const auto *t = std::get_if<TextElement>(&element)) {
            if (!anchors.contains(t->anchor)) outside(t->line);
        } else if (const auto *l = std::get_if<LineElement>(&element)) {
            if (!anchors.contains(l->from) || !anchors.contains(l->to)) outside(l->line);
        } else if (const auto *b = std::get_if<BoxElement>(&element)) {
            if (!paper.contains(b->rect)) outside(b->line);
        } else if (const auto *c = std::get_if<BarcodeElement>(&element)) {
            if (!paper.contains(c->rect)) outside(c->line);
        }
    }
}

void Parser::validateCapabilities() const
{
    struct Capability {
        Field field;
        QStringView key;
        bool declared;
    };
    const Capability capabilities[] = {
        {Field::Date, u"date", p_.info.printsDate == 1},
        {Field::Time, u"time", p_.info.printsTime == 1},
        {Field::Route, u"route", p_.info.printsRoute == 1},
        {Field::StopName, u"stop-name", p_.info.printsStopName == 1},
        {Field::Company, u"company-switching", p_.info.companySwitching > 0},
    };
    int barcodes = 0;
    for (const Capability &c : capabilities) {
        bool printed = false;
        for (const Element &element : p_.elements) {
            const auto *t = std::get_if<TextElement>(&element);
            if (!t || !t->text.uses(c.field)) continue;
            if (!c.declared)
                fail(t->line, QStringLiteral("%1 = 0 なのに %2 を印字しています").arg(c.key, placeholder(c.field)));
            printed = true;
        }
        if (c.declared && !printed)
            fail(keyLine(c.key), QStringLiteral("%1 = 1 なのに %2 を印字する text がありません").arg(c.key, placeholder(c.field)));
    }
    const int companiesLine = sectionLines_[size_t(Section::Companies)];
    if (p_.info.companySwitching > 0 && p_.companies.isEmpty())
        fail(companiesLine ? companiesLine : keyLine(u"company-switching"),
             QStringLiteral("company-switching = 1 なのに [companies] に社名がありません"));
    if (p_.info.companySwitching == 0 && !p_.companies.isEmpty())
        fail(companiesLine, QStringLiteral("company-switching = 0 なのに社名があります"));

    for (const Element &element : p_.elements) {
        const auto *b = std::get_if<BarcodeElement>(&element);
        if (!b) continue;
        if (p_.info.printsBarcode != 1) fail(b->line, QStringLiteral("barcode = 0 なのに barcode があります"));
        validateBarcode(*b);
        ++barcodes;
    }
    if (p_.info.printsBarcode == 1 && barcodes != p_.info.barcodeCount)
        fail(keyLine(u"barcode-count"), QStringLiteral("barcode-count = %1 ですが barcode は %2 個です")
                                            .arg(p_.info.barcodeCount)
                                            .arg(barcodes));
}

// The longest value the barcode can carry must encode and fit its width at
// one pixel per module.
void Parser::validateBarcode(const BarcodeElement &b) const
{
    if (!b.value.uses(Field::Route) || !(b.value.uses(Field::Section) || b.value.uses(Field::TicketNo)))
        fail(b.line, QStringLiteral("バーコードの value には {route} と、{section} か {ticket} を入れます"));
    const int routeDigits = int(QString::number(p_.info.barcodeHighestRoute).size());
    const int stopDigits = int(QString::number(p_.info.barcodeLastStop).size());
    QByteArray longest;
    for (const TemplatePiece &piece : b.value.pieces) {
        if (!piece.field) {
            for (const QChar c : piece.literal)
                if (c.unicode() >= 0x80 || kCodabarDataChars.find(char(c.unicode())) == std::string_view::npos)
                    fail(b.line, QStringLiteral("バーコード（NW-7）で表せない文字「%1」があります").arg(c));
            longest += piece.literal.toLatin1();
            continue;
        }
        if (*piece.field != Field::Route && *piece.field != Field::Section && *piece.field != Field::TicketNo)
            fail(b.line, QStringLiteral("バーコードに入れられるのは {route} {ticket} {section} だけです"));
        const int digits = std::max(piece.zeroPadTo, *piece.field == Field::Route ? routeDigits : stopDigits);
        longest += QByteArray(digits, '0');
    }
    QString why;
    const std::vector<bool> modules = codabarModules(b.start, longest, b.stop, &why);
    if (modules.empty()) fail(b.line, why);
    if (int(modules.size()) > b.rect.width())
        fail(b.line, QStringLiteral("バーコードが幅 %1 に収まりません（%2 必要です）").arg(b.rect.width()).arg(modules.size()));
}

} // namespace

ParseResult parseTicketPlugin(QByteArrayView bytes)
{
    try {
        if (bytes.size() > kMaxFileBytes)
            fail(0, QStringLiteral("ファイルが大きすぎます（%1 KB まで）").arg(kMaxFileBytes / 1024));
        Parser parser;
        return {parser.run(decodeText(bytes)), {}};
    } catch (const Failure &f) {
        return {std::nullopt, {f.line, f.reason}};
    }
}

ParseResult loadTicketPlugin(const QString &path)
{
    if (path.isEmpty()) return {std::nullopt, {0, QStringLiteral("ファイルが指定されていません")}};
    // One byte past the limit lets the reader say that the file is too large.
    const platform::FileRead file = platform::readRegularFile(path, kMaxFileBytes + 1);
    if (file.status == platform::FileReadStatus::ReadError)
        return {std::nullopt, {0, QStringLiteral("ファイルを読めません")}};
    if (!file.ok()) return {std::nullopt, {0, QStringLiteral("ファイルがないか、通常のファイルではありません")}};
    return parseTicketPlugin(file.bytes);
}

} // namespace ticket
