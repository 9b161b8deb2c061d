#pragma once
// A ticket plug-in (.4SP): a declarative text file describing one numbered
// ticket — its size, what it prints (the PlgInfo fields), notes for the
// options dialog, company names and the drawing elements. Nothing in it is
// executed and no path in it is opened. docs/ticket-plugins.md is the
// author's reference; this is its reader, whose parts are the other
// TicketPlugin* files.
#include "preview/PlgInfo.h"

#include <QByteArrayView>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace ticket {

// Limits that keep an untrusted file cheap to read and draw.
inline constexpr qsizetype kMaxFileBytes = 64 * 1024;
inline constexpr int kMaxSide = 2000;          // pixels, width and height
inline constexpr int kMaxElements = 256;
inline constexpr int kMaxCompanies = 32;
inline constexpr int kMaxCompanyChars = 64;
inline constexpr int kMaxTemplateChars = 256;  // a text or barcode value as written
inline constexpr int kMaxBarcodes = 8;
inline constexpr int kFormatVersion = 1;

// The values a ticket can print, filled in by the host at every redraw.
enum class Field { StopName, Date, Time, Route, TicketNo, Section, Company };

// How {date} and {time} are written: as the host hands them over
// (mm-dd-yyyy, hh:mm:ss) or in one of the forms a plug-in may ask for.
enum class DateFormat { Given, YearMonthDay, MonthDay, JapaneseEra }; // {date:yyyy/mm/dd} {date:mm/dd} {date:和暦}
enum class TimeFormat { Given, HourMinute };                          // {time:hh:mm}

// A text with placeholders, split once at load into literal runs and fields.
struct TemplatePiece {
    QString literal;             // used when field is empty
    std::optional<Field> field;
    int zeroPadTo = 0;           // numeric fields: at least this many digits
    DateFormat dateFormat = DateFormat::Given;
    TimeFormat timeFormat = TimeFormat::Given;
};
struct TextTemplate {
    std::vector<TemplatePiece> pieces;
    bool uses(Field f) const;
};

enum class Face { Gothic, Mincho };
enum class Align { Left, Center, Right };

struct TextElement {
    int line = 0;               // where it was declared, for load-time checks
    QPoint anchor;              // top-left, top-centre or top-right of the text, by align
    TextTemplate text;
    int pixelSize = 12;
    Face face = Face::Gothic;
    bool bold = false;
    Align align = Align::Left;
    int rotation = 0;           // clockwise about the anchor: 0, 90, 180 or 270
    bool vertical = false;      // upright characters stacked top to bottom
    int maxWidth = 0;           // > 0: a longer text is squeezed to this width (vertical: height)
    QRgb color = 0xFF000000;
};

struct LineElement {
    int line = 0;
    QPoint from, to;
    int penWidth = 1;
    QRgb color = 0xFF000000;
};

struct BoxElement {
    int line = 0;
    QRect rect;
    int penWidth = 1;           // 0: no outline
    QRgb color = 0xFF000000;
    std::optional<QRgb> fill;
};

// A Codabar (NW-7) symbol: start character, the value, stop character.
struct BarcodeElement {
    int line = 0;
    QRect rect;                 // bars are whole pixels wide, centred in rect
    TextTemplate value;         // digits and - $ : / . + only, with numeric fields
    char start = 'A', stop = 'A';
    QRgb color = 0xFF000000;
};

using Element = std::variant<TextElement, LineElement, BoxElement, BarcodeElement>;

struct TicketPlugin {
    PlgInfo info;
    QRgb paper = 0xFFFFFFFF;
    // A stop that issues no ticket (ticket number 0): false shows the bare
    // paper, true draws the elements as for any other number.
    bool drawNoTicket = false;
    QString notes;
    QStringList companies;
    std::vector<Element> elements;
};

// The first fault found: its 1-based line (0 when it concerns the whole file)
// and the reason, in words a plug-in author can act on.
struct PluginError {
    int line = 0;
    QString reason;
    QString text() const;
};

struct ParseResult {
    std::optional<TicketPlugin> plugin; // empty on error
    PluginError error;
};

// Reads a plug-in from its bytes (UTF-8, or Shift-JIS when not valid UTF-8).
// Linear in the size; refuses anything the drawing could not honour.
ParseResult parseTicketPlugin(QByteArrayView bytes);

// Reads a plug-in file: a regular file of at most kMaxFileBytes, never a
// FIFO or device.
ParseResult loadTicketPlugin(const QString &path);

} // namespace ticket
