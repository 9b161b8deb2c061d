#include "settings/SettingsCodec.h"

#include "platform/ShiftJis.h"
#include "settings/SettingsFields.h"

#include <QtEndian>
#include <algorithm>

namespace settings {
namespace {

constexpr qsizetype kMaxTextBytes = 0xFFFF;

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The longest prefix of Shift-JIS bytes that fits the 16-bit count without
// splitting a double-byte character.
qsizetype fittingLength(QByteArrayView sjisBytes)
{
    if (sjisBytes.size() <= kMaxTextBytes) return sjisBytes.size();
    qsizetype end = 0;
    while (end < sjisBytes.size()) {
        const qsizetype next = end + (isLeadByte(static_cast<unsigned char>(sjisBytes[end])) ? 2 : 1);
        if (next > kMaxTextBytes) break;
        end = next;
    }
    return end;
}

class RecordWriter {
public:
    explicit RecordWriter(QByteArray &out) : out_(out) {}
    void i16(std::int16_t v)
    {
        char b[2];
        qToLittleEndian(v, b);
        out_.append(b, 2);
    }
    void i32(std::int32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        out_.append(b, 4);
    }
    void colour(std::uint32_t bgr) { i32(static_cast<std::int32_t>(bgr)); }
    void check(bool on, bool grayed) { i16(grayed ? 2 : on ? 1 : 0); }
    void text(const QString &t)
    {
        const QByteArray bytes = sjis::encode(t);
        const qsizetype n = fittingLength(bytes);
        i16(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)));
        out_.append(bytes.constData(), n);
    }
    // One option button per index 0..buttons-1, in file order.
    void optionGroup(std::int16_t choice, int buttons)
    {
        for (int i = 0; i < buttons; ++i) i16(choice == i ? -1 : 0);
    }

private:
    QByteArray &out_;
};

// Reads past the end as zeros and empty texts.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView in) : in_(in.first(std::min(in.size(), kMaxRecordSize))) {}
    std::int16_t i16()
    {
        std::int16_t v = 0;
        if (pos_ + 2 <= in_.size()) v = qFromLittleEndian<std::int16_t>(in_.data() + pos_);
        pos_ += 2;
        return v;
    }
    std::int32_t i32()
    {
        std::int32_t v = 0;
        if (pos_ + 4 <= in_.size()) v = qFromLittleEndian<std::int32_t>(in_.data() + pos_);
        pos_ += 4;
        return v;
    }
    std::uint32_t colour() { return static_cast<std::uint32_t>(i32()); }
    QString text()
    {
        const qsizetype n = static_cast<std::uint16_t>(i16());
        const qsizetype start = pos_;
        pos_ += n;
        if (pos_ > in_.size()) return QString(); // runs past the end: as a text beyond it
        return sjis::decode(in_.sliced(start, n));
    }
    // Button by button: a set button takes the choice from its earlier
    // mates, a clear one leaves it where it is (with them, or none).
    std::int16_t optionGroup(int buttons)
    {
        std::int16_t choice = kNoChoice;
        for (int i = 0; i < buttons; ++i)
            if (i16() != 0) choice = static_cast<std::int16_t>(i);
        return choice;
    }

private:
    QByteArrayView in_;
    qsizetype pos_ = 0;
};

// Writes each field of the table from the settings.
struct FieldWriter {
    RecordWriter &w;
    const Settings &s;

    void put(const QString &t) { w.text(t); }
    void put(std::int16_t v) { w.i16(v); }
    void put(std::int32_t v) { w.i32(v); }
    void put(std::uint32_t bgr) { w.colour(bgr); }
    void put(const DigitRules &d)
    {
        w.i16(d.shift);
        w.i16(d.zeroMode);
        w.i16(d.fillZero);
    }
    template <typename T, std::size_t N>
    void put(const std::array<T, N> &values)
    {
        for (const T &v : values) put(v);
    }
    void choice(std::int16_t chosen, int buttons) { w.optionGroup(chosen, buttons); }
    template <std::size_t N>
    void choice(const std::array<std::int16_t, N> &groups, int buttons)
    {
        for (std::int16_t chosen : groups) w.optionGroup(chosen, buttons);
    }

    template <typename M>
    void operator()(const fields::Field<M> &f) { put(f.member.in(s)); }
    template <typename M>
    void operator()(const fields::Block<M> &f) { put(f.member.in(s)); }
    template <typename M>
    void operator()(const fields::OptionGroup<M> &f) { choice(f.member.in(s), f.buttons); }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f) { w.check(f.member.in(s), f.grayed.in(s)); }
    void operator()(const fields::Constant &c) { w.i16(c.value); }
};

// Reads each field of the table into the settings; a check box keeps its
// stored state, counts as its use says and is marked grayed by state 2.
struct FieldReader {
    RecordReader &r;
    StoredSettings &stored;

    void get(QString &t) { t = r.text(); }
    void get(std::int16_t &v) { v = r.i16(); }
    void get(std::int32_t &v) { v = r.i32(); }
    void get(std::uint32_t &bgr) { bgr = r.colour(); }
    void get(DigitRules &d)
    {
        d.shift = r.i16();
        d.zeroMode = r.i16();
        d.fillZero = r.i16();
    }
    template <typename T, std::size_t N>
    void get(std::array<T, N> &values)
    {
        for (T &v : values) get(v);
    }
    void choice(std::int16_t &chosen, int buttons) { chosen = r.optionGroup(buttons); }
    template <std::size_t N>
    void choice(std::array<std::int16_t, N> &groups, int buttons)
    {
        for (std::int16_t &chosen : groups) chosen = r.optionGroup(buttons);
    }

    template <typename M>
    void operator()(const fields::Field<M> &f) { get(f.member.in(stored.settings)); }
    template <typename M>
    void operator()(const fields::Block<M> &f) { get(f.member.in(stored.settings)); }
    template <typename M>
    void operator()(const fields::OptionGroup<M> &f) { choice(f.member.in(stored.settings), f.buttons); }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        const std::int16_t state = r.i16();
        f.stored.in(stored.checkBoxes) = state;
        f.member.in(stored.settings) = f.counts == fields::Counts::WhenNotClear ? state != 0 : state == 1;
        f.grayed.in(stored.settings) = state == 2;
    }
    void operator()(const fields::Constant &) { r.i16(); }
};

// The table against the file's own figures: every field numbered once and
// in order, the texts and the fixed bytes as the record has them.
constexpr bool numberedInOrder()
{
    int previous = 0;
    for (const fields::Place &p : fields::layout()) {
        if (p.number == previous && previous > fields::kLastNumberedField) continue; // the same block
        if (p.number != previous + 1) return false;
        previous = p.number;
    }
    return previous == fields::kLastNumberedField + 3; // blocks 9 to 11
}
static_assert(numberedInOrder(), "fields 1 to 73, then blocks 9 to 11, each numbered once and in file order");

constexpr int textCount()
{
    int n = 0;
    for (const fields::Place &p : fields::layout()) n += p.type == fields::FileType::Text;
    return n;
}
static_assert(textCount() == kTextFieldCount, "17 texts");

constexpr qsizetype emptyRecordSize()
{
    const fields::Place last = fields::layout().back();
    return last.offset + fields::fixedBytes(last.type);
}
static_assert(emptyRecordSize() == kEmptyRecordSize, "with every text empty the record is 394 bytes");

} // namespace

QByteArray encodeSettings(const Settings &s)
{
    QByteArray out;
    out.reserve(kEmptyRecordSize + 256);
    RecordWriter w(out);
    fields::forEachField(FieldWriter{w, s});
    return out;
}

StoredSettings decodeSettings(QByteArrayView record)
{
    StoredSettings stored;
    RecordReader r(record);
    fields::forEachField(FieldReader{r, stored});
    return stored;
}

} // namespace settings
