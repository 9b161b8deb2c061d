#include "preview/TicketRenderer.h"

#include "preview/Codabar.h"

#include "platform/Faces.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace ticket {

namespace {

QString number(std::int32_t v, int zeroPadTo)
{
    const QString digits = QString::number(qAbs(qint64(v))).rightJustified(zeroPadTo, u'0');
    return v < 0 ? u'-' + digits : digits;
}

QFont fontFor(const TextElement &e)
{
    QFont font(resolveFace(e.face == Face::Mincho ? kFaceMincho : kFaceGothic));
    font.setPixelSize(e.pixelSize);
    font.setBold(e.bold);
    return font;
}

PlacedText drawText(QPainter &painter, const TextElement &e, const QString &text)
{
    const QFont font = fontFor(e);
    const QFontMetricsF metrics(font, painter.device());
    const qreal width = metrics.horizontalAdvance(text);
    const qreal squeeze = e.maxWidth > 0 && width > e.maxWidth ? e.maxWidth / width : 1.0;
    const qreal drawnWidth = width * squeeze;
    const qreal left = e.align == Align::Left ? 0 : e.align == Align::Center ? -drawnWidth / 2 : -drawnWidth;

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
    return {e.line, text, transform.mapRect(QRectF(0, 0, width, metrics.height()))};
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
    const int w = std::min({e.penWidth, e.rect.width(), e.rect.height()});
    if (w <= 0) return;
    const QColor color = QColor::fromRgb(e.color);
    const QRect &r = e.rect;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), color);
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
    placed.data = fillTemplate(e.value, f, {}).toLatin1();
    if (!inRange(f.route, 1, info.barcodeHighestRoute)) return placed;
    if (e.value.uses(Field::Section) && !inRange(f.section, info.barcodeFirstStop, info.barcodeLastStop)) return placed;
    if (e.value.uses(Field::TicketNo) && !inRange(f.ticketNo, info.barcodeFirstStop, info.barcodeLastStop))
        return placed;
    const std::vector<bool> modules = codabarModules(e.start, placed.data, e.stop);
    const int count = int(modules.size());
    if (count == 0 || count > e.rect.width()) return placed;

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
    auto append = [&out](const QString &s) { out += QStringView(s).left(kMaxDrawnChars - out.size()); };
    for (const TemplatePiece &piece : t.pieces) {
        if (!piece.field) {
            append(piece.literal);
            continue;
        }
        switch (*piece.field) {
        case Field::StopName: append(f.stopName); break;
        case Field::Date: append(f.date); break;
        case Field::Time: append(f.time); break;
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
    qsizetype charsLeft = kMaxTicketChars;
    for (const Element &element : plugin.elements) {
        if (const auto *t = std::get_if<TextElement>(&element)) {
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
