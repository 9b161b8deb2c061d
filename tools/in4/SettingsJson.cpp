#include "SettingsJson.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <limits>
#include <vector>

namespace settings {
namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(settingsjson)
};

// Lists every field of the model once; the writer and the reader below
// walk the same list.
template <typename S, typename V>
void visitFields(S &s, V &v)
{
    v.group(u"folders", [&] {
        v.field(u"fareFolder", s.folders.fareFolder);
        v.field(u"broadcastFolder", s.folders.broadcastFolder);
    });
    v.group(u"panel", [&] {
        v.field(u"ticketLabelsShown", s.panel.ticketLabelsShown);
        v.field(u"ticketLabelColor", s.panel.ticketLabelColor);
        v.field(u"ticketNumberingStyle", s.panel.ticketNumberingStyle);
        v.field(u"ticketNumberLeadingZero", s.panel.ticketNumberLeadingZero);
        v.field(u"panelPictureRule", s.panel.panelPictureRule);
        v.field(u"modePicture", s.panel.modePicture);
        v.field(u"userPanelPicture", s.panel.userPanelPicture);
    });
    v.group(u"digitColors", [&] {
        v.field(u"fareBack", s.digitColors.fareBack);
        v.field(u"fareUnlit", s.digitColors.fareUnlit);
        v.field(u"fareLit", s.digitColors.fareLit);
        v.field(u"smallBack", s.digitColors.smallBack);
        v.field(u"smallUnlit", s.digitColors.smallUnlit);
        v.field(u"smallLit", s.digitColors.smallLit);
    });
    v.group(u"infoDigits", [&] {
        v.field(u"showSection", s.infoDigits.showSection);
        v.field(u"sectionCell", s.infoDigits.sectionCell);
        v.field(u"sectionFromZero", s.infoDigits.sectionFromZero);
        v.field(u"showTicketNumber", s.infoDigits.showTicketNumber);
        v.field(u"ticketNumberCell", s.infoDigits.ticketNumberCell);
        v.field(u"showRouteNumber", s.infoDigits.showRouteNumber);
        v.field(u"routeNumberCell", s.infoDigits.routeNumberCell);
        v.field(u"showColumn", s.infoDigits.showColumn);
        v.field(u"column", s.infoDigits.column);
        v.field(u"columnCell", s.infoDigits.columnCell);
    });
    v.group(u"stopName", [&] {
        v.field(u"back", s.stopName.back);
        v.field(u"lit", s.stopName.lit);
        v.field(u"fontMode", s.stopName.fontMode);
        v.field(u"bold", s.stopName.bold);
    });
    auto chime = [&](auto &c) {
        v.field(u"rule", c.rule);
        v.field(u"playing", c.playing);
        v.field(u"always", c.always);
        v.field(u"byValue", c.byValue);
    };
    v.group(u"sounds", [&] {
        v.field(u"routeSet", s.sounds.routeSet);
        v.field(u"key", s.sounds.key);
        v.group(u"step", [&] { chime(s.sounds.step); });
        v.field(u"stepColumn", s.sounds.stepColumn);
        v.group(u"broadcast", [&] { chime(s.sounds.broadcast); });
    });
    v.group(u"preview", [&] {
        v.field(u"enabled", s.preview.enabled);
        v.field(u"pluginFile", s.preview.pluginFile);
        v.field(u"dateRule", s.preview.dateRule);
        v.field(u"fixedDate", s.preview.fixedDate);
    });
    v.group(u"console", [&] {
        v.field(u"entryFrame", s.console.entryFrame);
        v.field(u"scrollSpeed", s.console.scrollSpeed);
        v.field(u"scrollStartWait", s.console.scrollStartWait);
        v.field(u"lateNightFare", s.console.lateNightFare);
        v.field(u"previewOpen", s.console.previewOpen);
        v.field(u"leftTwips", s.console.leftTwips);
        v.field(u"topTwips", s.console.topTwips);
    });
    v.group(u"board", [&] {
        v.field(u"leftTwips", s.board.leftTwips);
        v.field(u"topTwips", s.board.topTwips);
    });
    v.field(u"customColors", s.customColors);
    v.field(u"fareDigitRules", s.fareDigitRules);
    v.group(u"grayed", [&] {
        v.field(u"ticketLabelsShown", s.grayed.ticketLabelsShown);
        v.field(u"ticketNumberLeadingZero", s.grayed.ticketNumberLeadingZero);
        v.field(u"showSection", s.grayed.showSection);
        v.field(u"sectionFromZero", s.grayed.sectionFromZero);
        v.field(u"showTicketNumber", s.grayed.showTicketNumber);
        v.field(u"showRouteNumber", s.grayed.showRouteNumber);
        v.field(u"showColumn", s.grayed.showColumn);
        v.field(u"stopNameBold", s.grayed.stopNameBold);
        v.field(u"previewEnabled", s.grayed.previewEnabled);
        v.field(u"lateNightFare", s.grayed.lateNightFare);
        v.field(u"previewOpen", s.grayed.previewOpen);
    });
}

QString colourText(std::uint32_t c) { return QStringLiteral("0x%1").arg(c, 8, 16, QChar(u'0')).toUpper().replace(u'X', u'x'); }

class JsonWriter {
public:
    QJsonObject result() const { return stack_.front(); }
    template <typename F>
    void group(QStringView name, F &&fill)
    {
        stack_.emplace_back();
        fill();
        QJsonObject done = stack_.back();
        stack_.pop_back();
        stack_.back().insert(name, done);
    }
    template <typename T>
    void field(QStringView name, const T &value) { stack_.back().insert(name, toValue(value)); }

private:
    static QJsonValue toValue(const QString &v) { return v; }
    static QJsonValue toValue(bool v) { return v; }
    static QJsonValue toValue(std::int16_t v) { return int(v); }
    static QJsonValue toValue(std::int32_t v) { return int(v); }
    static QJsonValue toValue(std::uint32_t v) { return colourText(v); }
    static QJsonValue toValue(const DigitRules &d)
    {
        return QJsonObject{{QStringLiteral("shift"), d.shift},
                           {QStringLiteral("zeroMode"), d.zeroMode},
                           {QStringLiteral("fillZero"), d.fillZero}};
    }
    template <typename T, std::size_t N>
    static QJsonValue toValue(const std::array<T, N> &a)
    {
        QJsonArray out;
        for (const T &v : a) out.append(toValue(v));
        return out;
    }
    std::vector<QJsonObject> stack_{QJsonObject()};
};

class JsonReader {
public:
    explicit JsonReader(const QJsonObject &o) { stack_.push_back({o, QString()}); }
    const QString &error() const { return error_; }

    template <typename F>
    void group(QStringView name, F &&read)
    {
        const QJsonValue v = stack_.back().object.value(name);
        if (v.isUndefined() || !error_.isEmpty()) return;
        if (!v.isObject()) return fail(name, Text::tr("an object"));
        stack_.push_back({v.toObject(), path(name) + u'.'});
        read();
        stack_.pop_back();
    }
    template <typename T>
    void field(QStringView name, T &value)
    {
        const QJsonValue v = stack_.back().object.value(name);
        if (v.isUndefined() || !error_.isEmpty()) return;
        if (!fromValue(v, value)) fail(name, expected(value));
    }

private:
    struct Level {
        QJsonObject object;
        QString prefix;
    };
    QString path(QStringView name) const { return stack_.back().prefix + name.toString(); }
    void fail(QStringView name, const QString &what)
    {
        error_ = Text::tr("%1: expected %2").arg(path(name), what);
    }

    template <typename Int>
    static bool integer(const QJsonValue &v, Int &out)
    {
        if (!v.isDouble()) return false;
        const double d = v.toDouble();
        if (d != double(qint64(d)) || d < double(std::numeric_limits<Int>::min())
            || d > double(std::numeric_limits<Int>::max()))
            return false;
        out = Int(d);
        return true;
    }
    static bool fromValue(const QJsonValue &v, QString &out)
    {
        if (!v.isString()) return false;
        out = v.toString();
        return true;
    }
    static bool fromValue(const QJsonValue &v, bool &out)
    {
        if (!v.isBool()) return false;
        out = v.toBool();
        return true;
    }
    static bool fromValue(const QJsonValue &v, std::int16_t &out) { return integer(v, out); }
    static bool fromValue(const QJsonValue &v, std::int32_t &out) { return integer(v, out); }
    // A colour: "0x00BBGGRR" or a plain number.
    static bool fromValue(const QJsonValue &v, std::uint32_t &out)
    {
        if (v.isDouble()) return integer(v, out);
        bool ok = false;
        const QString t = v.toString();
        const uint c = t.startsWith(QStringLiteral("0x")) ? t.mid(2).toUInt(&ok, 16) : 0;
        if (ok) out = c;
        return ok;
    }
    static bool fromValue(const QJsonValue &v, DigitRules &out)
    {
        const QJsonObject o = v.toObject();
        return v.isObject() && integer(o.value(u"shift"), out.shift) && integer(o.value(u"zeroMode"), out.zeroMode)
            && integer(o.value(u"fillZero"), out.fillZero);
    }
    template <typename T, std::size_t N>
    static bool fromValue(const QJsonValue &v, std::array<T, N> &out)
    {
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != qsizetype(N)) return false;
        for (std::size_t i = 0; i < N; ++i)
            if (!fromValue(a[qsizetype(i)], out[i])) return false;
        return true;
    }

    static QString expected(const QString &) { return Text::tr("a text"); }
    static QString expected(bool) { return Text::tr("true or false"); }
    static QString expected(std::int16_t) { return Text::tr("an integer -32768..32767"); }
    static QString expected(std::int32_t) { return Text::tr("a 32-bit integer"); }
    static QString expected(std::uint32_t) { return Text::tr("a colour \"0x00BBGGRR\""); }
    template <std::size_t N>
    static QString expected(const std::array<DigitRules, N> &) { return Text::tr("24 objects {shift, zeroMode, fillZero}"); }
    template <typename T, std::size_t N>
    static QString expected(const std::array<T, N> &) { return Text::tr("an array of the right length and type"); }

    std::vector<Level> stack_;
    QString error_;
};

} // namespace

QJsonObject toJson(const Settings &settings)
{
    JsonWriter w;
    visitFields(settings, w);
    return w.result();
}

std::optional<Settings> fromJson(const QJsonObject &object, QString &error)
{
    Settings s;
    JsonReader r(object);
    visitFields(s, r);
    error = r.error();
    if (!error.isEmpty()) return std::nullopt;
    return s;
}

} // namespace settings
