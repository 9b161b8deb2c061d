/*
 * Builds one drawing element from the attributes of its line. readElement looks the kind up in a
 * table and calls that kind's reader, which takes its attributes one by one. Values outside their
 * own range fail here, while anything that depends on the ticket's size or its declared keys is
 * left to checkDraft.
 */
#include "preview/TicketPluginElements.h"

#include "preview/TicketPluginFailure.h"
#include "preview/TicketPluginTemplate.h"
#include "preview/TicketPluginValues.h"

#include <array>

namespace ticket::parsing {
namespace {

// A position may lie off the ticket here; the whole-file checks decide.
int coordinate(Attributes &a, QStringView name)
{
    // Passes no fallback, so every coordinate must be given, within -2000 to 4000.
    return a.integer(name, -kMaxSide, 2 * kMaxSide);
}

Element textElement(Attributes &a, int line)
{
    TextElement e;
    e.line = line;
    // Braces fix the order of evaluation, so x is read, and reported if missing, before y.
    e.anchor = {coordinate(a, u"x"), coordinate(a, u"y")};
    e.text = parseTemplate(a.required(u"text"), line);
    e.pixelSize = a.integer(u"size", 4, 400, 12);
    // The cast relies on the words being listed in the order of the Face enumerators; the same
    // holds for Align below.
    e.face = Face(a.choice(u"face", {u"gothic", u"mincho"}, 0));
    e.bold = a.choice(u"weight", {u"normal", u"bold"}, 0) == 1;
    e.align = Align(a.choice(u"align", {u"left", u"center", u"right"}, 0));
    // The index times 90 is the angle: "270" is at index 3, giving 270. Other angles are refused.
    e.rotation = 90 * a.choice(u"rotate", {u"0", u"90", u"180", u"270"}, 0);
    e.vertical = a.choice(u"direction", {u"horizontal", u"vertical"}, 0) == 1;
    // 0 is only the fallback for "no limit"; written out as width=0 it is out of range.
    e.maxWidth = a.integer(u"width", 1, kMaxSide, 0);
    e.color = a.color(u"color", e.color);
    return e;
}

Element lineElement(Attributes &a, int line)
{
    LineElement e;
    e.line = line;
    e.from = {coordinate(a, u"x1"), coordinate(a, u"y1")};
    e.to = {coordinate(a, u"x2"), coordinate(a, u"y2")};
    e.penWidth = a.integer(u"width", 1, 50, 1);
    e.color = a.color(u"color", e.color);
    return e;
}

// The four are read in the compiler's order of evaluating arguments, so with
// several missing, which one the message names may differ between compilers.
QRect rectOf(Attributes &a)
{
    return QRect(coordinate(a, u"x"), coordinate(a, u"y"), a.integer(u"w", 1, kMaxSide), a.integer(u"h", 1, kMaxSide));
}

Element boxElement(Attributes &a, int line)
{
    BoxElement e;
    e.line = line;
    e.rect = rectOf(a);
    e.penWidth = a.integer(u"width", 0, 50, 1);
    e.color = a.color(u"color", e.color);
    // fill=none and no fill at all both leave e.fill empty, so the box is not filled.
    if (const std::optional<QString> fill = a.take(u"fill"); fill && *fill != u"none") e.fill = colorOf(*fill, line);
    return e;
}

char startStop(Attributes &a, QStringView name)
{
    // The index is added to 'A', so the words must stay consecutive letters: C is index 2 and
    // gives 'C'.
    return char('A' + a.choice(name, {u"A", u"B", u"C", u"D"}, 0));
}

Element barcodeElement(Attributes &a, int line)
{
    BarcodeElement e;
    e.line = line;
    e.rect = rectOf(a);
    // Any known field is accepted here; checkBarcode later refuses those a barcode cannot carry.
    e.value = parseTemplate(a.required(u"value"), line);
    e.start = startStop(a, u"start");
    e.stop = startStop(a, u"stop");
    e.color = a.color(u"color", e.color);
    return e;
}

struct ElementKind {
    QStringView name;
    Element (*read)(Attributes &, int line);
};
constexpr std::array<ElementKind, 4> kElementKinds{{
    {u"text", textElement},
    {u"line", lineElement},
    {u"box", boxElement},
    {u"barcode", barcodeElement},
}};

} // namespace

Element readElement(QStringView kind, Attributes &a, int line)
{
    for (const ElementKind &k : kElementKinds)
        if (k.name == kind) return k.read(a, line);
    fail(line, QStringLiteral("知らない描画要素 %1 です（text line box barcode のどれか）").arg(kind));
}

} // namespace ticket::parsing
