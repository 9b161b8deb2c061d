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
    const int count = std::min<int>(readCount(bytes), maxRecords);
    std::vector<Record> records(size_t(std::max(count, 0)));
    Reader in(bytes);
    in.u16();
    for (Record &rec : records) {
        if (in.atEnd()) break;
        const std::uint16_t len = in.u16();
        rec.name = sjis::decode(in.bytes(len));
        const QByteArrayView ints = in.bytes(kIntBytes);
        for (qsizetype i = 0; i + 1 < ints.size(); i += 2)
            rec.col[size_t(i / 2)] = qFromLittleEndian<std::int16_t>(ints.data() + i);
    }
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
