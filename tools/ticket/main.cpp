// ticket: checks a ticket plug-in (.4SP) and renders it for given fields to
// a PNG, so a plug-in author can try a design without the simulator.
#include "preview/PluginDescription.h"
#include "operation/SectionRules.h"
#include "preview/TicketRenderer.h"
#include "settings/Settings.h"

#include "ToolTranslation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

// Supplies tr() to the free functions of this tool, with ticket as the context under which the
// catalogue lists their texts.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(ticket)
};

// The temporary UTF-8 buffer lives until the end of the full expression, so fputs() has to read it
// in this same statement.
void print(FILE *out, const QString &text) { std::fputs(qUtf8Printable(text + u'\n'), out); }

// Loads the plug-in or says why not, with the line.
std::optional<ticket::TicketPlugin> load(const QString &path)
{
    // The reason is printed here, so check() and render() only need to return 1 when they get
    // nothing back.
    ticket::ParseResult r = ticket::loadTicketPlugin(path);
    if (!r.plugin) print(stderr, QStringLiteral("%1: %2").arg(path, r.error.text()));
    // The plug-in is a member of r, not a local variable of its own, so without std::move it would
    // be copied.
    return std::move(r.plugin);
}

// Prints what was read from the plug-in to stdout, while load() reports errors on stderr, so a
// script can keep them apart. The result becomes the exit code of the program.
int check(const QString &path)
{
    const std::optional<ticket::TicketPlugin> plugin = load(path);
    if (!plugin) return 1;
    // render() creates its image with these same two values, so this is also the size of the PNG.
    print(stdout, Text::tr("size: %1 × %2 px").arg(plugin->info.previewWidth).arg(plugin->info.previewHeight));
    for (const QString &line : plgPropertyLines(plugin->info)) print(stdout, line);
    if (!plugin->companies.isEmpty()) print(stdout, Text::tr("companies: %1").arg(plugin->companies.join(Text::tr(", "))));
    if (!plugin->notes.isEmpty()) print(stdout, Text::tr("notes:\n%1").arg(plugin->notes));
    return 0;
}

// Draws the ticket, reports layout trouble on stderr and writes the file. The warnings do not
// change the result: the PNG is still written and 0 returned. Only a plug-in that does not load or
// a file that cannot be written gives 1.
int render(const QString &path, const QString &out, const ticket::TicketFields &fields)
{
    const std::optional<ticket::TicketPlugin> plugin = load(path);
    if (!plugin) return 1;
    // A new QImage has undefined pixels, so the fill must come before the drawing; otherwise the
    // parts that the ticket leaves blank would show garbage.
    QImage image(plugin->info.previewWidth, plugin->info.previewHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const ticket::TicketLayout layout = ticket::drawTicket(*plugin, fields, image);
    // What an author most likely wants to hear about: texts that run off the
    // ticket and barcodes left out for their fields.
    const QRectF paper(0, 0, image.width(), image.height());
    // The two tests are independent, so one text can give both warnings. On a ticket 400 px wide,
    // bounds from x = 380 with a width of 30 end at 410 and are reported as running off.
    for (const ticket::PlacedText &t : layout.texts) {
        if (t.cut)
            print(stderr, Text::tr("%1: line %2: \"%3\" does not fit even squeezed; what does not fit is cut to \"…\"")
                              .arg(path, QString::number(t.line), t.text));
        if (!paper.contains(t.bounds))
            print(stderr, Text::tr("%1: line %2: \"%3\" runs off the ticket").arg(path, QString::number(t.line), t.text));
    }
    for (const ticket::PlacedBarcode &b : layout.barcodes)
        if (!b.drawn)
            print(stderr, Text::tr("%1: line %2: barcode %3 is not printed: the route or the stop is out of its range")
                              .arg(path, QString::number(b.line), QString::fromLatin1(b.data)));
    // The format is named outright, so the file is a PNG whatever the extension of the given name.
    if (!image.save(out, "PNG")) {
        print(stderr, Text::tr("cannot write %1").arg(out));
        return 1;
    }
    return 0;
}

} // namespace

// Sets up Qt and the options, then hands over to check() or render() by the first argument and the
// exact number of arguments.
int main(int argc, char **argv)
{
    // QGuiApplication picks its platform plug-in when constructed, so this has to be set before
    // it. The offscreen one needs no display; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Comes before the options, whose descriptions and value names are translated as they are
    // built.
    installToolTranslations(app, QStringLiteral("ticket"));
    QCommandLineParser cli;
    cli.setApplicationDescription(Text::tr("Checks a ticket plug-in (.4SP) and writes the ticket it draws for the given\n"
                                           "fields as a PNG.\n"
                                           "  ticket check PLUGIN\n"
                                           "  ticket render PLUGIN OUT.png [options]"));
    // Our own help option: Qt's catalogue has no Japanese for the text of
    // addHelpOption().
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("Shows this help."));
    cli.addOption(help);
    cli.addPositionalArgument(QStringLiteral("command"), Text::tr("check or render"));
    const QCommandLineOption stop(QStringLiteral("stop"), Text::tr("The stop name."), Text::tr("name"),
                                  QStringLiteral("緑ヶ丘駅前"));
    // The default is today's date, already formatted as text when the option is built. A given
    // date is passed to the ticket as typed, without a check here.
    const QCommandLineOption date(QStringLiteral("date"), Text::tr("The date (default today, as mm-dd-yyyy)."),
                                  Text::tr("date"), operation::ticketDate({}, {}, QDate::currentDate()));
    const QCommandLineOption time(QStringLiteral("time"), Text::tr("The time (default now, as hh:mm:ss)."),
                                  Text::tr("time"), operation::timeText(QTime::currentTime()));
    const QCommandLineOption route(QStringLiteral("route"), Text::tr("The route number."), Text::tr("number"),
                                   QStringLiteral("1"));
    const QCommandLineOption ticketNo(QStringLiteral("ticket"), Text::tr("The numbered-ticket number."), Text::tr("number"),
                                      QStringLiteral("1"));
    const QCommandLineOption section(QStringLiteral("section"), Text::tr("The section number."), Text::tr("number"),
                                     QStringLiteral("1"));
    const QCommandLineOption company(QStringLiteral("company"),
                                     Text::tr("Which company name to print (from 0; -1: none)."), Text::tr("number"),
                                     QStringLiteral("0"));
    cli.addOptions({stop, date, time, route, ticketNo, section, company});
    cli.process(app);
    // process() acts by itself only on the option made by addHelpOption(), so this one has to be
    // tested by hand. showHelp() ends the program, here with 0 because help was asked for.
    if (cli.isSet(help)) cli.showHelp(0);

    const QStringList args = cli.positionalArguments();
    if (args.size() == 2 && args[0] == u"check") return check(args[1]);
    if (args.size() == 3 && args[0] == u"render") {
        ticket::TicketFields fields;
        fields.stopName = cli.value(stop);
        fields.date = cli.value(date);
        fields.time = cli.value(time);
        // toInt() and toShort() return 0 for text that is not a number or does not fit the type,
        // so "--route abc" draws the ticket for route 0.
        fields.route = cli.value(route).toInt();
        fields.ticketNo = cli.value(ticketNo).toShort();
        fields.section = cli.value(section).toShort();
        fields.company = cli.value(company).toShort();
        return render(args[1], args[2], fields);
    }
    // Reached for a missing or unknown command or a wrong number of arguments, such as render
    // without an output file. showHelp() does not return, so main() needs no return statement
    // after it.
    cli.showHelp(2);
}
