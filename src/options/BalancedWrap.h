#pragma once
// Notes that wrap over a few lines read badly when the last line holds a
// lone word (「さい。」). A note is given the width at which its lines break
// after punctuation (、。」）) when there is one that keeps the last line a
// real line, else the narrowest width that keeps the same number of lines,
// which evens them out.
#include <QFont>
#include <QString>

// That width, at most maxWidth, for text word-wrapped in font as a label
// wraps it.
int balancedWrapWidth(const QString &text, const QFont &font, int maxWidth);
