#include "platform/VerticalForms.h"

#include <algorithm>
#include <array>

namespace {

// Horizontal forms that vertical writing turns by mirroring them across the
// diagonal: brackets, arrows, the wave dash and the equals sign.
constexpr std::array<char16_t, 26> kTransposed = {
    u'（', u'）', u'『', u'』', u'〔', u'〕', u'「', u'」', u'［', u'］', u'＜', u'＞', u'｛',
    u'｝', u'〈', u'〉', u'《', u'》', u'【', u'】', u'～', u'＝', u'→', u'←', u'⇒', u'⇔'};

} // namespace

VerticalForm verticalForm(const QString &character)
{
    VerticalForm f{character};
    if (character.size() != 1) return f;
    const char16_t c = character.at(0).unicode();
    if (c == u'ー') f.text = QStringLiteral("丨");
    else if (std::find(kTransposed.begin(), kTransposed.end(), c) != kTransposed.end()) f.transposed = true;
    else if (c == u'。' || c == u'、') f.upperRight = true;
    return f;
}
