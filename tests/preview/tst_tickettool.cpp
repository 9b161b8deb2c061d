// The ticket tool end to end: check and render over the built executable.
#include "ToolRun.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = ToolRun<QString>;

Run ticketTool(const QStringList &args)
{
    return runTool<QString>(QStringLiteral(TICKET_TOOL), args);
}

const QString kSample = QStringLiteral(LUMIKA_SAMPLES "/tickets/barcode.4SP");

} // namespace

class TstTicketTool : public QObject {
    Q_OBJECT
private slots:
    void checkGoodAndBad();
    void render();
};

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
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral("バーコード 10000001 は系統か停留所が範囲外")), qPrintable(r.err));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(216, 114));

    // A vertical stop name too long for its column is cut, and said so.
    const Run tall = ticketTool({QStringLiteral("render"), QStringLiteral(LUMIKA_SAMPLES "/tickets/vertical.4SP"), png,
                                 QStringLiteral("--stop"), QStringLiteral("ひばり台ショッピングセンター前南口バスのりば")});
    QCOMPARE(tall.exitCode, 0);
    QVERIFY2(tall.err.contains(QStringLiteral("行目: 「ひばり台ショッピングセンター前南口バスのりば」は縮めても入らない")),
             qPrintable(tall.err));
    QCOMPARE(QImage(png).size(), QSize(120, 230));
}

QTEST_GUILESS_MAIN(TstTicketTool)
#include "tst_tickettool.moc"
