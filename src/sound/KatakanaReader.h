#pragma once
// The pronunciation of Japanese text in katakana, from MeCab with the IPADIC
// dictionary: the words' pronunciation field (so は as a particle reads ワ),
// numbers and Latin letters spelled out, 、 and 。 kept as pauses, anything
// unreadable left out. The speech voice reads kana only; this is what it is
// given. One reader per thread.
#include <QString>

#include <memory>

struct mecab_t;

namespace sound {

class KatakanaReader {
public:
    ~KatakanaReader();
    KatakanaReader(const KatakanaReader &) = delete;
    KatakanaReader &operator=(const KatakanaReader &) = delete;

    // A reader on the UTF-8 IPADIC dictionary in dictionaryFolder; null when
    // it is missing or not such a dictionary.
    static std::unique_ptr<KatakanaReader> open(const QString &dictionaryFolder);

    QString reading(const QString &text);

private:
    explicit KatakanaReader(mecab_t *tagger) : tagger_(tagger) {}
    mecab_t *tagger_;
};

} // namespace sound
