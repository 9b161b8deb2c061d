/*
 * Converts the column's properties to and from a key-value map. Reading takes absent keys from the
 * defaults and writing leaves out values equal to them, so a saved set reads back correctly only
 * while the defaults stay the same.
 */
#include "controls/ChimeiProperties.h"

namespace {

// A new instance's designed colours.
constexpr std::uint32_t kNewBack = 0x404040;
constexpr std::uint32_t kNewFore = 0x0080C0FF;

} // namespace

QVariantMap ChimeiProperties::all() const
{
    // toSaved() compares two maps built here, so both sides hold the same types.
    return {{kBackKey, uint(back)},         {kForeKey, uint(fore)},
            {kSpeedKey, int(speed)},        {kWaitKey, int(startWait)},
            {kModeKey, int(mode)},          {kAppearanceKey, int(appearance)},
            {kFontModeKey, int(fontMode)},  {kBoldKey, bold}};
}

QVariantMap ChimeiProperties::defaults()
{
    // The member initialisers are the single source of the defaults.
    return ChimeiProperties{}.all();
}

ChimeiProperties ChimeiProperties::fromSaved(const QVariantMap &bag)
{
    const QVariantMap def = defaults();
    auto get = [&](const QString &k) { return bag.value(k, def.value(k)); };
    ChimeiProperties p;
    p.back = get(kBackKey).toUInt();
    p.fore = get(kForeKey).toUInt();
    p.speed = std::int16_t(get(kSpeedKey).toInt());
    p.startWait = get(kWaitKey).toInt();
    p.mode = std::int16_t(get(kModeKey).toInt());
    p.appearance = std::int16_t(get(kAppearanceKey).toInt());
    p.fontMode = std::int16_t(get(kFontModeKey).toInt());
    p.bold = get(kBoldKey).toBool();
    return p;
}

QVariantMap ChimeiProperties::newInstance()
{
    return {{kBackKey, uint(kNewBack)}, {kForeKey, uint(kNewFore)}};
}

QVariantMap ChimeiProperties::toSaved() const
{
    const QVariantMap def = defaults();
    const QVariantMap now = all();
    QVariantMap out;
    // A speed of 5 is left out, a speed of 6 is written.
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (it.value() != def.value(it.key())) out.insert(it.key(), it.value());
    return out;
}
