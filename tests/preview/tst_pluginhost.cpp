// The host side of the plug-ins: the options dialog's property lines and
// description, the resource-layer calls over files, and the ticket's date
// and time texts.
#include "preview/PluginCache.h"
#include "preview/PluginDescription.h"
#include "preview/Preview.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>

namespace {

// Checks what the host learns from a plug-in file: the property lines made from its fields, the
// description of two samples, the refusal of a bad file, and the keeping and reading ahead of the
// last plug-in. The property lines are tested on PlgInfo values built in memory, while the other
// tests go through files. Those on keeping and reading ahead set the modification times
// themselves, so that a change is seen however fast the test runs.
const QString kSamples = QStringLiteral(LUMIKA_SAMPLES "/tickets/");

// Takes the fields in the order PlgInfo holds them and copies them over as raw 32-bit numbers.
// Fields left out are 0, so info({7, 7, 7}) sets version, width and height. At most 14 may be
// given, and PlgInfo may not be larger than those 56 bytes; a change to its layout has to be
// followed in the rows below.
PlgInfo info(std::initializer_list<std::int32_t> fields)
{
    std::int32_t raw[14]{};
    std::copy(fields.begin(), fields.end(), raw);
    PlgInfo p;
    std::memcpy(&p, raw, sizeof p);
    return p;
}

bool writeFile(const QString &path, const QByteArray &bytes, const QDateTime &modified)
{
    QFile f(path);
    // The time is set after the flush, since writing the bytes later would move it again. A
    // failure at any step gives false.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() &&
           f.setFileTime(modified, QFileDevice::FileModificationTime);
}

// The smallest plug-in these tests need, with everything optional switched off. The width stands
// on the third line of the file, which is the line refusedPlugin expects the message to name.
QByteArray plainPlugin(int width)
{
    return "4SP 1\n[ticket]\nwidth = " + QByteArray::number(width) +
           "\nheight = 50\ndate = 0\ntime = 0\nroute = 0\nstop-name = 0\nbarcode = 0\ncompany-switching = 0\n"
           "[notes]\nメモ\n[draw]\ntext x=0 y=0 text={ticket}\n";
}

} // namespace

class TstPluginHost : public QObject {
    Q_OBJECT
private slots:
    void propertyLines_data();
    void propertyLines();
    void describeSamples();
    void refusedPlugin();
    void rereadWhenChanged();
    void readAhead();

};

void TstPluginHost::propertyLines_data()
{
    QTest::addColumn<PlgInfo>("plugin");
    QTest::addColumn<QStringList>("lines");
    const QString yes = QStringLiteral("---> 可能"), no = QStringLiteral("---> 不可");
    // Builds the five lines that open every list; the rows add what depends on the barcode and on
    // company switching.
    auto caps = [&](const QString &date, const QString &time, const QString &route, const QString &stop,
                    const QString &barcode) {
        return QStringList{QStringLiteral("日付の印字 ") + date, QStringLiteral("時刻の印字 ") + time,
                           QStringLiteral("系統番号の印字 ") + route, QStringLiteral("停名の印字 ") + stop,
                           QStringLiteral("バーコード印字 ") + barcode};
    };
    // Fields: version, width, height, date, time, route, stop, barcode,
    // count, highest route, method, first stop, last stop, companies.
    QTest::newRow("no barcode: six lines")
        << info({1, 216, 114, 1, 0, 1, 0, 0, 2, 999, 1, 1, 300, 0})
        << caps(yes, no, yes, no, no) + QStringList{QStringLiteral("社名切り替え:") + no};
    QTest::newRow("barcode 2, method 1, route 999, stops 1 to 300: ten lines")
        << info({1, 216, 114, 1, 1, 1, 1, 1, 2, 999, 1, 1, 300, 1})
        << caps(yes, yes, yes, yes, yes) +
               QStringList{QStringLiteral("バーコード本数 ---> 2"), QStringLiteral("バーコード系統方式 ---> 連番式"),
                           QStringLiteral("設定可能な系統範囲 ---> 1 \uFF5E 999"),
                           QStringLiteral("停留所認識範囲 ---> 1 \uFF5E 300"), QStringLiteral("社名切り替え:") + yes};
    QTest::newRow("other method: route number and return flag")
        << info({0, 1, 1, 0, 0, 0, 0, 1, 1, 12345, 0, 0, 32767, 0})
        << caps(no, no, no, no, yes) +
               QStringList{QStringLiteral("バーコード本数 ---> 1"),
                           QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"),
                           QStringLiteral("設定可能な系統範囲 ---> 1 ～ 12345"),
                           QStringLiteral("停留所認識範囲 ---> 0 ～ 32767"), QStringLiteral("社名切り替え:") + no};
    QTest::newRow("2 is not 1, except for company switching")
        << info({2, 1, 1, 2, 2, 2, 2, 2, 2, 999, 1, 1, 300, 2})
        << caps(no, no, no, no, no) + QStringList{QStringLiteral("社名切り替え:") + yes};
    QTest::newRow("negative company switching") << info({0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, -1})
                                                << caps(yes, yes, yes, yes, no) +
                                                       QStringList{QStringLiteral("社名切り替え:") + no};
}

void TstPluginHost::propertyLines()
{
    QFETCH(PlgInfo, plugin);
    QFETCH(QStringList, lines);
    QCOMPARE(plgPropertyLines(plugin), lines);
}

void TstPluginHost::describeSamples()
{
    const std::optional<PluginDescription> full = describePlugin(kSamples + QStringLiteral("barcode.4SP"));
    QVERIFY(full);
    QCOMPARE(full->propertyLines.size(), 10);
    QCOMPARE(full->previewSize, QSize(216, 114));
    QVERIFY(full->notes.contains(QStringLiteral("NW-7")));
    QCOMPARE(full->companies.size(), 3);

    const std::optional<PluginDescription> plain = describePlugin(kSamples + QStringLiteral("plain.4SP"));
    QVERIFY(plain);
    QCOMPARE(plain->propertyLines.size(), 6);
    QVERIFY(plain->companies.isEmpty());
    QVERIFY(!describePlugin(QString()));
}

// A bad file fills nothing, and says why on standard error.
void TstPluginHost::refusedPlugin()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.4SP"));
    QVERIFY(writeFile(path, plainPlugin(0), QDateTime::currentDateTime()));
    // Filled with 7 beforehand, so that a refused file that still wrote into the structure would
    // show.
    PlgInfo untouched = info({7, 7, 7});
    // To be set before the call that warns. The test also fails if the message never comes, so
    // this checks the text as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad\\.4SP: 3行目: width は 1 から 2000")));
    QCOMPARE(Zanfo_GetPlgInfo(path, untouched), 0);
    QCOMPARE(untouched.previewHeight, 7);
    QVERIFY(Zanfo_SetPlgComment(path).isEmpty());
    QVERIFY(Zanfo_SetCorpAddList(path).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad\\.4SP")));
    QVERIFY(!describePlugin(path));
}

// The host keeps the plug-in it read last, and reads it again once the file
// changes.
void TstPluginHost::rereadWhenChanged()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.4SP"));
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    QVERIFY(writeFile(path, plainPlugin(100), first));
    PlgInfo p{};
    QCOMPARE(Zanfo_GetPlgInfo(path, p), 1);
    QCOMPARE(p.previewWidth, 100);
    QCOMPARE(Zanfo_SetPlgComment(path), QStringLiteral("メモ"));

    // 100 and 120 have the same number of digits, so the file keeps its size and only the later
    // time gives the change away.
    QVERIFY(writeFile(path, plainPlugin(120), first.addSecs(1)));
    QCOMPARE(Zanfo_GetPlgInfo(path, p), 1);
    QCOMPARE(p.previewWidth, 120);
    QVERIFY(QFile::remove(path));
    // With the file gone the call must fail, not answer from the plug-in kept in memory.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("p\\.4SP")));
    QCOMPARE(Zanfo_GetPlgInfo(path, p), 0);
}

// A plug-in read ahead on its own thread is what the host then gives, unless
// the file changed since, or another file is asked for.
void TstPluginHost::readAhead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.4SP"));
    const QString other = dir.filePath(QStringLiteral("b.4SP"));
    const QDateTime first = QDateTime::currentDateTime().addSecs(-60);
    QVERIFY(writeFile(path, plainPlugin(100), first));
    QVERIFY(writeFile(other, plainPlugin(90), first));
    PlgInfo p{};

    QThread *askedOn = nullptr;
    // The path is asked for by a function that runs on the reading thread. It writes askedOn
    // through a reference, so askedOn is looked at only after Zanfo_GetPlgInfo has answered.
    ticket::readPluginAhead([&] {
        askedOn = QThread::currentThread();
        return path;
    });
    QCOMPARE(Zanfo_GetPlgInfo(path, p), 1);
    QCOMPARE(p.previewWidth, 100);
    QVERIFY(askedOn && askedOn != QThread::currentThread());

    // Changed while or after it was read: the host reads it again.
    ticket::readPluginAhead([&] { return path; });
    QVERIFY(writeFile(path, plainPlugin(1200), first.addSecs(1)));
    QCOMPARE(Zanfo_GetPlgInfo(path, p), 1);
    QCOMPARE(p.previewWidth, 1200);

    // a.4SP is read ahead but b.4SP is asked for: the answer must be 90, not the 1200 that is
    // waiting.
    ticket::readPluginAhead([&] { return path; });
    QCOMPARE(Zanfo_GetPlgInfo(other, p), 1);
    QCOMPARE(p.previewWidth, 90);

    // Nothing to read ahead: the last plug-in stays.
    ticket::readPluginAhead([] { return QString(); });
    QCOMPARE(Zanfo_GetPlgInfo(other, p), 1);
    QCOMPARE(p.previewWidth, 90);
}

QTEST_GUILESS_MAIN(TstPluginHost)
#include "tst_pluginhost.moc"
