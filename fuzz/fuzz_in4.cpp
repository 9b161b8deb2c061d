// The settings record decoder and the restore plan over arbitrary bytes, as
// the start-up load runs them.
#include "settings/RestorePlan.h"
#include "settings/SettingsCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The longest record is over a megabyte (17 texts of up to 65535 bytes):
// let the fuzzer grow inputs that far unless the command line says otherwise.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "-max_len=", 9) == 0) return 0;
    static char maxLen[] = "-max_len=1114489";
    static std::vector<char *> args(*argv, *argv + *argc);
    args.insert(args.begin() + 1, maxLen);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace settings;
    static const Settings current;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const StoredSettings stored = decodeSettings(bytes);

    const RestorePlan plan = planRestore(current, stored);
    const std::optional<Rejection> rejection = firstRejection(stored);
    if (rejection.has_value() != plan.error.has_value()) __builtin_trap();
    if (rejection && (plan.refused.empty() || rejection->step != plan.refused.front().step)) __builtin_trap();
    if (plan.refused.size() != rejections(stored).size()) __builtin_trap();
    for (const Rejection &r : plan.refused)
        if (plan.ran(r.step)) __builtin_trap();

    // What the codec writes, it reads back unchanged.
    const QByteArray written = encodeSettings(stored.settings);
    if (written.size() < kEmptyRecordSize || written.size() > kMaxRecordSize) __builtin_trap();
    if (encodeSettings(decodeSettings(written).settings) != written) __builtin_trap();
    return 0;
}
