// The table of the settings file's fields against the file's blocks as they
// are laid out, and the JSON names it gives.
#include "settings/SettingsFields.h"

#include <QStringList>
#include <QTest>

using namespace settings;

namespace {

// Every JSON name of the table, the grayed marks' included.
struct JsonNames {
    QStringList names;

    void add(std::u16string_view name) { names.append(QString::fromUtf16(name.data(), qsizetype(name.size()))); }
    template <typename F>
    void operator()(const F &f) { add(f.json); }
    template <typename M, auto G, auto B>
    void operator()(const fields::CheckBox<M, G, B> &f)
    {
        add(f.json);
        add(f.grayedJson);
    }
    void operator()(const fields::Constant &) {}
};

} // namespace

class TstSettingsFields : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void jsonNamesApart();
};

// Each block's fields, from its first to the next block's first: the bytes
// of its numbers and how many texts it has, as the file's blocks are sized.
void TstSettingsFields::blocks_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("numberBytes");
    QTest::addColumn<int>("texts");
    QTest::newRow("1 folders") << 1 << 3 << 0 << 2;
    QTest::newRow("2 panel") << 3 << 20 << 34 << 3;
    QTest::newRow("3 digit colours") << 20 << 36 << 44 << 0;
    QTest::newRow("4 stop name") << 36 << 40 << 12 << 0;
    QTest::newRow("5 sounds") << 40 << 59 << 18 << 10;
    QTest::newRow("6 ticket preview") << 59 << 65 << 8 << 2;
    QTest::newRow("7 control panel") << 65 << 72 << 22 << 0;
    QTest::newRow("8 board") << 72 << 74 << 8 << 0;
    QTest::newRow("9 custom colours") << 74 << 75 << 68 << 0;
    QTest::newRow("10 digit count") << 75 << 76 << 2 << 0;
    QTest::newRow("11 digit rules") << 76 << 77 << 144 << 0;
}

void TstSettingsFields::blocks()
{
    QFETCH(int, first);
    QFETCH(int, next);
    QFETCH(int, numberBytes);
    QFETCH(int, texts);
    int bytes = 0, textCount = 0, start = -1, end = 0;
    for (const fields::Place &p : fields::layout()) {
        if (p.number < first || p.number >= next) continue;
        if (start < 0) start = p.offset;
        end = p.offset + fields::fixedBytes(p.type);
        if (p.type == fields::FileType::Text)
            ++textCount;
        else
            bytes += fields::fixedBytes(p.type);
    }
    QCOMPARE(bytes, numberBytes);
    QCOMPARE(textCount, texts);
    QCOMPARE(end - start, numberBytes + 2 * texts); // back to back, nothing of another block inside
}

// No two fields share a JSON name, and no name is taken for a group of
// other names.
void TstSettingsFields::jsonNamesApart()
{
    JsonNames json;
    fields::forEachField(json);
    QStringList names = json.names;
    names.sort();
    for (qsizetype i = 1; i < names.size(); ++i) {
        QVERIFY2(names[i] != names[i - 1], qPrintable(names[i]));
        QVERIFY2(!names[i].startsWith(names[i - 1] + u'.'), qPrintable(names[i]));
    }
}

QTEST_GUILESS_MAIN(TstSettingsFields)
#include "tst_settingsfields.moc"
