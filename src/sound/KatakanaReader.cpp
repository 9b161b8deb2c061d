#include "sound/KatakanaReader.h"

#include "sound/KanaSpelling.h"
#include "sound/SpeechFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <mecab.h>

namespace sound {

namespace {

// IPADIC: part of speech (4), conjugation (2), base form, reading,
// pronunciation.
constexpr qsizetype kPronunciationField = 8;

bool isKatakana(char16_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLatin(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

const QString kPause = QStringLiteral("、");
const QString kStop = QStringLiteral("。");

// Appends the readable part of a pronunciation: katakana, and the pauses.
void appendSpoken(QString &out, QStringView text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (isKatakana(c)) out += ch;
        else if (c == u'、' || c == u',' || c == u'~' || c == u'〜') out += kPause;
        else if (c == u'。' || c == u'!' || c == u'?' || c == u'！' || c == u'？') out += kStop;
    }
}

// A word the dictionary does not know: digits, letters and kana spelled
// out, the rest dropped.
void appendUnknown(QString &out, QStringView surface)
{
    qsizetype i = 0;
    while (i < surface.size()) {
        const char16_t c = surface[i].unicode();
        qsizetype j = i + 1;
        if (isDigit(c)) {
            while (j < surface.size() && isDigit(surface[j].unicode())) ++j;
            out += kana::numberReading(surface.sliced(i, j - i));
        } else if (isLatin(c)) {
            while (j < surface.size() && isLatin(surface[j].unicode())) ++j;
            out += kana::letterReading(surface.sliced(i, j - i));
        } else {
            appendSpoken(out, kana::toKatakana(surface.sliced(i, 1)));
        }
        i = j;
    }
}

// Written forms the dictionary splits badly: digit groups ("1,000") and
// decimals ("1.5" is read 1点5).
QString prepare(const QString &text)
{
    static const QRegularExpression groupComma(QStringLiteral("(?<=\\d),(?=\\d{3}(?!\\d))"));
    static const QRegularExpression decimalPoint(QStringLiteral("(?<=\\d)\\.(?=\\d)"));
    QString s = text.normalized(QString::NormalizationForm_KC); // full-width digits and letters, ①, half-width kana
    s.replace(groupComma, QString());
    s.replace(decimalPoint, QStringLiteral("点"));
    return s;
}

// No doubled pauses, none at the start.
QString tidyPauses(const QString &spoken)
{
    QString out;
    for (QChar c : spoken) {
        const bool pause = c == kPause[0] || c == kStop[0];
        if (pause && (out.isEmpty() || out.back() == kPause[0] || out.back() == kStop[0])) {
            if (!out.isEmpty() && c == kStop[0]) out.back() = c;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

KatakanaReader::~KatakanaReader() { mecab_destroy(tagger_); }

std::unique_ptr<KatakanaReader> KatakanaReader::open(const QString &dictionaryFolder)
{
    if (!speechfiles::dictionaryPresent(dictionaryFolder)) return nullptr;
    // The dictionary's own dicrc as the configuration: no system mecabrc
    // can point it elsewhere.
    const QByteArray args =
        "-r " + QFile::encodeName(dictionaryFolder + QStringLiteral("/dicrc")) + " -d " + QFile::encodeName(dictionaryFolder);
    mecab_t *tagger = mecab_new2(args.constData());
    if (!tagger) return nullptr;
    const mecab_dictionary_info_t *info = mecab_dictionary_info(tagger);
    if (!info || !info->charset || (qstricmp(info->charset, "utf-8") != 0 && qstricmp(info->charset, "utf8") != 0)) {
        mecab_destroy(tagger);
        return nullptr;
    }
    return std::unique_ptr<KatakanaReader>(new KatakanaReader(tagger));
}

QString KatakanaReader::reading(const QString &text)
{
    const QByteArray utf8 = prepare(text).toUtf8();
    QString spoken;
    for (const mecab_node_t *n = mecab_sparse_tonode2(tagger_, utf8.constData(), size_t(utf8.size())); n; n = n->next) {
        if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE) continue;
        const QString surface = QString::fromUtf8(n->surface, n->length);
        const QStringList fields = QString::fromUtf8(n->feature).split(u',');
        if (fields.size() > kPronunciationField && fields[kPronunciationField] != u"*")
            appendSpoken(spoken, fields[kPronunciationField]);
        else
            appendUnknown(spoken, surface);
    }
    return tidyPauses(spoken);
}

} // namespace sound
