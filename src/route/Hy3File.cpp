#include "route/Hy3File.h"

#include "platform/ShiftJis.h"

#include <QtEndian>
#include <algorithm>

namespace hy3 {
namespace {

constexpr int kIntBytes = 151 * 2;

// Reads forward through the file; a read past the end yields zeros, as the
// records of a short file stay empty.
class Reader {
public:
    explicit Reader(QByteArrayView b) : b_(b) {}
    bool atEnd() const { return pos_ >= b_.size(); }
    std::uint16_t u16()
    {
        std::uint16_t v = 0;
        if (pos_ + 2 <= b_.size()) v = qFromLittleEndian<std::uint16_t>(b_.data() + pos_);
        pos_ += 2;
        return v;
    }
    QByteArrayView bytes(qsizetype n)
    {
        const qsizetype start = std::min(pos_, b_.size());
        const qsizetype avail = std::min(n, b_.size() - start);
        pos_ += n;
        return b_.sliced(start, avail);
    }
private:
    QByteArrayView b_;
    qsizetype pos_ = 0;
};

} // namespace

std::int16_t readCount(QByteArrayView bytes)
{
    return std::int16_t(Reader(bytes).u16());
}

std::vector<Record> readRecords(QByteArrayView bytes, int maxRecords)
{
    const int count = std::max(0, std::min<int>(readCount(bytes), maxRecords));
    std::vector<Record> records;
    records.reserve(size_t(count));
    Reader in(bytes);
    in.u16();
    // Each record is made where it is read, while it is in the cache; the
    // ones the file does not reach are added empty at the end.
    while (int(records.size()) < count && !in.atEnd()) {
        Record &rec = records.emplace_back();
        const std::uint16_t len = in.u16();
        rec.name = sjis::decode(in.bytes(len));
        const QByteArrayView ints = in.bytes(kIntBytes);
        qFromLittleEndian<std::int16_t>(ints.data(), ints.size() / 2, rec.col.data());
    }
    records.resize(size_t(count));
    return records;
}

QByteArray write(const std::vector<Record> &records)
{
    QByteArray out;
    auto put16 = [&out](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    put16(std::uint16_t(records.size()));
    for (const Record &rec : records) {
        const QByteArray name = sjis::encode(rec.name).left(0xFFFF);
        put16(std::uint16_t(name.size()));
        out.append(name);
        for (std::int16_t v : rec.col) put16(std::uint16_t(v));
    }
    return out;
}

} // namespace hy3
