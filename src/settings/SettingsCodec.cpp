#include "settings/SettingsCodec.h"

#include "platform/ShiftJis.h"

#include <QtEndian>
#include <algorithm>
#include <initializer_list>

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

} // namespace

QByteArray encodeSettings(const Settings &s)
{
    QByteArray out;
    out.reserve(kEmptyRecordSize + 256);
    RecordWriter w(out);

    // Block 1, folders.
    w.text(s.folders.fareFolder);
    w.text(s.folders.broadcastFolder);

    // Block 2, ticket labels and panel pictures. Each per-mode pair is
    // (built-in, user).
    w.check(s.panel.ticketLabelsShown, s.grayed.ticketLabelsShown);
    for (std::uint32_t c : s.panel.ticketLabelColor) w.colour(c);
    w.i16(s.panel.ticketNumberingStyle);
    w.check(s.panel.ticketNumberLeadingZero, s.grayed.ticketNumberLeadingZero);
    w.optionGroup(s.panel.panelPictureRule, 2);
    for (std::int16_t mode : s.panel.modePicture) w.optionGroup(mode, 2);
    for (const QString &p : s.panel.userPanelPicture) w.text(p);

    // Block 3, digit colours and the information digits.
    const DigitColors &dc = s.digitColors;
    for (std::uint32_t c : {dc.fareBack, dc.fareUnlit, dc.fareLit, dc.smallBack, dc.smallUnlit, dc.smallLit})
        w.colour(c);
    const InfoDigits &info = s.infoDigits;
    w.check(info.showSection, s.grayed.showSection);
    w.i16(info.sectionCell);
    w.check(info.sectionFromZero, s.grayed.sectionFromZero);
    w.check(info.showTicketNumber, s.grayed.showTicketNumber);
    w.i16(info.ticketNumberCell);
    w.check(info.showRouteNumber, s.grayed.showRouteNumber);
    w.i16(info.routeNumberCell);
    w.check(info.showColumn, s.grayed.showColumn);
    w.i16(info.column);
    w.i16(info.columnCell);

    // Block 4, the stop name.
    w.colour(s.stopName.back);
    w.colour(s.stopName.lit);
    w.i16(s.stopName.fontMode);
    w.check(s.stopName.bold, s.grayed.stopNameBold);

    // Block 5, sounds.
    const Sounds &snd = s.sounds;
    w.text(snd.routeSet);
    w.text(snd.key);
    w.optionGroup(snd.step.rule, 2);
    w.optionGroup(snd.step.playing, 2);
    w.text(snd.step.always);
    w.i16(snd.stepColumn);
    for (const QString &f : snd.step.byValue) w.text(f);
    w.optionGroup(snd.broadcast.rule, 2);
    w.optionGroup(snd.broadcast.playing, 2);
    w.text(snd.broadcast.always);
    for (const QString &f : snd.broadcast.byValue) w.text(f);

    // Block 6, the ticket preview; the fixed date is written whatever the
    // date rule.
    w.check(s.preview.enabled, s.grayed.previewEnabled);
    w.text(s.preview.pluginFile);
    w.optionGroup(s.preview.dateRule, 3);
    w.text(s.preview.fixedDate);

    // Block 7, the control panel.
    const Console &con = s.console;
    w.i16(con.entryFrame);
    w.i32(con.scrollSpeed);
    w.i32(con.scrollStartWait);
    w.check(con.lateNightFare, s.grayed.lateNightFare);
    w.check(con.previewOpen, s.grayed.previewOpen);
    w.i32(con.leftTwips);
    w.i32(con.topTwips);

    // Block 8, the board.
    w.i32(s.board.leftTwips);
    w.i32(s.board.topTwips);

    // Block 9, the colour chooser's custom colours.
    for (std::uint32_t c : s.customColors) w.colour(c);

    // Blocks 10 and 11, the per-digit rules.
    w.i16(kDigitEntryCount);
    for (const DigitRules &d : s.fareDigitRules) {
        w.i16(d.shift);
        w.i16(d.zeroMode);
        w.i16(d.fillZero);
    }
    return out;
}

StoredSettings decodeSettings(QByteArrayView record)
{
    StoredSettings stored;
    Settings &s = stored.settings;
    StoredCheckBoxes &boxes = stored.checkBoxes;
    RecordReader r(record);

    s.folders.fareFolder = r.text();
    s.folders.broadcastFolder = r.text();

    boxes.ticketLabelsShown = r.i16();
    for (std::uint32_t &c : s.panel.ticketLabelColor) c = r.colour();
    s.panel.ticketNumberingStyle = r.i16();
    boxes.ticketNumberLeadingZero = r.i16();
    s.panel.panelPictureRule = r.optionGroup(2);
    for (std::int16_t &mode : s.panel.modePicture) mode = r.optionGroup(2);
    for (QString &p : s.panel.userPanelPicture) p = r.text();

    DigitColors &dc = s.digitColors;
    for (std::uint32_t *c : {&dc.fareBack, &dc.fareUnlit, &dc.fareLit, &dc.smallBack, &dc.smallUnlit, &dc.smallLit})
        *c = r.colour();
    InfoDigits &info = s.infoDigits;
    boxes.showSection = r.i16();
    info.sectionCell = r.i16();
    boxes.sectionFromZero = r.i16();
    boxes.showTicketNumber = r.i16();
    info.ticketNumberCell = r.i16();
    boxes.showRouteNumber = r.i16();
    info.routeNumberCell = r.i16();
    boxes.showColumn = r.i16();
    info.column = r.i16();
    info.columnCell = r.i16();

    s.stopName.back = r.colour();
    s.stopName.lit = r.colour();
    s.stopName.fontMode = r.i16();
    boxes.stopNameBold = r.i16();

    Sounds &snd = s.sounds;
    snd.routeSet = r.text();
    snd.key = r.text();
    snd.step.rule = r.optionGroup(2);
    snd.step.playing = r.optionGroup(2);
    snd.step.always = r.text();
    snd.stepColumn = r.i16();
    for (QString &f : snd.step.byValue) f = r.text();
    snd.broadcast.rule = r.optionGroup(2);
    snd.broadcast.playing = r.optionGroup(2);
    snd.broadcast.always = r.text();
    for (QString &f : snd.broadcast.byValue) f = r.text();

    boxes.previewEnabled = r.i16();
    s.preview.pluginFile = r.text();
    s.preview.dateRule = r.optionGroup(3);
    s.preview.fixedDate = r.text();

    Console &con = s.console;
    con.entryFrame = r.i16();
    con.scrollSpeed = r.i32();
    con.scrollStartWait = r.i32();
    boxes.lateNightFare = r.i16();
    boxes.previewOpen = r.i16();
    con.leftTwips = r.i32();
    con.topTwips = r.i32();

    s.board.leftTwips = r.i32();
    s.board.topTwips = r.i32();

    for (std::uint32_t &c : s.customColors) c = r.colour();

    r.i16(); // the entry count: always 24 entries follow
    for (DigitRules &d : s.fareDigitRules) {
        d.shift = r.i16();
        d.zeroMode = r.i16();
        d.fillZero = r.i16();
    }

    // What each box counts as: the labels and the leading zero take any
    // state that is not clear, the others only a checked one.
    auto notClear = [](std::int16_t state) { return state != 0; };
    auto checked = [](std::int16_t state) { return state == 1; };
    s.panel.ticketLabelsShown = notClear(boxes.ticketLabelsShown);
    s.panel.ticketNumberLeadingZero = notClear(boxes.ticketNumberLeadingZero);
    info.showSection = checked(boxes.showSection);
    info.sectionFromZero = checked(boxes.sectionFromZero);
    info.showTicketNumber = checked(boxes.showTicketNumber);
    info.showRouteNumber = checked(boxes.showRouteNumber);
    info.showColumn = checked(boxes.showColumn);
    s.stopName.bold = checked(boxes.stopNameBold);
    s.preview.enabled = checked(boxes.previewEnabled);
    con.lateNightFare = checked(boxes.lateNightFare);
    con.previewOpen = checked(boxes.previewOpen);

    auto grayed = [](std::int16_t state) { return state == 2; };
    GrayedBoxes &g = s.grayed;
    g.ticketLabelsShown = grayed(boxes.ticketLabelsShown);
    g.ticketNumberLeadingZero = grayed(boxes.ticketNumberLeadingZero);
    g.showSection = grayed(boxes.showSection);
    g.sectionFromZero = grayed(boxes.sectionFromZero);
    g.showTicketNumber = grayed(boxes.showTicketNumber);
    g.showRouteNumber = grayed(boxes.showRouteNumber);
    g.showColumn = grayed(boxes.showColumn);
    g.stopNameBold = grayed(boxes.stopNameBold);
    g.previewEnabled = grayed(boxes.previewEnabled);
    g.lateNightFare = grayed(boxes.lateNightFare);
    g.previewOpen = grayed(boxes.previewOpen);
    return stored;
}

} // namespace settings
