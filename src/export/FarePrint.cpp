/*
 * Lays out a fare grid in millimetres and paints it page by page on a paged device. The geometry
 * comes from the grid's texts and the paper size alone, so counting pages, choosing an orientation
 * and drawing agree with each other. pdfOf picks the layout, sets it on a PDF writer and passes
 * that to printGrid, which reads the layout back from the device. Millimetres become device pixels
 * only while drawing, through one factor, pxPerMm, passed to the drawing helpers.
 */
#include "export/FarePrint.h"

#include "platform/Faces.h"
#include "platform/VerticalForms.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace fareprint {

namespace {

// Sizes in millimetres.
constexpr double kMargin = 10;
constexpr double kTitleHeight = 9;
constexpr double kRowHeight = 6;
constexpr double kTicketWidth = 12;
constexpr double kMinCellWidth = 7;
constexpr double kTextSize = 3.2;    // fares, tickets, names: about 9 pt
constexpr double kMinTextSize = 1.8; // smaller is not read in a bus
constexpr double kCharStep = 3.6;    // a column head's characters, top to bottom
constexpr double kMaxNameWidth = 45;
constexpr double kMaxHeadHeight = 45;
constexpr double kCornerHeight = 12; // room for "停留所" / "整理券" at least
// The face of the table: the board's Gothic.
QFont faceOf(double sizeMm, double pxPerMm)
{
    // Pixel sizes are whole numbers, so the size is rounded: 3.2 mm at 600 dpi (23.62 px per mm)
    // is 75.6 and becomes 76. A size of 0 is not valid for a font, hence the lower bound of 1.
    QFont f(resolveFace(kFaceGothic));
    f.setPixelSize(std::max(1, int(std::lround(sizeMm * pxPerMm))));
    return f;
}

QString fareText(int fare) { return QString::number(fare); }

// Widths measured on a 1 mm font scale linearly: the geometry of a table
// follows from its texts alone, whatever the device.
double textWidthMm(const QString &text)
{
    // Measured at 100 px for precision, then divided by 100: an advance of 250 gives 2.5, which a
    // text size of 3.2 mm turns into 8 mm. The font is resolved once and kept.
    static const QFont unit = [] {
        QFont f(resolveFace(kFaceGothic));
        f.setPixelSize(100);
        return f;
    }();
    return QFontMetricsF(unit).horizontalAdvance(text) / 100.0;
}

// Sizes in millimetres, and how many body rows and columns fit on one page. Both counts stay at
// least 1, even when the paper is too small for a single cell.
struct Geometry {
    double nameWidth = 0, cellWidth = 0, headHeight = 0;
    int rowsPerPage = 1, columnsPerPage = 1;
};

Geometry geometryFor(const faresheet::Grid &grid, const QSizeF &pageMm)
{
    Geometry g;
    // Starts from the column's own label, so that a grid of short names still has room for it.
    double widestName = textWidthMm(QStringLiteral("停留所")) * kTextSize;
    qsizetype longestName = 0;
    for (const QString &name : grid.names) {
        widestName = std::max(widestName, textWidthMm(name) * kTextSize);
        longestName = std::max(longestName, name.size());
    }
    g.nameWidth = std::min(widestName + 2, kMaxNameWidth);
    double widestFare = 0;
    // Only pairs with i < k are visited, as fares exist only below the diagonal.
    for (int k = 0; k < grid.stops(); ++k)
        for (int i = 0; i < k; ++i)
            if (const auto fare = grid.fare(k, i)) widestFare = std::max(widestFare, textWidthMm(fareText(*fare)) * kTextSize);
    g.cellWidth = std::max(kMinCellWidth, widestFare + 1.5);
    // Eight characters need 8 * 3.6 + 2 = 30.8 mm; twelve would need 45.2 and are held at 45,
    // where drawVertical shrinks them. The length counts UTF-16 units, so a surrogate pair counts
    // twice and the head comes out rather too high than too low.
    g.headHeight = std::clamp(double(longestName) * kCharStep + 2, kCornerHeight, kMaxHeadHeight);
    const double bodyWidth = pageMm.width() - 2 * kMargin - g.nameWidth - kTicketWidth;
    const double bodyHeight = pageMm.height() - 2 * kMargin - kTitleHeight - g.headHeight;
    // On A4 upright with a 30 mm name column and 7 mm cells, 210 - 20 - 30 - 12 leaves 148 mm, so
    // 21 whole columns.
    g.columnsPerPage = std::max(1, int(std::floor(bodyWidth / g.cellWidth)));
    g.rowsPerPage = std::max(1, int(std::floor(bodyHeight / kRowHeight)));
    return g;
}

QPageLayout layoutOf(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    // Zero margins on the page itself: kMargin is taken off in geometryFor and added again as an
    // offset in printGrid.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The whole page in millimetres, margins ours.
QSizeF pageMmOf(const QPageLayout &layout) { return layout.fullRect(QPageLayout::Millimeter).size(); }

// A text drawn in a box, made smaller (not below kMinTextSize) or cut
// with "…" so that it fits its width.
void drawFitted(QPainter &p, const QRectF &box, const QString &text, Qt::Alignment align, double pxPerMm)
{
    // A 20 mm text in the 12 mm ticket column has (12 - 1) * 0.95 = 10.45 mm of room. That asks
    // for a size of 1.67 mm, which is raised to 1.8, and the elision below then cuts what still
    // sticks out.
    double size = kTextSize;
    // The room inside a half millimetre each side, less a little for the
    // rounding of the face's pixel size.
    const double room = (box.width() / pxPerMm - 1) * 0.95;
    const double width = textWidthMm(text) * kTextSize;
    if (width > room) size = std::max(kMinTextSize, kTextSize * room / width);
    const QFont font = faceOf(size, pxPerMm);
    p.setFont(font);
    const QString shown = QFontMetricsF(font, p.device()).elidedText(text, Qt::ElideRight, box.width() - pxPerMm);
    p.drawText(box.adjusted(pxPerMm / 2, 0, -pxPerMm / 2, 0), int(align | Qt::AlignVCenter), shown);
}

// A stop's name top to bottom in a column head, its characters in their
// vertical forms; a name longer than the head gets smaller characters.
void drawVertical(QPainter &p, const QRectF &box, const QString &name, double pxPerMm)
{
    // Split by code point, not by QChar: half a surrogate pair would draw as a missing character.
    QStringList chars;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype n = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        chars << name.mid(i, n);
        i += n - 1;
    }
    if (chars.isEmpty()) return;
    // One millimetre stays free at the top and the bottom. In a 45 mm head, 43 mm remain: 30
    // characters would get a step of 1.43 mm, which is raised to 1.8, so 23 fit and the 23rd cell
    // shows the ellipsis.
    const double room = box.height() - 2 * pxPerMm;
    double step = kCharStep * pxPerMm;
    if (step * double(chars.size()) > room) step = std::max(kMinTextSize * pxPerMm, room / double(chars.size()));
    // Keeps the proportion of character to step (3.2 to 3.6) when the step shrinks, so neighbours
    // do not touch.
    const double size = std::min(kTextSize, step / pxPerMm * kTextSize / kCharStep);
    p.setFont(faceOf(size, pxPerMm));
    const int fits = std::max(1, int(room / step));
    for (int i = 0; i < std::min(int(chars.size()), fits); ++i) {
        const QRectF cell(box.left(), box.top() + pxPerMm + step * i, box.width(), step);
        const bool cut = i == fits - 1 && fits < chars.size();
        const VerticalForm form = verticalForm(cut ? QStringLiteral("…") : chars[i]);
        p.save();
        if (form.transposed) {
            // Mirrored across the main diagonal: turned a quarter and flipped.
            p.translate(cell.center());
            // Swaps x and y about the cell's centre: a point 3 to the right of it lands 3 below
            // it. The second argument combines this with the current transform; without it the
            // page offset would be lost.
            p.setTransform(QTransform(0, 1, 1, 0, 0, 0), true);
            p.translate(-cell.center());
        }
        p.drawText(cell, Qt::AlignCenter, form.text);
        p.restore();
    }
}

} // namespace

QList<faresheet::Page> pagesFor(const faresheet::Grid &grid, const QPageLayout &layout)
{
    // The same geometry as in printGrid, so the count found here is the count that gets printed.
    const Geometry g = geometryFor(grid, pageMmOf(layout));
    return faresheet::paginate(grid.stops(), g.rowsPerPage, g.columnsPerPage);
}

QPageLayout bestLayout(const faresheet::Grid &grid, QPageSize::PageSizeId paper)
{
    const QPageLayout portrait = layoutOf(paper, QPageLayout::Portrait);
    const QPageLayout landscape = layoutOf(paper, QPageLayout::Landscape);
    const qsizetype tall = pagesFor(grid, portrait).size(), wide = pagesFor(grid, landscape).size();
    // As many pages either way: the one that reads a row across one page.
    if (tall != wide) return tall < wide ? portrait : landscape;
    // On equal page counts, portrait wins only if all stops but the last, which has no column, fit
    // side by side; otherwise landscape shows more of a row at once.
    const Geometry g = geometryFor(grid, pageMmOf(portrait));
    return g.columnsPerPage >= grid.stops() - 1 ? portrait : landscape;
}

// Takes the layout from the device, so it has to be set before the call. Each page is drawn in its
// own save and restore, with the origin moved to the corner inside our margins.
bool printGrid(QPagedPaintDevice &device, const faresheet::Grid &grid, const Heading &heading)
{
    const QPageLayout layout = device.pageLayout();
    const Geometry g = geometryFor(grid, pageMmOf(layout));
    const QList<faresheet::Page> pages = faresheet::paginate(grid.stops(), g.rowsPerPage, g.columnsPerPage);
    QPainter p;
    if (!p.begin(&device)) return false;
    // Our own margins: the device's printable area starts at its margins.
    const QRectF paint = layout.paintRectPixels(device.logicalDpiX());
    const double pxPerMm = device.logicalDpiX() / 25.4;
    // The painter's origin is the corner of the device's printable area. If that starts 5 mm in,
    // the offset is 10 - 5 = 5 mm, and the table still begins 10 mm from the paper's edge.
    const QPointF origin = QPointF(kMargin * pxPerMm, kMargin * pxPerMm) - paint.topLeft();
    const QString title = QStringLiteral("%1系統　%2 → %3　運賃表")
                              .arg(heading.route, grid.names.value(0), grid.names.value(grid.stops() - 1));
    const QString date = QStringLiteral("%1年%2月%3日")
                             .arg(heading.date.year()).arg(heading.date.month()).arg(heading.date.day());
    const QPen thin(Qt::black, 0.2 * pxPerMm), bold(Qt::black, 0.4 * pxPerMm);
    for (qsizetype n = 0; n < pages.size(); ++n) {
        // The device already stands on its first page when painting begins, so a new one is asked
        // for only from the second on.
        if (n > 0 && !device.newPage()) return false;
        const faresheet::Page &page = pages[n];
        p.save();
        p.translate(origin);
        const double width = pageMmOf(layout).width() - 2 * kMargin;
        const QRectF titleBox(0, 0, width * pxPerMm, kTitleHeight * pxPerMm);
        p.setFont(faceOf(4.2, pxPerMm));
        p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, title);
        p.setFont(faceOf(kTextSize, pxPerMm));
        const QString where = pages.size() > 1 ? QStringLiteral("%1　%2 / %3").arg(date).arg(n + 1).arg(pages.size()) : date;
        p.drawText(titleBox, Qt::AlignRight | Qt::AlignVCenter, where);

        const double top = kTitleHeight * pxPerMm;
        const double nameW = g.nameWidth * pxPerMm, ticketW = kTicketWidth * pxPerMm;
        const double cellW = g.cellWidth * pxPerMm, rowH = kRowHeight * pxPerMm, headH = g.headHeight * pxPerMm;
        const double bodyTop = top + headH, bodyLeft = nameW + ticketW;
        // Taken from the counts of this page, not from what would fit: the last band of rows or
        // columns gives a smaller frame.
        const double right = bodyLeft + cellW * page.columnCount, bottom = bodyTop + rowH * page.rowCount;
        // The corner: the labels of the two header columns.
        drawFitted(p, QRectF(0, bodyTop - rowH, nameW, rowH), QStringLiteral("停留所"), Qt::AlignLeft, pxPerMm);
        drawFitted(p, QRectF(nameW, bodyTop - rowH, ticketW, rowH), QStringLiteral("整理券"), Qt::AlignHCenter, pxPerMm);
        for (int c = 0; c < page.columnCount; ++c)
            drawVertical(p, QRectF(bodyLeft + cellW * c, top, cellW, headH), grid.names[page.firstColumn + c], pxPerMm);
        for (int r = 0; r < page.rowCount; ++r) {
            const int k = page.firstRow + r;
            const double y = bodyTop + rowH * r;
            drawFitted(p, QRectF(0, y, nameW, rowH), grid.names[k], Qt::AlignLeft, pxPerMm);
            // Ticket 0 means the stop issues none; its cell stays blank.
            if (grid.tickets[k] > 0)
                drawFitted(p, QRectF(nameW, y, ticketW, rowH), QString::number(grid.tickets[k]), Qt::AlignHCenter, pxPerMm);
            // drawFitted may have left a smaller font set, so the fares need theirs again.
            p.setFont(faceOf(kTextSize, pxPerMm));
            for (int c = 0; c < page.columnCount; ++c)
                if (const auto fare = grid.fare(k, page.firstColumn + c))
                    p.drawText(QRectF(bodyLeft + cellW * c, y, cellW - 0.8 * pxPerMm, rowH), Qt::AlignRight | Qt::AlignVCenter,
                               fareText(*fare));
        }
        // The rules: every row and column, heavier round the headers.
        p.setPen(thin);
        // Drawn after the texts, and inner lines only: the outer edges belong to the bold frame
        // below.
        for (int r = 1; r < page.rowCount; ++r) p.drawLine(QLineF(0, bodyTop + rowH * r, right, bodyTop + rowH * r));
        for (int c = 1; c < page.columnCount; ++c)
            p.drawLine(QLineF(bodyLeft + cellW * c, top, bodyLeft + cellW * c, bottom));
        // Begins one row above the body, as the corner has labels only in its lowest row.
        p.drawLine(QLineF(nameW, bodyTop - rowH, nameW, bottom));
        p.setPen(bold);
        p.drawRect(QRectF(0, top, right, bottom - top));
        p.drawLine(QLineF(0, bodyTop, right, bodyTop));
        p.drawLine(QLineF(bodyLeft, top, bodyLeft, bottom));
        p.restore();
    }
    return p.end();
}

QByteArray pdfOf(const faresheet::Grid &grid, const Heading &heading, QPageSize::PageSizeId paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the writer before the buffer is read and while the buffer it writes
        // to still exists.
        QPdfWriter pdf(&buffer);
        pdf.setCreator(QStringLiteral("FB2400"));
        pdf.setTitle(QStringLiteral("%1系統 運賃表").arg(heading.route));
        pdf.setResolution(600);
        // Must precede printGrid, which works out its pages from the device's layout.
        pdf.setPageLayout(bestLayout(grid, paper));
        if (!printGrid(pdf, grid, heading)) return {};
    }
    return buffer.data();
}

} // namespace fareprint
