#pragma once
// The value rules of a digit group, free of widgets: which characters a value
// lights once ZeroMode, FillZero and Shift have been applied and the text has
// been cut to the number of cells.
#include <QString>
#include <QVariant>
#include <optional>

namespace DegitText {

// The numeric value of v: numbers as they are, texts only when they read as a
// finite number (surrounding blanks allowed). Empty and other texts have none.
std::optional<double> numericValue(const QVariant &v);

// True for a text without characters (and for a null value).
bool isEmptyText(const QVariant &v);

// v written as the control writes it: numbers in plain decimal (12, -1, 9,
// 2.5), texts unchanged.
QString plainText(const QVariant &v);

// The whole text after the ZeroMode, FillZero and Shift rules, before the cut.
QString fullText(const QVariant &value, int zeroMode, int fillZero, int shift);

// The characters shown in keta cells: the last keta characters of fullText.
QString shownText(const QVariant &value, int zeroMode, int fillZero, int shift, int keta);

} // namespace DegitText
