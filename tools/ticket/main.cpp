// ticket: checks a ticket plug-in (.4SP) and renders it for given fields to
// a PNG, so a plug-in author can try a design without the simulator.
#include "preview/PluginDescription.h"
#include "operation/SectionRules.h"
#include "preview/TicketRenderer.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

void print(FILE *out, const QString &text) { std::fputs(qUtf8Printable(text + u'\n'), out); }

// Loads the plug-in or says why not, with the line.
std::optional<ticket::TicketPlugin> load(const QString &path)
{
    ticket::ParseResult r = ticket::loadTicketPlugin(path);
    if (!r.plugin) print(stderr, QStringLiteral("%1: %2").arg(path, r.error.text()));
    return std::move(r.plugin);
}

int check(const QString &path)
{
    const std::optional<ticket::TicketPlugin> plugin = load(path);
    if (!plugin) return 1;
    print(stdout, QStringLiteral("大きさ: %1 × %2 px").arg(plugin->info.previewWidth).arg(plugin->info.previewHeight));
    for (const QString &line : plgPropertyLines(plugin->info)) print(stdout, line);
    if (!plugin->companies.isEmpty()) print(stdout, QStringLiteral("社名: ") + plugin->companies.join(QStringLiteral("、")));
    if (!plugin->notes.isEmpty()) print(stdout, QStringLiteral("説明:\n") + plugin->notes);
    return 0;
}

int render(const QString &path, const QString &out, const ticket::TicketFields &fields)
{
    const std::optional<ticket::TicketPlugin> plugin = load(path);
    if (!plugin) return 1;
    QImage image(plugin->info.previewWidth, plugin->info.previewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const ticket::TicketLayout layout = ticket::drawTicket(*plugin, fields, image);
    // What an author most likely wants to hear about: texts that run off the
    // ticket and barcodes left out for their fields.
    const QRectF paper(0, 0, image.width(), image.height());
    for (const ticket::PlacedText &t : layout.texts) {
        if (t.cut)
            print(stderr, QStringLiteral("%1: %2行目: 「%3」は縮めても入らないので、入らない分を「…」にしました")
                              .arg(path)
                              .arg(t.line)
                              .arg(t.text));
        if (!paper.contains(t.bounds))
            print(stderr, QStringLiteral("%1: %2行目: 「%3」が券からはみ出しています").arg(path).arg(t.line).arg(t.text));
    }
    for (const ticket::PlacedBarcode &b : layout.barcodes)
        if (!b.drawn)
            print(stderr, QStringLiteral("%1: %2行目: バーコード %3 は系統か停留所が範囲外なので印字しません")
                              .arg(path)
                              .arg(b.line)
                              .arg(QString::fromLatin1(b.data)));
    if (!image.save(out, "PNG")) {
        print(stderr, QStringLiteral("%1 に書けません").arg(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral(
        "整理券プラグイン (.4SP) を調べ、指定した内容で描いた券を PNG に書き出します。\n"
        "  ticket check PLUGIN\n"
        "  ticket render PLUGIN OUT.png [オプション]"));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("command"), QStringLiteral("check または render"));
    const QCommandLineOption stop(QStringLiteral("stop"), QStringLiteral("停留所名"), QStringLiteral("名前"),
                                  QStringLiteral("緑ヶ丘駅前"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("日付（既定は今日の mm-dd-yyyy）"),
                                  QStringLiteral("日付"), operation::ticketDate({}, {}, QDate::currentDate()));
    const QCommandLineOption time(QStringLiteral("time"), QStringLiteral("時刻（既定は今の hh:mm:ss）"),
                                  QStringLiteral("時刻"), operation::timeText(QTime::currentTime()));
    const QCommandLineOption route(QStringLiteral("route"), QStringLiteral("系統番号"), QStringLiteral("番号"),
                                   QStringLiteral("1"));
    const QCommandLineOption ticketNo(QStringLiteral("ticket"), QStringLiteral("整理券番号"), QStringLiteral("番号"),
                                      QStringLiteral("1"));
    const QCommandLineOption section(QStringLiteral("section"), QStringLiteral("区間番号"), QStringLiteral("番号"),
                                     QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"), QStringLiteral("社名の番号（0 から、-1 はなし）"),
                                     QStringLiteral("番号"), QStringLiteral("0"));
    cli.addOptions({stop, date, time, route, ticketNo, section, company});
    cli.process(app);

    const QStringList args = cli.positionalArguments();
    if (args.size() == 2 && args[0] == u"check") return check(args[1]);
    if (args.size() == 3 && args[0] == u"render") {
        ticket::TicketFields fields;
        fields.stopName = cli.value(stop);
        fields.date = cli.value(date);
        fields.time = cli.value(time);
        fields.route = cli.value(route).toInt();
        fields.ticketNo = cli.value(ticketNo).toShort();
        fields.section = cli.value(section).toShort();
        fields.company = cli.value(company).toShort();
        return render(args[1], args[2], fields);
    }
    cli.showHelp(2);
}
