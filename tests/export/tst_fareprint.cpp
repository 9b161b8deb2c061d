// The printed fare table end to end: hy3 print writes a PDF, and poppler's
// pdftotext reads back every word with its place on the page, so the test
// sees the table as a reader of the paper does.
#include "ToolRun.h"

#include "route/Hy3File.h"

#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

struct Word {
    double x0, y0, x1, y1;
    QString text;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};
using PdfPage = QList<Word>;

QString stopName(int k) { return u"東%1丁目"_s.arg(k + 1); }
int ticketOf(int k) { return k < 24 ? k + 1 : 0; } // the last stops issue no ticket
int fareOf(int from, int to) { return 100 + 30 * (to - from); }

// A route of n stops whose fare from stop i to stop k is fareOf(i, k).
std::vector<hy3::Record> route(int n)
{
    std::vector<hy3::Record> records{size_t(n)};
    for (int k = 0; k < n; ++k) {
        hy3::Record &r = records[size_t(k)];
        r.name = stopName(k);
        r.col[0] = std::int16_t(ticketOf(k));
        for (int i = 0; i < k; ++i)
            if (ticketOf(i) > 0) r.col[size_t(ticketOf(i))] = std::int16_t(fareOf(i, k));
    }
    return records;
}

// The words of each page of a PDF, as pdftotext -bbox places them.
QList<PdfPage> wordsOf(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-bbox"_s, pdf, u"-"_s});
    if (!p.waitForFinished(30000)) return {};
    QList<PdfPage> pages;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") pages.append(PdfPage());
        if (xml.name() != u"word" || pages.isEmpty()) continue;
        const QXmlStreamAttributes a = xml.attributes();
        Word w{a.value(u"xMin"_s).toDouble(), a.value(u"yMin"_s).toDouble(), a.value(u"xMax"_s).toDouble(),
               a.value(u"yMax"_s).toDouble(), {}};
        w.text = xml.readElementText();
        pages.last() << w;
    }
    return pages;
}

// The words in lines, top to bottom, each line left to right.
QList<QStringList> linesOf(PdfPage words)
{
    std::sort(words.begin(), words.end(), [](const Word &a, const Word &b) { return a.cy() < b.cy(); });
    QList<PdfPage> lines;
    for (const Word &w : words) {
        if (lines.isEmpty() || std::abs(lines.last().first().cy() - w.cy()) > 1.5) lines.append(PdfPage());
        lines.last() << w;
    }
    QList<QStringList> out;
    for (PdfPage &line : lines) {
        std::sort(line.begin(), line.end(), [](const Word &a, const Word &b) { return a.x0 < b.x0; });
        QStringList texts;
        for (const Word &w : line) texts << w.text;
        out << texts;
    }
    return out;
}

// The column heads: the characters above the header's labels and right of
// them, read down each column, the columns left to right.
QStringList columnHeads(const PdfPage &words)
{
    const auto label = std::find_if(words.begin(), words.end(), [](const Word &w) { return w.text == u"整理券"; });
    if (label == words.end()) return {};
    QList<PdfPage> columns;
    PdfPage above;
    for (const Word &w : words)
        if (w.y0 < label->y1 && w.x0 > label->x1 && w.y0 > 40) above << w;
    std::sort(above.begin(), above.end(), [](const Word &a, const Word &b) { return a.cx() < b.cx(); });
    for (const Word &w : above) {
        if (columns.isEmpty() || std::abs(columns.last().first().cx() - w.cx()) > 2) columns.append(PdfPage());
        columns.last() << w;
    }
    QStringList heads;
    for (PdfPage &column : columns) {
        std::sort(column.begin(), column.end(), [](const Word &a, const Word &b) { return a.cy() < b.cy(); });
        QString name;
        for (const Word &w : column) name += w.text;
        heads << name;
    }
    return heads;
}

// The body row of stop k as it should read: name, ticket, then the fares
// of the columns left of it that have any.
QStringList expectedRow(int k)
{
    QStringList row{stopName(k)};
    if (ticketOf(k) > 0) row << QString::number(ticketOf(k));
    for (int i = 0; i < k; ++i)
        if (ticketOf(i) > 0) row << QString::number(fareOf(i, k));
    return row;
}

} // namespace

class TestFarePrint : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString hy3Path;

    ToolRun<QString> print(const QStringList &args)
    {
        return runTool<QString>(QStringLiteral(HY3_TOOL), QStringList{u"print"_s} + args);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty(), "pdftotext missing: scripts/install-deps");
        hy3Path = dir.filePath(u"32.hy3"_s);
        QFile f(hy3Path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(hy3::write(route(32)));
    }

    // A 32-stop route on A4: two pages, each with the title, the headers
    // and all column heads, and between them every row once, in order.
    void longRouteGoesOnWithTheHeaders()
    {
        const QString pdf = dir.filePath(u"32.pdf"_s);
        const auto run = print({u"--date"_s, u"2026-12-20"_s, hy3Path, pdf});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QList<PdfPage> pages = wordsOf(pdf);
        QCOMPARE(pages.size(), 2);
        QStringList allNames;
        for (int k = 0; k < 31; ++k) allNames << stopName(k); // nobody rides on from the last stop
        int nextRow = 0;
        for (qsizetype n = 0; n < pages.size(); ++n) {
            const QList<QStringList> lines = linesOf(pages[n]);
            QVERIFY(lines.size() > 2);
            QCOMPARE(lines[0].join(QString()).remove(u'　'),
                     u"32系統東1丁目→東32丁目運賃表2026年12月20日%1/2"_s.arg(n + 1));
            QCOMPARE(columnHeads(pages[n]), allNames);
            bool labels = false;
            for (const QStringList &line : lines) {
                if (line.mid(0, 2) == QStringList{u"停留所"_s, u"整理券"_s}) labels = true; // beside the heads' last characters
                if (!line.first().startsWith(u'東') || line.size() < 1 || !labels) continue;
                QCOMPARE(line, expectedRow(nextRow));
                ++nextRow;
            }
            QVERIFY2(labels, "the header labels are on every page");
        }
        QCOMPARE(nextRow, 32);

        // The Japanese face goes with the file.
        QProcess fonts;
        fonts.start(QStandardPaths::findExecutable(u"pdffonts"_s), {pdf});
        QVERIFY(fonts.waitForFinished(30000));
        const QStringList fontLines = QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fontLines.isEmpty());
        for (const QString &line : fontLines) {
            QVERIFY2(line.contains(u"IPA"_s), qPrintable(line));
            QVERIFY2(line.split(u' ', Qt::SkipEmptyParts).value(4) == u"yes", qPrintable(line)); // emb
        }
    }

    void a3HoldsTheRouteOnOnePage()
    {
        const QString pdf = dir.filePath(u"a3.pdf"_s);
        QCOMPARE(print({u"--paper"_s, u"a3"_s, hy3Path, pdf}).exitCode, 0);
        QCOMPARE(wordsOf(pdf).size(), 1);
    }

    void refusalsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("paper") << QStringList{u"--paper"_s, u"B5"_s} << 2;
        QTest::newRow("date") << QStringList{u"--date"_s, u"20.12.2026"_s} << 2;
        QTest::newRow("not a fare file") << QStringList{u"text"_s} << 1;
        QTest::newRow("missing") << QStringList{u"missing"_s} << 1;
    }
    void refusalsWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFile text(dir.filePath(u"table.csv"_s));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("停留所,整理券,駅前,港\n");
        text.close();
        QStringList full;
        if (args.first() == u"text") full << text.fileName();
        else if (args.first() == u"missing") full << dir.filePath(u"none.hy3"_s);
        else full << args << hy3Path;
        const QString pdf = dir.filePath(u"refused.pdf"_s);
        const auto run = print(full << pdf);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_GUILESS_MAIN(TestFarePrint)
#include "tst_fareprint.moc"
