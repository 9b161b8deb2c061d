// The plug-in reader's top: the file's lines through its sections, [ticket]
// keys, company names and notes read here, drawing elements handed on to
// TicketPluginElements, and the whole-file checks of TicketPluginChecks at
// the end.
#include "preview/TicketPlugin.h"

#include "preview/TicketPluginAttributes.h"
#include "preview/TicketPluginChecks.h"
#include "preview/TicketPluginElements.h"
#include "preview/TicketPluginFailure.h"
#include "preview/TicketPluginKeys.h"
#include "preview/TicketPluginText.h"
#include "preview/TicketPluginValues.h"
#include "platform/RegularFile.h"

namespace ticket {

QString PluginError::text() const
{
    return line > 0 ? QStringLiteral("%1行目: %2").arg(line).arg(reason) : reason;
}

namespace parsing {
namespace {

// Notes the line a key is first given on; a second time fails.
void givenOnce(int &seenLine, QStringView key, int n)
{
    // 0 means not seen yet, which works because lines are numbered from 1.
    if (seenLine) fail(n, QStringLiteral("%1 が二度あります（%2行目にもあります）").arg(key).arg(seenLine));
    seenLine = n;
}

// Builds one Draft from one text, carrying the current section and the lines where things were
// first given from line to line. Nothing resets these fields, so each text needs a fresh Parser.
class Parser {
public:
    TicketPlugin run(const QString &text);

private:
    void sectionHeading(QStringView name, int n);
    void ticketLine(QStringView line, int n);
    void companyLine(QStringView line, int n);
    void drawLine(QStringView line, int n);

    Draft d_;
    Section section_ = Section::None;
    int paperLine_ = 0;
    int noTicketLine_ = 0;
    QStringList notes_;
};

TicketPlugin Parser::run(const QString &text)
{
    if (text.trimmed().isEmpty()) fail(0, QStringLiteral("空のファイルです"));
    for (TextLines lines(text); lines.next();) {
        const QStringView line = lines.line();
        const int n = lines.number();
        const QStringView trimmed = line.trimmed();

        if (n == 1) {
            // "4SP 2" is reported as an unsupported version, any line without the "4SP " start as
            // not being a plug-in.
            if (trimmed == u"4SP 1") continue;
            if (trimmed.startsWith(u"4SP "))
                fail(1, QStringLiteral("対応していない形式の版です（「%1」、読めるのは「4SP 1」）").arg(trimmed));
            fail(1, QStringLiteral("整理券プラグインではありません（1行目が「4SP 1」ではありません）"));
        }
        // Tested before the notes, so a bracketed line among the notes also counts as a heading
        // and fails if its name is unknown.
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            sectionHeading(trimmed.sliced(1, trimmed.size() - 2), n);
            continue;
        }
        // Notes keep the untrimmed line, including blank lines and lines starting with #, which
        // the next test would drop.
        if (section_ == Section::Notes) {
            notes_ << line.toString();
            continue;
        }
        if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
        switch (section_) {
        // No break is needed, as fail() leaves by an exception that parseTicketPlugin() catches.
        case Section::None: fail(n, QStringLiteral("節の見出し（[ticket] など）より前に中身があります"));
        case Section::Ticket: ticketLine(trimmed, n); break;
        case Section::Companies: companyLine(trimmed, n); break;
        case Section::Draw: drawLine(trimmed, n); break;
        case Section::Notes: break;
        }
    }
    while (!notes_.isEmpty() && notes_.front().trimmed().isEmpty()) notes_.removeFirst();
    while (!notes_.isEmpty() && notes_.back().trimmed().isEmpty()) notes_.removeLast();
    // Blank lines at both ends are gone by now; those between notes stay.
    d_.plugin.notes = notes_.join(u'\n');
    // Has to wait for the last line, because sections may come in any order.
    checkDraft(d_);
    d_.plugin.info.formatVersion = kFormatVersion;
    return d_.plugin;
}

void Parser::sectionHeading(QStringView name, int n)
{
    if (name == u"ticket") section_ = Section::Ticket;
    else if (name == u"notes") section_ = Section::Notes;
    else if (name == u"companies") section_ = Section::Companies;
    else if (name == u"draw") section_ = Section::Draw;
    else fail(n, QStringLiteral("知らない節 [%1] です").arg(name));
    // section_ already names the new section here and picks its slot, so a second [draw] fails
    // even with other sections in between.
    int &seen = d_.sectionLines[size_t(section_)];
    if (seen) fail(n, QStringLiteral("[%1] 節が二度あります（%2行目にもあります）").arg(name).arg(seen));
    seen = n;
}

void Parser::ticketLine(QStringView line, int n)
{
    // Only the first = splits the line: "a = b = c" gives the key a and the value "b = c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) fail(n, QStringLiteral("[ticket] の行は 名前 = 値 の形で書きます"));
    const QStringView key = line.first(eq).trimmed();
    const QStringView value = line.sliced(eq + 1).trimmed();
    if (key == u"paper") {
        if (paperLine_) fail(n, QStringLiteral("paper が二度あります"));
        paperLine_ = n;
        d_.plugin.paper = colorOf(value, n);
        return;
    }
    if (key == u"no-ticket") {
        givenOnce(noTicketLine_, key, n);
        if (value != u"blank" && value != u"draw")
            fail(n, QStringLiteral("no-ticket は blank か draw です（「%1」）").arg(value));
        d_.plugin.drawNoTicket = value == u"draw";
        return;
    }
    // The index k ties a key to its slot in keyLines, and the member pointer in the table entry
    // says which PlgInfo field gets the value, so a new integer key needs no branch here.
    for (size_t k = 0; k < kIntegerKeys.size(); ++k) {
        const IntegerKey &def = kIntegerKeys[k];
        if (def.name != key) continue;
        givenOnce(d_.keyLines[k], key, n);
        d_.plugin.info.*def.field = intIn(value, def.min, def.max, key.toString(), n);
        return;
    }
    fail(n, QStringLiteral("[ticket] に知らない項目 %1 があります").arg(key));
}

void Parser::companyLine(QStringView line, int n)
{
    // Checked before adding, so exactly kMaxCompanies names fit.
    if (d_.plugin.companies.size() >= kMaxCompanies)
        fail(n, QStringLiteral("社名が多すぎます（%1 社まで）").arg(kMaxCompanies));
    // The length counts UTF-16 units, so a surrogate pair counts as two.
    if (line.size() > kMaxCompanyChars)
        fail(n, QStringLiteral("社名が長すぎます（%1 文字まで）").arg(kMaxCompanyChars));
    d_.plugin.companies << line.toString();
}

void Parser::drawLine(QStringView line, int n)
{
    if (d_.plugin.elements.size() >= size_t(kMaxElements))
        fail(n, QStringLiteral("描画要素が多すぎます（%1 個まで）").arg(kMaxElements));
    // The kind ends at the first space or tab. The line arrives trimmed and not empty, so the kind
    // has at least one character.
    qsizetype space = 0;
    while (space < line.size() && line[space] != u' ' && line[space] != u'\t') ++space;
    const QStringView kind = line.first(space);
    Attributes a(kind, line.sliced(space), n);
    d_.plugin.elements.push_back(readElement(kind, a, n));
    // Comes last, since only after readElement() is it known which attributes the element used.
    a.checkAllTaken();
}

} // namespace
} // namespace parsing

// Turns parsing failures into results: a Failure thrown at any depth ends the parse, and the
// caller gets its line and reason with no plug-in, never a half-filled one.
ParseResult parseTicketPlugin(QByteArrayView bytes)
{
    try {
        // Tested before decoding, so an oversized input costs no further work.
        if (bytes.size() > kMaxFileBytes)
            parsing::fail(0, QStringLiteral("ファイルが大きすぎます（%1 KB まで）").arg(kMaxFileBytes / 1024));
        parsing::Parser parser;
        return {parser.run(parsing::decodeText(bytes)), {}};
    } catch (const parsing::Failure &f) {
        return {std::nullopt, {f.line, f.reason}};
    }
}

ParseResult loadTicketPlugin(const QString &path)
{
    if (path.isEmpty()) return {std::nullopt, {0, QStringLiteral("ファイルが指定されていません")}};
    // One byte past the limit lets the reader say that the file is too large.
    const platform::FileRead file = platform::readRegularFile(path, kMaxFileBytes + 1);
    // Told apart from the case below, so the user learns whether the file could not be read or is
    // missing or not a regular file.
    if (file.status == platform::FileReadStatus::ReadError)
        return {std::nullopt, {0, QStringLiteral("ファイルを読めません")}};
    if (!file.ok()) return {std::nullopt, {0, QStringLiteral("ファイルがないか、通常のファイルではありません")}};
    return parseTicketPlugin(file.bytes);
}

} // namespace ticket
