// The mixer's clip from 32-bit sums to 16-bit samples.
#include "sound/AudioEngine.h"
#include "sound/MixClip.h"

#include <QTest>

#include <vector>

using sound::clipToSample;

// Runs sound::clipToSample on single sums and sound::clipMix on a small buffer. A table pairs
// 32-bit sums with the 16-bit sample each must become, and one test body runs per row, so both
// forms answer to the same expected values. A separate loop covers the range where clipping must
// change nothing.
class TstMixClip : public QObject {
    Q_OBJECT
private slots:
    void sumsSaturateAtTheLimits_data();
    void sumsSaturateAtTheLimits();
    void everySampleValuePassesUnchanged();
};

void TstMixClip::sumsSaturateAtTheLimits_data()
{
    constexpr int voices = sound::AudioEngine::kVoiceCount;
    QTest::addColumn<qint32>("sum");
    QTest::addColumn<int>("sample");
    QTest::newRow("silence") << qint32(0) << 0;
    QTest::newRow("top of the range") << qint32(32767) << 32767;
    QTest::newRow("one above") << qint32(32768) << 32767;
    QTest::newRow("bottom of the range") << qint32(-32768) << -32768;
    QTest::newRow("one below") << qint32(-32769) << -32768;
    QTest::newRow("two loud voices") << qint32(30000 + 30000) << 32767;
    QTest::newRow("two loud voices, negative") << qint32(-30000 - 30000) << -32768;
    // Scaled by the engine's voice count, so this row and the next follow when kVoiceCount
    // changes.
    QTest::newRow("every voice at the top") << qint32(voices * 32767) << 32767;
    QTest::newRow("every voice at the bottom") << qint32(voices * -32768) << -32768;
    // The total is 19999 and must pass as it is, although 32767 + 20000 alone would be out of
    // range.
    QTest::newRow("loud voices that cancel") << qint32(32767 - 32768 + 20000) << 19999;
    QTest::newRow("largest sum") << qint32(INT32_MAX) << 32767;
    QTest::newRow("smallest sum") << qint32(INT32_MIN) << -32768;
}

void TstMixClip::sumsSaturateAtTheLimits()
{
    QFETCH(qint32, sum);
    QFETCH(int, sample);
    QCOMPARE(int(clipToSample(sum)), sample);
    // The buffer form clips each sum alike, its neighbours untouched.
    const std::vector<std::int32_t> sums{100, sum, -100};
    // The 7s match no expected value, so an element that clipMix left unwritten would show.
    std::vector<std::int16_t> out(3, 7);
    sound::clipMix(sums.data(), out.data(), 3);
    QCOMPARE(std::vector<int>(out.begin(), out.end()), (std::vector<int>{100, sample, -100}));
}

void TstMixClip::everySampleValuePassesUnchanged()
{
    // The counter is wider than a sample so that it can pass INT16_MAX and end the loop.
    for (std::int32_t v = INT16_MIN; v <= INT16_MAX; ++v)
        if (clipToSample(v) != v) QFAIL(qPrintable(QString::number(v)));
}

QTEST_GUILESS_MAIN(TstMixClip)
#include "tst_mixclip.moc"
