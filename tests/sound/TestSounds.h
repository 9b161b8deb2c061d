#pragma once
// Small sounds built in the test, and the disk driver's capture read back.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace testsounds {

using Samples = std::vector<std::int16_t>; // interleaved

// A RIFF WAVE file of 16-bit PCM.
inline QByteArray wavBytes(const Samples &samples, int channels, int rate)
{
    QByteArray out;
    auto u32 = [&](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.append("RIFF", 4);
    u32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.append("data", 4);
    u32(dataBytes);
    for (std::int16_t s : samples) u16(std::uint16_t(s));
    return out;
}

// A stereo pattern no other sound of the tests repeats: every sample differs
// from its neighbours and the two channels differ. Amplitude stays small so
// that sums never clip.
inline Samples pattern(int frames, int seed)
{
    Samples s(size_t(frames) * 2);
    std::uint32_t x = 2463534242u + std::uint32_t(seed) * 7919u;
    for (auto &v : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = std::int16_t(int(x % 8001) - 4000);
        if (v == 0) v = 1; // silence must mean "nothing played"
    }
    return s;
}

// One note of half a second (480 ticks at 120 beats a minute), format 0.
inline QByteArray midiNote()
{
    static const unsigned char bytes[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                                          'M', 'T', 'r', 'k', 0, 0, 0, 13, 0x00, 0x90, 60, 100, 0x83, 0x60,
                                          0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline Samples readCapture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    Samples s(size_t(bytes.size() / 2));
    for (size_t i = 0; i < s.size(); ++i) s[i] = qFromLittleEndian<std::int16_t>(bytes.constData() + 2 * i);
    return s;
}

// Frames [from, to) of a capture are all zero.
inline bool silent(const Samples &capture, std::int64_t fromFrame, std::int64_t toFrame)
{
    for (std::int64_t i = fromFrame * 2; i < toFrame * 2 && i < std::int64_t(capture.size()); ++i)
        if (capture[size_t(i)] != 0) return false;
    return true;
}

} // namespace testsounds
