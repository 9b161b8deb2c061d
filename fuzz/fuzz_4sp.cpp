// The ticket plug-in reader over arbitrary bytes, and the drawing of every
// plug-in it accepts. Inputs reach past the reader's size limit.
#include "preview/TicketPlugin.h"
#include "preview/TicketRenderer.h"

#include <QGuiApplication>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

// The font library keeps a few patterns it never frees; they are not ours.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Unless told otherwise, try inputs one byte longer than a plug-in may be.
    static std::vector<char *> args(*argv, *argv + *argc);
    static char maxLen[32];
    bool given = false;
    for (char *a : args) given = given || std::strncmp(a, "-max_len=", 9) == 0;
    if (!given) {
        std::snprintf(maxLen, sizeof maxLen, "-max_len=%lld", static_cast<long long>(ticket::kMaxFileBytes + 1));
        args.insert(args.begin() + 1, maxLen);
        args.push_back(nullptr);
        *argc = int(args.size()) - 1;
        *argv = args.data();
    }
    // Text drawing needs the font database of a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char name[] = "fuzz_4sp";
    static char *qtArgv[] = {name, nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ticket::ParseResult r = ticket::parseTicketPlugin(bytes);
    if (r.plugin.has_value() == !r.error.reason.isEmpty()) __builtin_trap();
    if (!r.plugin) return 0;
    const PlgInfo &info = r.plugin->info;
    if (info.previewWidth < 1 || info.previewWidth > ticket::kMaxSide || info.previewHeight < 1 ||
        info.previewHeight > ticket::kMaxSide || r.plugin->elements.size() > size_t(ticket::kMaxElements))
        __builtin_trap();

    // A corner of the ticket is enough to run every element's drawing.
    static QImage image(256, 256, QImage::Format_RGB32);
    image.fill(Qt::white);
    const ticket::TicketFields fields{QString(300, QChar(0x7DD1)), QStringLiteral("05-01-2024"),
                                      QStringLiteral("08:30:15"), 12, 7, 7, 1};
    auto checkLayout = [](const ticket::TicketLayout &layout) {
        qsizetype drawnChars = 0;
        for (const ticket::PlacedText &t : layout.texts) {
            if (t.text.size() > ticket::kMaxDrawnChars) __builtin_trap();
            drawnChars += t.text.size();
        }
        if (drawnChars > ticket::kMaxTicketChars) __builtin_trap();
    };
    checkLayout(ticket::drawTicket(*r.plugin, fields, image));

    // A stop without a ticket, with a fixed date and a time that is no time:
    // the bare paper unless the plug-in asks for its design.
    const ticket::TicketFields noTicket{QStringLiteral("ー（、）"), QStringLiteral("2019/04/30"),
                                        QStringLiteral("99:99"), 1, 0, 1, -1};
    const ticket::TicketLayout blank = ticket::drawTicket(*r.plugin, noTicket, image);
    if (!r.plugin->drawNoTicket && (!blank.texts.empty() || !blank.barcodes.empty())) __builtin_trap();
    checkLayout(blank);
    return 0;
}
