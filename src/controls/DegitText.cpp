/*
 * Turns a QVariant into the characters a digit group lights, without keeping any state.
 * shownText() calls fullText(), which first lets the zero mode replace the value, then writes it
 * zero-filled or plain, then appends the shift blanks; shownText() finally cuts the result to the
 * cell count. The order matters, because a value blanked by the zero mode has no number left to
 * fill with zeros.
 */
#include "controls/DegitText.h"

#include <QLocale>
#include <QMetaType>
#include <cmath>
#include <cstdint>

namespace DegitText {
namespace {

enum class Kind { Integer, Unsigned, Real, Text };

// Types not listed, among them bool and an invalid variant, count as text.
Kind kindOf(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
        return Kind::Integer;
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        return Kind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Real;
    default:
        return Kind::Text;
    }
}

QString textOf(const QVariant &v) { return v.isValid() ? v.toString() : QString(); }

std::optional<double> readNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString realText(double d)
{
    if (d == 0)
        return QStringLiteral("0"); // also for -0
    // Shortest digits that read back as the same double, without an exponent.
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

// The magnitude of a whole number as decimal digits, padded with zeros.
QString padded(bool negative, const QString &digits, int width)
{
    // The width counts digits only, so the sign comes on top: -5 at width 3 gives "-005", four
    // characters.
    QString s = digits;
    if (s.size() < width)
        s.prepend(QString(width - s.size(), u'0'));
    return negative ? u'-' + s : s;
}

// A number rounded to a whole number and written with at least width digits.
std::optional<QString> zeroFilled(const QVariant &v, int width)
{
    switch (kindOf(v)) {
    case Kind::Integer: {
        const qlonglong n = v.toLongLong();
        // Subtracting in unsigned arithmetic also gives the magnitude of the lowest qlonglong,
        // whose negation would overflow.
        const quint64 mag = n < 0 ? quint64(0) - quint64(n) : quint64(n);
        return padded(n < 0, QString::number(mag), width);
    }
    case Kind::Unsigned:
        return padded(false, QString::number(v.toULongLong()), width);
    case Kind::Real:
    case Kind::Text: {
        const auto d = kindOf(v) == Kind::Real ? std::optional<double>(v.toDouble()) : readNumber(textOf(v));
        if (!d || !std::isfinite(*d))
            return std::nullopt;
        const double r = std::round(*d); // halves away from zero
        // -0.4 rounds to -0, which is not below 0, so it is written without a sign.
        return padded(r < 0, QString::number(std::fabs(r), 'f', 0), width);
    }
    }
    return std::nullopt;
}

// Compares by numeric value, so the text "0.0" equals 0 while an empty text equals nothing.
bool equals(const QVariant &v, double n)
{
    const auto d = numericValue(v);
    return d && *d == n;
}

} // namespace

std::optional<double> numericValue(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Integer:
        return double(v.toLongLong());
    case Kind::Unsigned:
        return double(v.toULongLong());
    case Kind::Real:
        return v.toDouble();
    case Kind::Text:
        return readNumber(textOf(v));
    }
    return std::nullopt;
}

bool isEmptyText(const QVariant &v) { return kindOf(v) == Kind::Text && textOf(v).isEmpty(); }

QString plainText(const QVariant &v)
{
    switch (kindOf(v)) {
    case Kind::Integer:
        return QString::number(v.toLongLong());
    case Kind::Unsigned:
        return QString::number(v.toULongLong());
    case Kind::Real:
        return realText(v.toDouble());
    case Kind::Text:
        return textOf(v);
    }
    return QString();
}

QString fullText(const QVariant &value, int zeroMode, int fillZero, int shift)
{
    QVariant v = value;
    const QVariant zero = QVariant::fromValue<std::int16_t>(0);
    switch (zeroMode) {
    case 0:
        if (equals(v, 0) || isEmptyText(v))
            v = QString();
        break;
    case 1:
        if (equals(v, 0) || isEmptyText(v))
            v = zero;
        break;
    case 2:
        // The else keeps a -1 that has just become 0 from being blanked as well; an empty text
        // passes unchanged.
        if (equals(v, -1))
            v = zero;
        else if (equals(v, 0))
            v = QString();
        break;
    case 3:
        if (equals(v, -1) || equals(v, 0) || isEmptyText(v))
            v = zero;
        break;
    default: // only reachable through the settings dialog: shown as it is
        break;
    }

    QString text;
    if (fillZero > 0) {
        // Texts that are not numbers, including the blank from mode 0, fall back to plainText().
        // With a fill of 3, the value 0 gives "" in mode 0 and "000" in mode 1.
        const auto filled = zeroFilled(v, fillZero);
        text = filled ? *filled : plainText(v);
    } else {
        text = plainText(v);
    }
    if (shift > 0)
        text += QString(shift, u' ');
    return text;
}

QString shownText(const QVariant &value, int zeroMode, int fillZero, int shift, int keta)
{
    if (keta <= 0)
        return QString();
    const QString text = fullText(value, zeroMode, fillZero, shift);
    // The leading characters go first, the sign included: -1234 in 4 cells shows "1234".
    return text.size() > keta ? text.right(keta) : text;
}

} // namespace DegitText
