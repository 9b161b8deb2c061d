#pragma once
// Katakana for what the dictionary has no reading for: numbers written in
// digits and words written in Latin letters, as an announcer reads them.
#include <QString>
#include <QStringView>

namespace kana {

// "3" サン, "230" ニヒャクサンジュウ, "8000" ハッセン, "10000" イチマン. Numbers of
// more than 16 digits, and those with a leading zero, are read digit by
// digit ("05" ゼロゴ).
QString numberReading(QStringView digits);

// Latin letters read one by one by their names: "JR" ジェーアール.
QString letterReading(QStringView letters);

// Hiragana turned into katakana; everything else kept.
QString toKatakana(QStringView text);

} // namespace kana
