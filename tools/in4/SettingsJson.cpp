/*
 * Converts the settings model to a JSON object and back by walking one shared field list,
 * fields::forEachField, with two visitors. The writer and the reader both take each key name and
 * member from the field descriptor, so the two directions agree on names without a table here.
 * Dotted names become nested objects. Writing takes one walk; reading takes two over the same
 * reader, which keeps its pass and its first error between them. Values are checked for type and
 * range before they are stored, and a fault discards the whole result.
 */
#include "SettingsJson.h"

#include "settings/SettingsFields.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonValue>
#include <limits>

namespace settings {
namespace {

// Gives the messages below their translation context; translations are looked up under this name,
// so it must match the catalogue.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(settingsjson)
};

// Pads to eight hex digits, so 255 gives "0x000000FF". toUpper also raises the prefix to "0X",
// hence the replace; the reader accepts only a lower-case x.
QString colourText(std::uint32_t c) { return QStringLiteral("0x%1").arg(c, 8, 16, QChar(u'0')).toUpper().replace(u'X', u'x'); }

// Puts value at a dotted path, making the groups on the way.
void insertAt(QJsonObject &object, QStringView path, const QJsonValue &value)
{
    // For "a.b", takes the group "a" (an empty object if it is not there yet), puts "b" into it
    // and stores it back. QJsonObject is a value, so without that last insert the change would
    // stay in the local copy and be lost.
    const qsizetype dot = path.indexOf(u'.');
    if (dot < 0) return void(object.insert(path, value));
    const QStringView group = path.first(dot);
    QJsonObject inner = object.value(group).toObject();
    insertAt(inner, path.sliced(dot + 1), value);
    object.insert(group, inner);
}

QStringView view(std::u16string_view name) { return QStringView(name.data(), qsizetype(name.size())); }

// Holds the settings by reference, so they must outlive the writer. The overloads of toValue
// choose the JSON form from the member's C++ type; a new field type needs one here and its
// counterparts in the reader.
class JsonWriter {
public:
    explicit JsonWriter(const Settings &s) : s_(s) {}
    QJsonObject result() const { return out_; }

    // A field, an option group or a block: its member's value.
    template <typename F>
    void operator()(const F &f) { put(f.json, f.member.in(s_)); }
    // More specialised than the template above, so check boxes come here and yield two keys: the
    // value and its grayed mark.
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        put(f.json, f.member.in(s_));
        put(f.grayedJson, f.grayed.in(s_));
    }
    void operator()(const fields::Constant &) {}

private:
    template <typename T>
    void put(std::u16string_view name, const T &value) { insertAt(out_, view(name), toValue(value)); }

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
    // Converts element by element through the overload for T, keeping the order; the reader wants
    // the same length back.
    template <typename T, std::size_t N>
    static QJsonValue toValue(const std::array<T, N> &a)
    {
        QJsonArray out;
        for (const T &v : a) out.append(toValue(v));
        return out;
    }
    const Settings &s_;
    QJsonObject out_;
};

// Reads in two passes, the values and then the grayed marks (the "grayed"
// group comes last), and stops at the first fault.
class JsonReader {
public:
    JsonReader(const QJsonObject &o, Settings &s) : root_(o), s_(s) {}
    const QString &error() const { return error_; }
    // Call between the two walks; there is no way back to the value pass.
    void readGrayedMarks() { grayedPass_ = true; }

    // A field, an option group or a block: its member's value.
    template <typename F>
    void operator()(const F &f)
    {
        // Plain fields have no grayed mark, so the second walk passes over them.
        if (!grayedPass_) get(f.json, f.member.in(s_));
    }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        if (grayedPass_)
            get(f.grayedJson, f.grayed.in(s_));
        else
            get(f.json, f.member.in(s_));
    }
    void operator()(const fields::Constant &) {}

private:
    // The value at a dotted path; undefined when it or a group on the way
    // is not there, and a fault when a group on the way is not an object.
    template <typename T>
    void get(std::u16string_view name, T &value)
    {
        // The walk goes on after a fault; this keeps the first message and stops later fields from
        // being read.
        if (!error_.isEmpty()) return;
        const QStringView path = view(name);
        QJsonObject object = root_;
        qsizetype start = 0;
        // For "a.b.c" the first turn enters "a" and the second "b", leaving start at 4, so the
        // lookup after the loop uses "c". A group that is no object is named by its path so far,
        // such as "a.b".
        for (qsizetype dot = path.indexOf(u'.'); dot >= 0; dot = path.indexOf(u'.', start)) {
            const QJsonValue group = object.value(path.sliced(start, dot - start));
            if (group.isUndefined()) return;
            if (!group.isObject()) return fail(path.first(dot), Text::tr("an object"));
            object = group.toObject();
            start = dot + 1;
        }
        const QJsonValue v = object.value(path.sliced(start));
        // Only an absent key keeps the default. An explicit null is present, so it goes on to
        // fromValue and is reported as the wrong type.
        if (v.isUndefined()) return;
        if (!fromValue(v, value)) fail(path, expected(value));
    }
    void fail(QStringView path, const QString &what) { error_ = Text::tr("%1: expected %2").arg(path, what); }

    template <typename Int>
    static bool integer(const QJsonValue &v, Int &out)
    {
        if (!v.isDouble()) return false;
        const double d = v.toDouble();
        // The round trip through qint64 turns away fractions: 3.5 becomes 3 and no longer matches.
        // The limits are compared as doubles before narrowing, so 40000 for a 16-bit field is
        // refused instead of wrapping.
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
        // A value that is not a string gives an empty text here, which leaves ok false. So does a
        // number too big for 32 bits, and out then keeps its value.
        const uint c = t.startsWith(QStringLiteral("0x")) ? t.mid(2).toUInt(&ok, 16) : 0;
        if (ok) out = c;
        return ok;
    }
    static bool fromValue(const QJsonValue &v, DigitRules &out)
    {
        const QJsonObject o = v.toObject();
        // All three keys are required: a missing one reads as undefined, which is not a number.
        // Unlike a top-level key, it does not fall back to a default.
        return v.isObject() && integer(o.value(u"shift"), out.shift) && integer(o.value(u"zeroMode"), out.zeroMode)
            && integer(o.value(u"fillZero"), out.fillZero);
    }
    template <typename T, std::size_t N>
    static bool fromValue(const QJsonValue &v, std::array<T, N> &out)
    {
        // The length must be exactly N. Elements before a bad one are already stored by then,
        // which does no harm because fromJson drops the settings on any fault.
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != qsizetype(N)) return false;
        for (std::size_t i = 0; i < N; ++i)
            if (!fromValue(a[qsizetype(i)], out[i])) return false;
        return true;
    }

    // The argument only selects the overload by its type; its value is not used.
    static QString expected(const QString &) { return Text::tr("a text"); }
    static QString expected(bool) { return Text::tr("true or false"); }
    static QString expected(std::int16_t) { return Text::tr("an integer -32768..32767"); }
    static QString expected(std::int32_t) { return Text::tr("a 32-bit integer"); }
    static QString expected(std::uint32_t) { return Text::tr("a colour \"0x00BBGGRR\""); }
    template <std::size_t N>
    static QString expected(const std::array<DigitRules, N> &) { return Text::tr("24 objects {shift, zeroMode, fillZero}"); }
    template <typename T, std::size_t N>
    static QString expected(const std::array<T, N> &) { return Text::tr("an array of the right length and type"); }

    QJsonObject root_;
    Settings &s_;
    bool grayedPass_ = false;
    QString error_;
};

} // namespace

QJsonObject toJson(const Settings &settings)
{
    JsonWriter w(settings);
    fields::forEachField(w);
    return w.result();
}

std::optional<Settings> fromJson(const QJsonObject &object, QString &error)
{
    // Starts from the defaults, which is what absent keys keep. The reader writes straight into s,
    // so s may be half filled after a fault and is returned only when the error is empty.
    Settings s;
    JsonReader r(object, s);
    fields::forEachField(r);
    r.readGrayedMarks();
    fields::forEachField(r);
    error = r.error();
    if (!error.isEmpty()) return std::nullopt;
    return s;
}

} // namespace settings
