/*
 * Paints a ticket in one pass over the plug-in's elements, in their stored order, so that later
 * ones cover earlier ones. drawTicket lays the paper, then sends each element to the drawing
 * function for its type; texts and barcodes first go through fillTemplate, which joins literals
 * with formatted fields. Text is painted under its own transform, reset afterwards because lines,
 * boxes and barcodes use plain image coordinates. The layout returned tells where texts and
 * barcodes went, and a character budget is carried from text to text.
 */
#include "preview/TicketRenderer.h"

#include "preview/Codabar.h"
#include "preview/JapaneseEra.h"

#include "platform/Faces.h"
#include "platform/VerticalForms.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace ticket {

namespace {

QString number(std::int32_t v, int zeroPadTo)
{
    // Widened to 64 bits first, since the absolute value of the lowest 32-bit number does not fit
    // in 32. The padding counts digits without the sign: -7 padded to 3 gives "-007", and 1234
    // stays whole.
    const QString digits = QString::number(qAbs(qint64(v))).rightJustified(zeroPadTo, u'0');
    return v < 0 ? u'-' + digits : digits;
}

// The host's date: mm-dd-yyyy for a system date, yyyy/mm/dd for a fixed one.
QDate dateOf(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("MM-dd-yyyy"));
    return date.isValid() ? date : QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
}

// A date the host wrote in neither form is printed as it came.
QString formatDate(const QString &given, DateFormat format)
{
    if (format == DateFormat::Given) return given;
    const QDate date = dateOf(given);
    if (!date.isValid()) return given;
    switch (format) {
    case DateFormat::YearMonthDay: return date.toString(QStringLiteral("yyyy/MM/dd"));
    case DateFormat::MonthDay: return date.toString(QStringLiteral("MM/dd"));
    case DateFormat::JapaneseEra: return japaneseEraDate(date);
    case DateFormat::Given: break;
    }
    return given;
}

QString formatTime(const QString &given, TimeFormat format)
{
    if (format == TimeFormat::Given) return given;
    const QTime time = QTime::fromString(given, QStringLiteral("HH:mm:ss"));
    // Drops the seconds, "08:05:30" giving "08:05"; text that is not a valid time is returned
    // unchanged.
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : given;
}

QFont fontFor(const TextElement &e)
{
    QFont font(resolveFace(e.face == Face::Mincho ? kFaceMincho : kFaceGothic));
    font.setPixelSize(e.pixelSize);
    font.setBold(e.bold);
    return font;
}

PlacedText drawHorizontal(QPainter &painter, const TextElement &e, const QString &text)
{
    const QFont font = fontFor(e);
    const QFontMetricsF metrics(font, painter.device());
    const qreal width = metrics.horizontalAdvance(text);
    // This only narrows. A text 200 wide with a maxWidth of 150 gets 0.75, so it is drawn 150 wide
    // and, aligned right, starts at -150. A maxWidth of 0 or less means no limit.
    const qreal squeeze = e.maxWidth > 0 && width > e.maxWidth ? e.maxWidth / width : 1.0;
    const qreal drawnWidth = width * squeeze;
    const qreal left = e.align == Align::Left ? 0 : e.align == Align::Center ? -drawnWidth / 2 : -drawnWidth;

    // Qt applies the last call first: the text is squeezed, shifted for its alignment, turned and
    // then moved to the anchor. The shift therefore runs along the rotated text, not along the
    // image's x axis.
    QTransform transform;
    transform.translate(e.anchor.x(), e.anchor.y());
    transform.rotate(e.rotation);
    transform.translate(left, 0);
    transform.scale(squeeze, 1);
    painter.setTransform(transform);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(e.color));
    painter.drawText(QPointF(0, metrics.ascent()), text);
    painter.resetTransform();
    return {e.line, text, transform.mapRect(QRectF(0, 0, width, metrics.height())), false};
}

// One character per cell of size x size, top to bottom; a column longer than
// its height (maxWidth) is squeezed down to kMinVerticalSqueeze and cut with
// an ellipsis beyond that, since flatter characters no longer read.
constexpr qreal kMinVerticalSqueeze = 0.5;

QStringList charactersOf(const QString &text)
{
    QStringList chars;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        chars << text.mid(i, n);
        i += n - 1;
    }
    return chars;
}

PlacedText drawVertical(QPainter &painter, const TextElement &e, const QString &text)
{
    const QFont font = fontFor(e);
    const QFontMetricsF metrics(font, painter.device());
    const qreal cell = e.pixelSize;
    QStringList chars = charactersOf(text);
    bool cut = false;
    qreal squeeze = 1.0;
    if (e.maxWidth > 0 && chars.size() * cell > e.maxWidth) {
        squeeze = e.maxWidth / (chars.size() * cell);
        // With cells of 20, 30 characters and a maxWidth of 200, the first factor is 200 / 600,
        // under 0.5. Then fit is 200 / 10 = 20, so 19 characters and the ellipsis remain, and the
        // factor becomes 200 / 400 = 0.5. When not even one flattened cell fits, the ellipsis
        // stands alone and is squeezed further.
        if (squeeze < kMinVerticalSqueeze) {
            // As many characters as fit at the flattest, the last cell the ellipsis.
            const qsizetype fit = std::max<qsizetype>(1, qsizetype(e.maxWidth / (cell * kMinVerticalSqueeze)));
            chars = chars.first(std::min(chars.size(), fit - 1));
            chars << QStringLiteral("…");
            squeeze = std::min(1.0, e.maxWidth / (chars.size() * cell));
            cut = true;
        }
    }
    const qreal step = cell * squeeze;
    const qreal left = e.align == Align::Left ? 0 : e.align == Align::Center ? -cell / 2 : -cell;

    QTransform column;
    column.translate(e.anchor.x(), e.anchor.y());
    column.rotate(e.rotation);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(e.color));
    // The line box centred in the cell, so that full-width glyphs fill it.
    const qreal baseline = (cell - metrics.height()) / 2 + metrics.ascent();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        VerticalForm form = verticalForm(chars[i]);
        if (cut && i == chars.size() - 1) form.transposed = true; // the ellipsis runs down the column
        QTransform t;
        t.translate(left, i * step);
        t.scale(1, squeeze);
        // Coming after the scale, this shift is squeezed along with the glyph: for a cell of 16 it
        // is 10 right and 10 up, but just 5 up at a squeeze of 0.5.
        if (form.upperRight) t.translate(cell * 0.625, -cell * 0.625);
        // Swaps x and y before the cell's own transform, so that a stroke running across the cell
        // runs down it.
        if (form.transposed) t = QTransform(0, 1, 1, 0, 0, 0) * t;
        painter.setTransform(t * column);
        const qreal advance = metrics.horizontalAdvance(form.text);
        painter.drawText(QPointF((cell - advance) / 2, baseline), form.text);
    }
    painter.resetTransform();
    return {e.line, text, column.mapRect(QRectF(left, 0, cell, chars.size() * step)), cut};
}

PlacedText drawText(QPainter &painter, const TextElement &e, const QString &text)
{
    return e.vertical ? drawVertical(painter, e, text) : drawHorizontal(painter, e, text);
}

void drawLine(QPainter &painter, const LineElement &e)
{
    painter.setPen(QPen(QColor::fromRgb(e.color), e.penWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(e.from, e.to);
}

// The outline lies inside the rectangle, so a box never spills over it.
void drawBox(QPainter &painter, const BoxElement &e)
{
    if (e.fill) painter.fillRect(e.rect, QColor::fromRgb(*e.fill));
    // A pen wider than the box is limited to its shorter side, and a width of 0 leaves just the
    // fill.
    const int w = std::min({e.penWidth, e.rect.width(), e.rect.height()});
    if (w <= 0) return;
    const QColor color = QColor::fromRgb(e.color);
    const QRect &r = e.rect;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
    // QRect's bottom is its last row, hence the + 1: with top 10, height 20 and w 2, bottom is 29
    // and the strip covers rows 28 and 29.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), color);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), color);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), color);
}

bool inRange(std::int32_t v, std::int32_t first, std::int32_t last) { return v >= first && v <= last; }

// A barcode is printed only for fields inside the ranges the plug-in declares.
PlacedBarcode drawBarcode(QPainter &painter, const BarcodeElement &e, const PlgInfo &info, const TicketFields &f)
{
    PlacedBarcode placed;
    placed.line = e.line;
    // No companies are passed, so a company piece adds nothing here. The data is set before the
    // checks below, so it is reported even when no bars are drawn.
    placed.data = fillTemplate(e.value, f, {}).toLatin1();
    if (!inRange(f.route, 1, info.barcodeHighestRoute)) return placed;
    if (e.value.uses(Field::Section) && !inRange(f.section, info.barcodeFirstStop, info.barcodeLastStop)) return placed;
    if (e.value.uses(Field::TicketNo) && !inRange(f.ticketNo, info.barcodeFirstStop, info.barcodeLastStop))
        return placed;
    const std::vector<bool> modules = codabarModules(e.start, placed.data, e.stop);
    const int count = int(modules.size());
    if (count == 0 || count > e.rect.width()) return placed;

    // Every module gets the same whole number of pixels, because uneven ones would distort the bar
    // widths. The rest is split between the sides: a width of 250 for 80 modules gives 3 pixels
    // each, bars spanning 240 and a left margin of 5.
    const int px = e.rect.width() / count;
    const int left = e.rect.left() + (e.rect.width() - px * count) / 2;
    const QColor color = QColor::fromRgb(e.color);
    for (int m = 0; m < count;) {
        if (!modules[size_t(m)]) {
            ++m;
            continue;
        }
        int run = m;
        while (run < count && modules[size_t(run)]) ++run;
        painter.fillRect(QRect(left + m * px, e.rect.top(), (run - m) * px, e.rect.height()), color);
        m = run;
    }
    placed.bars = QRect(left, e.rect.top(), px * count, e.rect.height());
    placed.drawn = true;
    return placed;
}

} // namespace

QString fillTemplate(const TextTemplate &t, const TicketFields &f, const QStringList &companies)
{
    QString out;
    // out stays within the limit, so the room left is never negative; once it is zero, further
    // pieces add nothing.
    auto append = [&out](const QString &s) { out += QStringView(s).left(kMaxDrawnChars - out.size()); };
    for (const TemplatePiece &piece : t.pieces) {
        if (!piece.field) {
            append(piece.literal);
            continue;
        }
        switch (*piece.field) {
        case Field::StopName: append(f.stopName); break;
        case Field::Date: append(formatDate(f.date, piece.dateFormat)); break;
        case Field::Time: append(formatTime(f.time, piece.timeFormat)); break;
        case Field::Route: append(number(f.route, piece.zeroPadTo)); break;
        case Field::TicketNo: append(number(f.ticketNo, piece.zeroPadTo)); break;
        case Field::Section: append(number(f.section, piece.zeroPadTo)); break;
        case Field::Company:
            if (f.company >= 0 && f.company < companies.size()) append(companies[f.company]);
            break;
        }
    }
    return out;
}

TicketLayout drawTicket(const TicketPlugin &plugin, const TicketFields &fields, QImage &image)
{
    TicketLayout layout;
    if (image.isNull()) return layout;
    QPainter painter(&image);
    if (!painter.isActive()) return layout;
    painter.fillRect(QRect(0, 0, plugin.info.previewWidth, plugin.info.previewHeight), QColor::fromRgb(plugin.paper));
    if (fields.ticketNo == 0 && !plugin.drawNoTicket) return layout;
    qsizetype charsLeft = kMaxTicketChars;
    for (const Element &element : plugin.elements) {
        if (const auto *t = std::get_if<TextElement>(&element)) {
            // The budget runs over the whole ticket: after four texts of 256 characters a fifth is
            // empty. It still gets its entry in the layout, so the entries keep matching the text
            // elements in order.
            const QString text = fillTemplate(t->text, fields, plugin.companies).left(charsLeft);
            charsLeft -= text.size();
            layout.texts.push_back(drawText(painter, *t, text));
        } else if (const auto *l = std::get_if<LineElement>(&element)) drawLine(painter, *l);
        else if (const auto *b = std::get_if<BoxElement>(&element)) drawBox(painter, *b);
        else if (const auto *c = std::get_if<BarcodeElement>(&element))
            layout.barcodes.push_back(drawBarcode(painter, *c, plugin.info, fields));
    }
    return layout;
}

} // namespace ticket
