#pragma once
// How a character stands in top-to-bottom writing, the one rule for the
// stop-name column and for vertical ticket texts: the long vowel mark
// becomes a vertical stroke, brackets and other horizontal forms are turned
// (mirrored across the main diagonal), the ideographic stop and comma move
// to the upper right of their cell. Everything else stands upright.
#include <QString>

struct VerticalForm {
    QString text;             // what is drawn ("ー" becomes "丨")
    bool transposed = false;  // mirrored across the cell's main diagonal
    bool upperRight = false;  // shifted towards the upper right of the cell
};

// The form of one character (a single UTF-16 unit or a surrogate pair).
VerticalForm verticalForm(const QString &character);
