/*
 * Checks a fully read draft for faults that no single line can show. checkDraft runs three passes
 * over it, and the first fault throws, so each pass can rely on what the earlier ones established.
 * The key pass comes first because the others use the ticket's size and the barcode ranges. Faults
 * are reported at the line of the element, key or section at fault, taken from the line numbers
 * the draft carries.
 */
#include "preview/TicketPluginChecks.h"

#include "preview/Codabar.h"
#include "preview/TicketPluginFailure.h"
#include "preview/TicketPluginTemplate.h"

#include <QByteArray>
#include <QRect>
#include <algorithm>
#include <vector>

namespace ticket::parsing {

// Gives 0 both for a key that was not written and for a name that is not in kIntegerKeys.
int Draft::keyLine(QStringView name) const
{
    for (size_t k = 0; k < kIntegerKeys.size(); ++k)
        if (kIntegerKeys[k].name == name) return keyLines[k];
    return 0;
}

namespace {

void checkKeys(const Draft &d)
{
    const int ticketLine = d.sectionLine(Section::Ticket);
    if (!ticketLine) fail(0, QStringLiteral("[ticket] 節がありません"));
    const PlgInfo &info = d.plugin.info;
    const bool barcode = info.printsBarcode == 1;
    for (size_t k = 0; k < kIntegerKeys.size(); ++k) {
        const IntegerKey &def = kIntegerKeys[k];
        // With barcode = 0 a barcode-only key is refused, not ignored; with barcode = 1 the next
        // test demands every one of them. A missing key has no line of its own, so it is reported
        // at the [ticket] line.
        if (def.barcodeOnly && !barcode && d.keyLines[k])
            fail(d.keyLines[k], QStringLiteral("barcode = 0 なのに %1 があります").arg(def.name));
        if ((!def.barcodeOnly || barcode) && !d.keyLines[k])
            fail(ticketLine, QStringLiteral("[ticket] に %1 がありません").arg(def.name));
    }
    // Equal values pass: a range of one stop is valid.
    if (barcode && info.barcodeFirstStop > info.barcodeLastStop)
        fail(d.keyLine(u"barcode-last-stop"), QStringLiteral("barcode-last-stop が barcode-first-stop より小さくなっています"));
}

void checkGeometry(const Draft &d)
{
    const QRect paper(0, 0, d.plugin.info.previewWidth, d.plugin.info.previewHeight);
    // QRect::contains leaves out the coordinate at x + width, hence the extra pixel. On a ticket
    // 200 wide an anchor or line end may be at x = 200 but not 201, while a box with x = 190 may
    // be at most 10 wide.
    const QRect anchors(0, 0, paper.width() + 1, paper.height() + 1); // the far edges are anchors too
    auto outside = [&](int line) {
        fail(line, QStringLiteral("券の外（幅 %1 × 高さ %2）にはみ出しています").arg(paper.width()).arg(paper.height()));
    };
    for (const Element &element : d.plugin.elements) {
        if (const auto *t = std::get_if<TextElement>(&element)) {
            // Only the anchor is tested; how far the text reaches from it is not measured here.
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

// The longest value the barcode can carry must encode and fit its width at
// one pixel per module.
void checkBarcode(const Draft &d, const BarcodeElement &b)
{
    if (!b.value.uses(Field::Route) || !(b.value.uses(Field::Section) || b.value.uses(Field::TicketNo)))
        fail(b.line, QStringLiteral("バーコードの value には {route} と、{section} か {ticket} を入れます"));
    // Field widths come from the largest declared numbers: a highest route of 999 gives 3 digits.
    // The last stop sets the width for both {section} and {ticket}.
    const int routeDigits = int(QString::number(d.plugin.info.barcodeHighestRoute).size());
    const int stopDigits = int(QString::number(d.plugin.info.barcodeLastStop).size());
    QByteArray longest;
    for (const TemplatePiece &piece : b.value.pieces) {
        if (!piece.field) {
            // The range test must come before the narrowing to char, or U+0130 would be cut to
            // 0x30 and pass as the digit 0.
            for (const QChar c : piece.literal)
                if (c.unicode() >= 0x80 || kCodabarDataChars.find(char(c.unicode())) == std::string_view::npos)
                    fail(b.line, QStringLiteral("バーコード（NW-7）で表せない文字「%1」があります").arg(c));
            longest += piece.literal.toLatin1();
            continue;
        }
        if (*piece.field != Field::Route && *piece.field != Field::Section && *piece.field != Field::TicketNo)
            fail(b.line, QStringLiteral("バーコードに入れられるのは {route} {ticket} {section} だけです"));
        // Padding is a minimum, so the wider of the two counts: with a highest route of 999,
        // {route:5} takes 5 digits and {route:2} still takes 3.
        const int digits = std::max(piece.zeroPadTo, *piece.field == Field::Route ? routeDigits : stopDigits);
        // Codabar digits all have the same number of wide elements, so zeros can stand in for any
        // digits when measuring.
        longest += QByteArray(digits, '0');
    }
    QString why;
    const std::vector<bool> modules = codabarModules(b.start, longest, b.stop, &why);
    // An empty result means the value could not be encoded, and why then carries the reason shown
    // to the author.
    if (modules.empty()) fail(b.line, why);
    if (int(modules.size()) > b.rect.width())
        fail(b.line, QStringLiteral("バーコードが幅 %1 に収まりません（%2 必要です）").arg(b.rect.width()).arg(modules.size()));
}

// What [ticket] says is printed must be what the elements print, no more and
// no less; likewise the company names and the barcodes.
void checkCapabilities(const Draft &d)
{
    const TicketPlugin &p = d.plugin;
    struct Capability {
        Field field;
        QStringView key;
        bool declared;
    };
    // {ticket} and {section} have no key here, so a text may print them without declaring
    // anything.
    const Capability capabilities[] = {
        {Field::Date, u"date", p.info.printsDate == 1},
        {Field::Time, u"time", p.info.printsTime == 1},
        {Field::Route, u"route", p.info.printsRoute == 1},
        {Field::StopName, u"stop-name", p.info.printsStopName == 1},
        {Field::Company, u"company-switching", p.info.companySwitching > 0},
    };
    int barcodes = 0;
    for (const Capability &c : capabilities) {
        bool printed = false;
        for (const Element &element : p.elements) {
            const auto *t = std::get_if<TextElement>(&element);
            // Only text elements count. A {route} inside a barcode neither needs route = 1 nor
            // satisfies it.
            if (!t || !t->text.uses(c.field)) continue;
            if (!c.declared)
                fail(t->line, QStringLiteral("%1 = 0 なのに %2 を印字しています").arg(c.key, placeholder(c.field)));
            printed = true;
        }
        if (c.declared && !printed)
            fail(d.keyLine(c.key), QStringLiteral("%1 = 1 なのに %2 を印字する text がありません").arg(c.key, placeholder(c.field)));
    }
    const int companiesLine = d.sectionLine(Section::Companies);
    // Points at the [companies] line if that section exists but is empty, otherwise at the key
    // that asks for it.
    if (p.info.companySwitching > 0 && p.companies.isEmpty())
        fail(companiesLine ? companiesLine : d.keyLine(u"company-switching"),
             QStringLiteral("company-switching = 1 なのに [companies] に社名がありません"));
    if (p.info.companySwitching == 0 && !p.companies.isEmpty())
        fail(companiesLine, QStringLiteral("company-switching = 0 なのに社名があります"));

    for (const Element &element : p.elements) {
        const auto *b = std::get_if<BarcodeElement>(&element);
        if (!b) continue;
        if (p.info.printsBarcode != 1) fail(b->line, QStringLiteral("barcode = 0 なのに barcode があります"));
        checkBarcode(d, *b);
        ++barcodes;
    }
    // The count must match exactly. As barcode-count starts at 1, barcode = 1 with no barcode
    // element also fails here.
    if (p.info.printsBarcode == 1 && barcodes != p.info.barcodeCount)
        fail(d.keyLine(u"barcode-count"), QStringLiteral("barcode-count = %1 ですが barcode は %2 個です")
                                              .arg(p.info.barcodeCount)
                                              .arg(barcodes));
}

} // namespace

void checkDraft(const Draft &d)
{
    checkKeys(d);
    checkGeometry(d);
    checkCapabilities(d);
}

} // namespace ticket::parsing
