#include "platform/ShiftJis.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <mutex>
#include <vector>
#endif

namespace sjis {
namespace {

#ifndef _WIN32
// An iconv descriptor; opening one costs more than converting a stop name,
// so the encoder keeps one per thread.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter() { if (ok()) iconv_close(cd_); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); return cd_; }
private:
    iconv_t cd_;
};

const Converter &fromUnicode() { thread_local Converter c("CP932", "UTF-8"); return c; }

// Runs iconv over in, appending to out; on an invalid sequence calls
// onInvalid(out) and skips `skip(in)` bytes. Returns false when the converter
// is unusable. The output goes straight into out, sized for the whole text:
// a call per small buffer made glibc's multi-step conversion cost grow with
// the square of the text's length.
template <typename OnInvalid, typename Skip>
bool run(const Converter &conv, QByteArrayView in, QByteArray &out, OnInvalid onInvalid, Skip skip)
{
    if (!conv.ok()) return false;
    iconv_t cd = conv.get();
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = size_t(in.size());
    qsizetype used = out.size();
    while (srcLeft > 0) {
        // Code page 932 never takes more bytes than UTF-8 for a character.
        if (out.size() - used < qsizetype(srcLeft) + 16) out.resize(used + qsizetype(srcLeft) + 16);
        char *dst = out.data() + used;
        size_t dstLeft = size_t(out.size() - used);
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = dst - out.data();
        if (r == size_t(-1)) {
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL (truncated sequence at the end)
            out.truncate(used);
            onInvalid(out);
            used = out.size();
            size_t n = std::min(srcLeft, size_t(skip(QByteArrayView(src, qsizetype(srcLeft)))));
            src += n;
            srcLeft -= n;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    out.truncate(used);
    return true;
}

// Decoding goes through a table filled from iconv: a route load decodes
// 301 names, and a lookup per byte is far cheaper than a trip through iconv
// and UTF-8 for each of them. Bytes that iconv refuses map to kNone.
constexpr char16_t kNone = 0xFFFF;

// One character from iconv for these bytes, or kNone.
char16_t convertOne(iconv_t cd, const char *in, size_t len)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *src = const_cast<char *>(in);
    char buf[8];
    char *dst = buf;
    size_t srcLeft = len, dstLeft = sizeof buf;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0 || dst - buf != 2) return kNone;
    char16_t c;
    std::memcpy(&c, buf, 2);
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN) c = char16_t((c >> 8) | (c << 8));
    return c;
}

// The single bytes are filled at once, the two-byte characters one lead
// byte's row at a time when text first uses it: filling all 128 rows takes
// 32768 trips through iconv, which the program's start would wait for,
// while a settings file or a route uses a few dozen rows.
class DecodeTable {
public:
    DecodeTable() : conv_("UTF-16LE", "CP932")
    {
        if (!conv_.ok()) return;
        for (int b = 0; b < 256; ++b) {
            const char one = char(b);
            single[size_t(b)] = convertOne(conv_.get(), &one, 1);
        }
    }
    bool ok() const { return conv_.ok(); }

    std::array<char16_t, 256> single{};

    // Safe from any thread.
    char16_t pair(unsigned char lead, unsigned char trail) const
    {
        if (lead < 0x80) return kNone;
        const size_t row = lead - 0x80u;
        if (!rowReady_[row].load(std::memory_order_acquire)) fillRow(row);
        return pairs_[row][trail];
    }

private:
    void fillRow(size_t row) const
    {
        const std::lock_guard lock(fillMutex_);
        if (rowReady_[row].load(std::memory_order_relaxed)) return;
        const int lead = int(row) + 0x80;
        std::array<char16_t, 256> &cells = pairs_[row];
        cells.fill(kNone);
        if (single[size_t(lead)] == kNone) // a lead byte, not a character of its own
            for (int trail = 0; trail < 256; ++trail) {
                const char two[2] = {char(lead), char(trail)};
                cells[size_t(trail)] = convertOne(conv_.get(), two, 2);
            }
        rowReady_[row].store(true, std::memory_order_release);
    }

    Converter conv_;
    mutable std::mutex fillMutex_; // the converter and the rows being filled
    mutable std::array<std::array<char16_t, 256>, 128> pairs_{}; // [lead - 0x80][trail]
    mutable std::array<std::atomic<bool>, 128> rowReady_{};
};

const DecodeTable *decodeTable()
{
    static const std::unique_ptr<DecodeTable> table = []() -> std::unique_ptr<DecodeTable> {
        auto t = std::make_unique<DecodeTable>();
        if (!t->ok()) return nullptr;
        return t;
    }();
    return table.get();
}

size_t utf8Length(QByteArrayView s)
{
    const unsigned char c = static_cast<unsigned char>(s[0]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::max<size_t>(1, std::min(n, size_t(s.size())));
}
#endif

} // namespace

QString decode(QByteArrayView bytes)
{
    if (bytes.isEmpty()) return {};
#ifdef _WIN32
    int n = MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring w(size_t(n), L'\0');
    MultiByteToWideChar(932, 0, bytes.data(), int(bytes.size()), w.data(), n);
    return QString::fromWCharArray(w.data(), n);
#else
    const DecodeTable *t = decodeTable();
    if (!t) return QString::fromLatin1(bytes.data(), bytes.size());
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    qsizetype n = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i, ++n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        char16_t c = t->single[b];
        if (c == kNone && i + 1 < bytes.size()) {
            c = t->pair(b, static_cast<unsigned char>(bytes[i + 1]));
            if (c != kNone) ++i;
        }
        dst[n] = c == kNone ? char16_t(0xFFFD) : c;
    }
    out.truncate(n);
    return out;
#endif
}

QByteArray encode(const QString &text)
{
    if (text.isEmpty()) return {};
#ifdef _WIN32
    std::wstring w = text.toStdWString();
    int n = WideCharToMultiByte(932, 0, w.data(), int(w.size()), nullptr, 0, "?", nullptr);
    QByteArray out(n, '\0');
    WideCharToMultiByte(932, 0, w.data(), int(w.size()), out.data(), n, "?", nullptr);
    return out;
#else
    const QByteArray utf8 = text.toUtf8();
    QByteArray out;
    const bool ok = run(fromUnicode(), utf8, out, [](QByteArray &o) { o.append('?'); },
                        utf8Length);
    if (!ok) return text.toLatin1();
    return out;
#endif
}

bool isValid(QByteArrayView bytes)
{
    if (bytes.isEmpty()) return true;
#ifdef _WIN32
    return MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0) > 0;
#else
    const DecodeTable *t = decodeTable();
    if (!t) return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (t->single[b] != kNone) continue;
        if (i + 1 >= bytes.size() || t->pair(b, static_cast<unsigned char>(bytes[i + 1])) == kNone) return false;
        ++i;
    }
    return true;
#endif
}

void prepare()
{
#ifndef _WIN32
    decodeTable();
#endif
}

} // namespace sjis
