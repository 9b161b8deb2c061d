#include "platform/ShiftJis.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <iconv.h>
#endif

namespace sjis {
namespace {

#ifndef _WIN32
// One converter per direction and thread: opening iconv costs more than
// converting a stop name.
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

const Converter &toUnicode() { thread_local Converter c("UTF-8", "CP932"); return c; }
const Converter &fromUnicode() { thread_local Converter c("CP932", "UTF-8"); return c; }

// Runs iconv over in; on an invalid sequence calls onInvalid(out) and skips
// `skip(in)` bytes. Returns false when the converter is unusable.
template <typename OnInvalid, typename Skip>
bool run(const Converter &conv, QByteArrayView in, QByteArray &out, OnInvalid onInvalid, Skip skip, bool *clean)
{
    if (!conv.ok()) return false;
    iconv_t cd = conv.get();
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = size_t(in.size());
    char buf[1024];
    if (clean) *clean = true;
    while (srcLeft > 0) {
        char *dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, dst - buf);
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated sequence at the end)
            if (clean) *clean = false;
            onInvalid(out);
            size_t n = std::min(srcLeft, size_t(skip(QByteArrayView(src, qsizetype(srcLeft)))));
            src += n;
            srcLeft -= n;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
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
    QByteArray out;
    out.reserve(bytes.size() * 3 / 2 + 4);
    const bool ok = run(toUnicode(), bytes, out,
                        [](QByteArray &o) { o.append("\xEF\xBF\xBD"); },
                        [](QByteArrayView) { return 1; }, nullptr);
    if (!ok) return QString::fromLatin1(bytes.data(), bytes.size());
    return QString::fromUtf8(out);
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
    out.reserve(utf8.size());
    const bool ok = run(fromUnicode(), utf8, out, [](QByteArray &o) { o.append('?'); },
                        utf8Length, nullptr);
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
    QByteArray out;
    bool clean = true;
    run(toUnicode(), bytes, out, [](QByteArray &) {}, [](QByteArrayView) { return 1; }, &clean);
    return clean;
#endif
}

} // namespace sjis
