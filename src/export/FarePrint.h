#pragma once
// The posted fare table drawn on paper (a PDF or a printer): a title line
// with the route number, its first and last stops and the date, then the
// table of faresheet::Grid, page by page, the headers on every page.
#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include "export/FareSheet.h"

class QPagedPaintDevice;

namespace fareprint {

struct Heading {
    QString route; // the route number
    QDate date;    // printed in the title line
};

// The page layout that needs the fewest pages for the grid on paper of
// this size (portrait or landscape, 10 mm margins).
QPageLayout bestLayout(const faresheet::Grid &grid, QPageSize::PageSizeId paper);

// The pages the grid takes on the device's present layout.
QList<faresheet::Page> pagesFor(const faresheet::Grid &grid, const QPageLayout &layout);

// Draws the table onto the device with its present layout; false when the
// device cannot be painted on (a printer that fails, a file not writable).
// The device must not be painted on yet.
bool printGrid(QPagedPaintDevice &device, const faresheet::Grid &grid, const Heading &heading);

// The route's fare table as the bytes of a PDF on paper of the given size,
// the fonts embedded; empty on a failure.
QByteArray pdfOf(const faresheet::Grid &grid, const Heading &heading, QPageSize::PageSizeId paper);

} // namespace fareprint
