// The ticket tool end to end: check and render over the built executable.
#include "ToolRun.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = ToolRun<QString>;

// Starts the built executable as its own process, with the locale taken from lang. The default
// C.UTF-8 keeps the tool's own messages in English, which render() relies on when it matches
// stderr.
Run ticketTool(const QStringList &args, const QString &lang = QStringLiteral("C.UTF-8"))
{
    return runTool<QString>(QStringLiteral(TICKET_TOOL), args, 30000, toolEnvironment(lang));
}

// LUMIKA_SAMPLES has to expand to a string literal, since it is joined to the path at compile
// time. render() depends on this ticket's size of 216 x 114 and on its barcode 10000001.
const QString kSample = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");

} // namespace

class TstTicketTool : public QObject {
    Q_OBJECT
private slots:
    void checkGoodAndBad();
    void render();
    void messagesFollowTheLocale_data();
    void messagesFollowTheLocale();
};

// A good ticket gives exit code 0 and its description on stdout; a refused one gives 1 and the
// reason on stderr. The Japanese texts are expected although the locale is C.UTF-8.
void TstTicketTool::checkGoodAndBad()
{
    const Run good = ticketTool({QStringLiteral("check"), kSample});
    QCOMPARE(good.exitCode, 0);
    QVERIFY(good.out.contains(QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ\n")));
    QVERIFY(good.out.contains(QStringLiteral("みどり交通")));

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.4SP"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("4SP 1\n[ticket]\nwidth = 3000\n");
    // QFile buffers its writes, so the file must be closed before the other process reads it.
    f.close();
    const Run refused = ticketTool({QStringLiteral("check"), bad});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("bad.4SP: 3行目: width は 1 から 2000")), qPrintable(refused.err));
}

// The PNG has the ticket's size; a barcode left out for its fields is named.
void TstTicketTool::render()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("t.png"));
    const Run r = ticketTool({QStringLiteral("render"), kSample, png, QStringLiteral("--route"), QStringLiteral("1000"),
                              QStringLiteral("--stop"), QStringLiteral("北浜営業所")});
    // Leaving out a barcode is only a warning: the exit code stays 0 and the picture is still
    // written.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral(": barcode 10000001 is not printed: the route or the stop is out of its range")),
             qPrintable(r.err));
    // A missing or unreadable PNG would give a null image of size 0 x 0, so the size check also
    // proves that the file was written and decodes.
    const QImage image(png);
    QCOMPARE(image.size(), QSize(216, 114));

    // A vertical stop name too long for its column is cut, and said so.
    const Run tall = ticketTool({QStringLiteral("render"), QStringLiteral(LUMIKA_SAMPLES "/tickets/vertical.4SP"), png,
                                 QStringLiteral("--stop"), QStringLiteral("ひばり台ショッピングセンター前南口バスのりば")});
    QCOMPARE(tall.exitCode, 0);
    QVERIFY2(tall.err.contains(QStringLiteral(": \"ひばり台ショッピングセンター前南口バスのりば\" does not fit even squeezed")),
             qPrintable(tall.err));
    // The same path is written a second time. The sizes differ, so a picture left over from the
    // first render cannot pass here.
    QCOMPARE(QImage(png).size(), QSize(120, 230));
}

// The tool's texts and Qt's option parser speak Japanese under a Japanese
// locale and English otherwise; the plug-in's own texts are the simulator's.
void TstTicketTool::messagesFollowTheLocale_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QStringList>("notInHelp");
    // Each row fills the columns in the order they were added: locale, end of the refusal, texts
    // the help must hold, texts it must not hold.
    QTest::newRow("C") << QStringLiteral("C.UTF-8") << QStringLiteral("cannot write /nowhere/t.png\n")
                       << QStringList{QStringLiteral("Usage: "), QStringLiteral("Options:"), QStringLiteral("Shows this help."),
                                      QStringLiteral("--stop <name>"), QStringLiteral("The stop name.")}
                       << QStringList{QStringLiteral("オプション")};
    // The forbidden English words catch a help text that is only partly translated, which the list
    // of expected words alone would let through.
    QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8") << QStringLiteral("/nowhere/t.png に書けません\n")
                              << QStringList{QStringLiteral("使い方: "), QStringLiteral("オプション:"),
                                             QStringLiteral("このヘルプを表示します。"), QStringLiteral("--stop <名前>"),
                                             QStringLiteral("引数:")}
                              << QStringList{QStringLiteral("Options:"), QStringLiteral("Displays"), QStringLiteral("Usage")};
}

void TstTicketTool::messagesFollowTheLocale()
{
    QFETCH(QString, lang);
    QFETCH(QString, refusal);
    QFETCH(QStringList, help);
    QFETCH(QStringList, notInHelp);
    // The directory /nowhere is expected not to exist, so the ticket loads but writing the PNG
    // fails.
    const Run r = ticketTool({QStringLiteral("render"), kSample, QStringLiteral("/nowhere/t.png")}, lang);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.endsWith(refusal), qPrintable(r.err)); // after any warning of Qt's
    const Run h = ticketTool({QStringLiteral("--help")}, lang);
    QCOMPARE(h.exitCode, 0);
    for (const QString &text : help) QVERIFY2(h.out.contains(text), qPrintable(text + u'\n' + h.out));
    for (const QString &text : notInHelp) QVERIFY2(!h.out.contains(text), qPrintable(text + u'\n' + h.out));
}

QTEST_GUILESS_MAIN(TstTicketTool)
#include "tst_tickettool.moc"
