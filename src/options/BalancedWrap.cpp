/*
 * Finds a label width by trial layout. The text is wrapped at the full width to fix the line
 * count, then again at each smaller pixel width until a line is added. Among the widths tried, one
 * with good breaks wins over the merely narrowest.
 */
#include "options/BalancedWrap.h"

#include <QTextLayout>
#include <vector>

namespace {

// For text with lines, starts is one entry shorter than widths.
struct Wrapped {
    std::vector<qsizetype> starts; // of the second line on
    std::vector<qreal> widths;     // of each line
};

Wrapped wrapAt(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    Wrapped w;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line has to be given its width before its start and natural width can be read.
        line.setLineWidth(width);
        if (!w.widths.empty()) w.starts.push_back(line.textStart());
        w.widths.push_back(line.naturalTextWidth());
    }
    layout.endLayout();
    return w;
}

bool breaksAfterPunctuation(const QString &text, const Wrapped &w)
{
    static const QString kPunctuation = QStringLiteral("、。」）』】 　,.");
    for (qsizetype start : w.starts)
        if (start <= 0 || !kPunctuation.contains(text[start - 1])) return false;
    return true;
}

} // namespace

int balancedWrapWidth(const QString &text, const QFont &font, int maxWidth)
{
    if (maxWidth <= 1 || text.isEmpty()) return maxWidth;
    const size_t lines = wrapAt(text, font, maxWidth).widths.size();
    if (lines <= 1) return maxWidth;
    int narrowest = maxWidth;
    int best = -1;
    qreal bestLongest = 0;
    for (int width = maxWidth; width > 0; --width) {
        const Wrapped w = wrapAt(text, font, width);
        if (w.widths.size() != lines) break; // narrower only adds lines
        narrowest = width;
        const qreal longest = *std::max_element(w.widths.begin(), w.widths.end());
        // The last line must reach a third of the longest: 30 pixels against 90.
        const bool realLastLine = w.widths.back() * 3 >= longest;
        // Of the qualifying widths the one with the shortest longest line wins; on a tie the
        // wider, found first, stays.
        if (realLastLine && breaksAfterPunctuation(text, w) && (best < 0 || longest < bestLongest)) {
            best = width;
            bestLongest = longest;
        }
    }
    return best > 0 ? best : narrowest;
}
