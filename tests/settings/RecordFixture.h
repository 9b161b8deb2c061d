#pragma once
// The settings record built field by field from the settings fields' layout,
// apart from the codec, so the tests hold the codec against the layout and
// the settings fixed below. Fields are numbered 1 to 73 in file order; the
// custom colours (block 9), the digit count (block 10) and the per-digit
// rules (block 11) follow.
#include "platform/ShiftJis.h"
#include "settings/Settings.h"
#include "settings/SettingsFields.h"

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>

namespace fixture {

using FieldType = settings::fields::FileType;

inline FieldType fieldType(int field)
{
    static constexpr auto layout = settings::fields::layout();
    return std::find_if(layout.begin(), layout.end(), [field](const auto &p) { return p.number == field; })->type;
}

inline constexpr int kFields = settings::fields::kLastNumberedField;
inline constexpr int kCustomColors = 74; // "field" numbers of the blocks after field 73
inline constexpr int kDigitCount = 75;
inline constexpr int kDigitRules = 76;

struct Record {
    std::array<std::int32_t, kFields + 1> value{}; // the number fields, by field number
    std::array<QByteArray, kFields + 1> text{};    // the text fields' bytes
    std::array<std::int32_t, 17> customColors{};
    std::int16_t digitCount = 24;
    std::array<std::int16_t, 72> digitRules{}; // per digit: Shift, ZeroMode, FillZero

    void setText(int field, const QString &t) { text[size_t(field)] = sjis::encode(t); }

    // The bytes of fields 1..lastField (kDigitRules: the whole record).
    QByteArray bytes(int lastField = kDigitRules) const
    {
        QByteArray b;
        auto put = [&b](std::int32_t v, int size) {
            char x[4];
            qToLittleEndian(v, x);
            b.append(x, size);
        };
        for (int f = 1; f <= std::min(lastField, kFields); ++f) {
            switch (fieldType(f)) {
            case FieldType::Int16: put(value[size_t(f)], 2); break;
            case FieldType::Int32: put(value[size_t(f)], 4); break;
            case FieldType::Text:
                put(std::int32_t(text[size_t(f)].size()), 2);
                b.append(text[size_t(f)]);
                break;
            }
        }
        if (lastField >= kCustomColors)
            for (std::int32_t c : customColors) put(c, 4);
        if (lastField >= kDigitCount) put(digitCount, 2);
        if (lastField >= kDigitRules)
            for (std::int16_t r : digitRules) put(r, 2);
        return b;
    }

    // This record with every field after lastField zero or empty.
    Record upTo(int lastField) const
    {
        Record r = *this;
        for (int f = lastField + 1; f <= kFields; ++f) {
            r.value[size_t(f)] = 0;
            r.text[size_t(f)].clear();
        }
        if (lastField < kCustomColors) r.customColors.fill(0);
        if (lastField < kDigitCount) r.digitCount = 0;
        if (lastField < kDigitRules) r.digitRules.fill(0);
        return r;
    }
};

// The record of Settings{} with an empty fixed date, as the layout gives it.
inline Record defaults()
{
    Record r;
    auto &v = r.value;
    v[3] = 1;
    v[4] = 0xFFFFFF, v[5] = 0xC0FFC0, v[6] = 0x80C0FF;
    v[9] = -1, v[11] = -1, v[13] = -1, v[15] = -1; // built-in panels everywhere
    v[20] = 0x858585, v[21] = 0x808DA7, v[22] = 0x79B9FF;
    v[23] = 0x646464, v[24] = 0x728068, v[25] = 0x6EC87E;
    v[36] = 0x808080, v[37] = 0x00FFFF, v[38] = -1;
    v[42] = -1, v[45] = -1; // step: always, played along
    v[51] = -1, v[53] = -1; // broadcast: always, played to its end
    v[61] = -1;             // today's date
    v[66] = 1;
    return r;
}

// A record in which every field differs from its default and from its
// neighbours, with the settings it holds.
inline Record distinct()
{
    Record r;
    auto &v = r.value;
    r.setText(1, QStringLiteral("D:\\運賃"));
    r.setText(2, QStringLiteral("E:\\放送"));
    v[3] = 0;
    v[4] = 0x112233, v[5] = 0x445566, v[6] = 0x778899;
    v[7] = 11, v[8] = 1;
    v[9] = 0, v[10] = -1;  // chosen per mode
    v[11] = 0, v[12] = -1; // OFF: user
    v[13] = 0, v[14] = 0;  // ON1: none
    v[15] = 0, v[16] = -1; // ON2: user
    r.setText(17, QStringLiteral("off.bmp"));
    r.setText(18, QStringLiteral("ｵﾝ1.gif"));
    r.setText(19, QStringLiteral("オン２.jpg"));
    v[20] = 0x0A0B0C, v[21] = 0x0D0E0F, v[22] = 0x101112;
    v[23] = 0x131415, v[24] = 0x161718, v[25] = 0x191A1B;
    v[26] = 1, v[27] = 23, v[28] = 1, v[29] = 1, v[30] = 22;
    v[31] = 1, v[32] = 21, v[33] = 1, v[34] = 149, v[35] = 20;
    v[36] = 0x010203, v[37] = 0x040506, v[38] = 4, v[39] = 1;
    r.setText(40, QStringLiteral("set.wav"));
    r.setText(41, QStringLiteral("key.wav"));
    v[42] = 0, v[43] = -1; // step: by value
    v[44] = -1, v[45] = 0; // step: played to its end
    r.setText(46, QStringLiteral("step.mp3"));
    v[47] = 149;
    r.setText(48, QStringLiteral("1.wav"));
    r.setText(49, QStringLiteral("2.wav"));
    r.setText(50, QStringLiteral("3.wav"));
    v[51] = 0, v[52] = -1; // broadcast: by flag
    v[53] = 0, v[54] = -1; // broadcast: played along
    r.setText(55, QStringLiteral("bc.wav"));
    r.setText(56, QStringLiteral("f1.mid"));
    r.setText(57, QStringLiteral("f2.mid"));
    r.setText(58, QStringLiteral("f3.mid"));
    v[59] = 1;
    r.setText(60, QStringLiteral("C:\\プラグイン\\券～①.4SP"));
    v[61] = 0, v[62] = 0, v[63] = -1; // fixed date
    r.setText(64, QStringLiteral("2001/02/03"));
    v[65] = 1, v[66] = 2000, v[67] = 3000, v[68] = 1, v[69] = 1, v[70] = -1200, v[71] = 123456;
    v[72] = 70000, v[73] = -15;
    for (size_t i = 0; i < r.customColors.size(); ++i) r.customColors[i] = std::int32_t(7 + 0x010101 * i);
    for (size_t i = 0; i < 24; ++i) {
        r.digitRules[3 * i] = std::int16_t(1 + i % 2);
        r.digitRules[3 * i + 1] = std::int16_t(1 + i % 3);
        r.digitRules[3 * i + 2] = std::int16_t(1 + (i + 1) % 3);
    }
    return r;
}

inline Settings distinctSettings()
{
    Settings s;
    s.folders = {QStringLiteral("D:\\運賃"), QStringLiteral("E:\\放送")};
    s.panel.ticketLabelsShown = false;
    s.panel.ticketLabelColor = {0x112233, 0x445566, 0x778899};
    s.panel.ticketNumberingStyle = 11;
    s.panel.ticketNumberLeadingZero = true;
    s.panel.panelPictureRule = 1;
    s.panel.modePicture = {settings::Panel::kPictureUser, settings::kNoChoice, settings::Panel::kPictureUser};
    s.panel.userPanelPicture = {QStringLiteral("off.bmp"), QStringLiteral("ｵﾝ1.gif"), QStringLiteral("オン２.jpg")};
    s.digitColors = {0x0A0B0C, 0x0D0E0F, 0x101112, 0x131415, 0x161718, 0x191A1B};
    s.infoDigits = {true, 23, true, true, 22, true, 21, true, 149, 20};
    s.stopName = {0x010203, 0x040506, 4, true};
    s.sounds.routeSet = QStringLiteral("set.wav");
    s.sounds.key = QStringLiteral("key.wav");
    s.sounds.step = {settings::ChimeChoice::kByValue, settings::ChimeChoice::kPlayToEnd, QStringLiteral("step.mp3"),
                     {QStringLiteral("1.wav"), QStringLiteral("2.wav"), QStringLiteral("3.wav")}};
    s.sounds.stepColumn = 149;
    s.sounds.broadcast = {settings::ChimeChoice::kByValue, settings::ChimeChoice::kPlayAlong, QStringLiteral("bc.wav"),
                          {QStringLiteral("f1.mid"), QStringLiteral("f2.mid"), QStringLiteral("f3.mid")}};
    s.preview.enabled = true;
    s.preview.pluginFile = QStringLiteral("C:\\プラグイン\\券～①.4SP");
    s.preview.dateRule = settings::TicketPreview::kDateFixed;
    s.preview.fixedDate = QStringLiteral("2001/02/03");
    s.console.entryFrame = 1;
    s.console.scrollSpeed = 2000;
    s.console.scrollStartWait = 3000;
    s.console.lateNightFare = true;
    s.console.previewOpen = true;
    s.console.leftTwips = -1200;
    s.console.topTwips = 123456;
    s.board = {70000, -15};
    for (size_t i = 0; i < s.customColors.size(); ++i) s.customColors[i] = std::uint32_t(7 + 0x010101 * i);
    for (size_t i = 0; i < 24; ++i)
        s.fareDigitRules[i] = {std::int16_t(1 + i % 2), std::int16_t(1 + i % 3), std::int16_t(1 + (i + 1) % 3)};
    return s;
}

// The record with one number field replaced.
inline QByteArray withValue(Record r, int field, std::int32_t value)
{
    r.value[size_t(field)] = value;
    return r.bytes();
}

} // namespace fixture
