// boardshot end to end: the built tool over the sample route, one still per
// stop without a visible window, at a zoom, and its refusals.
#include "ToolRun.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = ToolRun<QString>;

// Messages depend on the locale, so each run gets a fixed one, UTF-8 without a language unless the
// test asks for another.
Run boardshot(const QStringList &args, const QString &lang = QStringLiteral("C.UTF-8"))
{
    // The tool chooses the offscreen platform itself.
    QProcessEnvironment env = toolEnvironment(lang);
    // Otherwise a platform set for the test run would be inherited and hide a tool that fails to
    // choose its own.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return runTool<QString>(QStringLiteral(BOARDSHOT_TOOL), args, 60000, env);
}

// The path comes from the build as a macro.
const QString kSamples = QStringLiteral(LUMIKA_BUILT_SAMPLES);

} // namespace

class TestBoardshot : public QObject {
    Q_OBJECT

private slots:
    void everyStopOfTheSampleRoute()
    {
        // The folder is made, with its parents; nothing but the files' names
        // is said.
        QTemporaryDir tmp;
        // Neither "stills" nor "route 1" exists yet, and the space in the name also checks that
        // the path is not split.
        const QDir out(tmp.filePath(QStringLiteral("stills/route 1")));
        const Run r = boardshot({QStringLiteral("--route"), QStringLiteral("1"), QStringLiteral("--fare-folder"), kSamples,
                                 QStringLiteral("--out"), out.path()});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        // The numbers are padded to three digits, so sorting by name gives the order of the stops,
        // which the comparison of neighbours below relies on.
        const QStringList files = out.entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 16);
        QCOMPARE(files.first(), QStringLiteral("1-001.png"));
        QCOMPARE(files.last(), QStringLiteral("1-016.png"));
        // One line of output for each still written.
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts).size(), 16);
        QImage previous;
        for (const QString &f : files) {
            const QImage still(out.filePath(f));
            // Also catches a file that does not load, as a null image has size 0 by 0.
            QCOMPARE(still.size(), QSize(518, 240));
            // Compared with the stop before it only; two stops further apart may look the same.
            // The first is compared with a null image and always differs.
            QVERIFY2(still != previous, qPrintable(f)); // each stop shows its own fares
            previous = still;
        }
    }

    void oneStopAtAZoom()
    {
        QTemporaryDir out;
        const QStringList common{QStringLiteral("--route"), QStringLiteral("1"), QStringLiteral("--fare-folder"),
                                 kSamples, QStringLiteral("--section"), QStringLiteral("3")};
        QCOMPARE(boardshot(common + QStringList{QStringLiteral("--out"), out.path()}).exitCode, 0);
        // Both stills are brought to one pixel format so that the comparison is about the picture
        // alone.
        const QImage normal = QImage(out.filePath(QStringLiteral("1-003.png"))).convertToFormat(QImage::Format_RGB32);
        QTemporaryDir big;
        QCOMPARE(boardshot(common + QStringList{QStringLiteral("--zoom"), QStringLiteral("200"), QStringLiteral("--out"),
                                                big.path()})
                     .exitCode,
                 0);
        QCOMPARE(QDir(big.path()).entryList(QDir::Files), QStringList{QStringLiteral("1-003.png")});
        const QImage twice = QImage(big.filePath(QStringLiteral("1-003.png"))).convertToFormat(QImage::Format_RGB32);
        // The zoom must repeat pixels and not smooth them: at 200 percent each pixel of the 518 by
        // 240 still becomes a 2 by 2 block.
        QCOMPARE(twice, normal.scaled(normal.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));

        // A folder that cannot be made (a file is in the way) is named.
        const Run blocked = boardshot(common + QStringList{QStringLiteral("--out"),
                                                           out.filePath(QStringLiteral("1-003.png/sub"))});
        // The path runs through the still written by the first call, so it cannot be a folder.
        // Exit code 1 stands for a failure while working, 2 for arguments that are refused.
        QCOMPARE(blocked.exitCode, 1);
        QVERIFY2(blocked.err.contains(QStringLiteral("cannot make the folder")), qPrintable(blocked.err));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QStringList route1{QStringLiteral("--route"), QStringLiteral("1"), QStringLiteral("--fare-folder"), kSamples};
        QTest::newRow("zoom off the steps") << route1 + QStringList{QStringLiteral("--zoom"), QStringLiteral("250")} << 2
                                            << QStringLiteral("zoom must be one of");
        QTest::newRow("stop 0") << route1 + QStringList{QStringLiteral("--section"), QStringLiteral("0")} << 2
                                << QStringLiteral("counted from 1");
        // One past the end. The arguments are well formed and the number of stops comes from the
        // route's data, hence exit code 1 and not 2.
        QTest::newRow("past the last stop") << route1 + QStringList{QStringLiteral("--section"), QStringLiteral("17")}
                                            << 1 << QStringLiteral("has 16 stops");
        // This message is expected in Japanese although the run uses the C locale, unlike the
        // tool's refusals of arguments.
        QTest::newRow("no such route") << QStringList{QStringLiteral("--route"), QStringLiteral("9"),
                                                      QStringLiteral("--fare-folder"), kSamples}
                                       << 1 << QStringLiteral("指定した系統のデータがありません...");
        // One digit too many, a letter among the digits, and nothing at all.
        for (const char *route : {"123456", "1a", ""})
            QTest::newRow(qPrintable(QStringLiteral("route \"%1\"").arg(QLatin1String(route))))
                << QStringList{QStringLiteral("--route"), QLatin1String(route), QStringLiteral("--fare-folder"), kSamples}
                << 2 << QStringLiteral("one to five digits");
        QTest::newRow("neither form") << QStringList{QStringLiteral("x")} << 2 << QStringLiteral("usage:");
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir out;
        const Run r = boardshot(args + QStringList{QStringLiteral("--out"), out.path()});
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // A refused run must leave the output folder empty, including when the refusal comes after
        // the route was looked up.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    }

    // Japanese under a Japanese locale, English otherwise.
    void messagesFollowTheLocale_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("C") << QStringLiteral("C.UTF-8")
                           << QStringLiteral("boardshot: zoom must be one of 100, 150, 200, 300, 400 (percent)\n");
        QTest::newRow("Japanese") << QStringLiteral("ja_JP.UTF-8")
                                  << QStringLiteral("boardshot: 倍率は 100、150、200、300、400（パーセント）のどれかです\n");
    }
    void messagesFollowTheLocale()
    {
        QFETCH(QString, lang);
        QFETCH(QString, refusal);
        // No fare folder or output folder is given: the zoom is refused before either matters.
        const Run r = boardshot({QStringLiteral("--route"), QStringLiteral("1"), QStringLiteral("--zoom"), QStringLiteral("250")}, lang);
        QCOMPARE(r.exitCode, 2);
        // The expected text includes the line break and must be the last thing said; anything
        // printed before it is tolerated.
        QVERIFY2(r.err.endsWith(refusal), qPrintable(r.err));
    }
};

// The test itself opens no window and only reads image files, so a QCoreApplication is enough; the
// drawing happens in the tool's own process.
QTEST_GUILESS_MAIN(TestBoardshot)
#include "tst_boardshot.moc"
