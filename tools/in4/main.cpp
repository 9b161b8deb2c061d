// in4: look into and write the simulator's settings file (.in4).
#include "SettingsJson.h"

#include "settings/RestorePlan.h"
#include "settings/SampleSettings.h"
#include "settings/SettingsCodec.h"
#include "settings/SettingsFile.h"

#include "ToolTranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cstdio>
#include <cstring>

namespace {

// The translation context of the tool's own messages, separate from the one used for JSON faults.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(in4)
};

// Each block is translated on its own and the blank lines between them are added outside tr, so a
// translation must keep its own line breaks, including the last.
QString usageText()
{
    return Text::tr("usage: in4 dump FILE.in4\n"
                    "       in4 write IN.json OUT.in4\n"
                    "       in4 sample SAMPLES_DIR OUT.in4\n"
                    "       in4 --help\n") +
           u'\n' +
           Text::tr("dump   prints the settings the simulator reads from FILE.in4 as JSON, one\n"
                    "       key per setting, grouped as the file keeps them: texts decoded from\n"
                    "       Shift-JIS, colours as \"0x00BBGGRR\", option choices and list\n"
                    "       positions as 0-based indexes (-1: none chosen), window positions in\n"
                    "       twips. A value the simulator would refuse on loading is named on\n"
                    "       stderr.\n") +
           Text::tr("write  writes the settings of IN.json as a settings file. Keys left out keep\n"
                    "       the program's defaults; the output of dump is valid input. OUT.in4\n"
                    "       is replaced only once the new file is complete.\n") +
           Text::tr("sample writes the settings that point the simulator at the samples in\n"
                    "       SAMPLES_DIR: the sample route and its script, the sample chimes on\n"
                    "       every sound, and the barcode ticket plug-in with the preview on. An\n"
                    "       existing OUT.in4 is left alone (exit code 1).\n") +
           u'\n' +
           Text::tr("On an error nothing is written and the exit code is 1; bad arguments\n"
                    "exit with 2. Messages are in Japanese under a Japanese locale\n"
                    "(LANG=ja_JP.UTF-8), in English otherwise.\n");
}

// Goes to stdout when help was asked for and to stderr after bad arguments. The text already ends
// in a newline, so print, which adds one, is not used.
void printUsage(std::FILE *to)
{
    const QByteArray text = usageText().toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
}

// 16777216 bytes. The message in write states the limit as 16 MB, so change both together.
constexpr qint64 kMaxJsonBytes = 16 * 1024 * 1024;

// Writes UTF-8 whatever the locale, and ends the message with a newline.
void print(std::FILE *to, const QString &text)
{
    const QByteArray b = text.toUtf8() + '\n';
    std::fwrite(b.constData(), 1, size_t(b.size()), to);
}

// Only warns: neither caller changes its exit code for a refused field. The path is joined on
// after the arg calls, here and in the other messages, so a "%1" in a file name is not taken for a
// placeholder.
void warnIfRefused(const QString &path, const settings::StoredSettings &stored)
{
    for (const settings::Rejection &r : settings::rejections(stored))
        print(stderr, path + Text::tr(": field %1 is refused on loading (error %2: %3); it keeps its default")
                                 .arg(r.field)
                                 .arg(r.error.number)
                                 .arg(r.error.description));
}

// JSON alone goes to stdout and every message to stderr, so the output can be redirected to a file
// and given to write.
int dump(const QString &path)
{
    const settings::FileRead file = settings::readSettingsFile(path);
    if (file.status == settings::FileRead::Missing) {
        print(stderr, path + Text::tr(": no such file"));
        return 1;
    }
    if (file.status == settings::FileRead::Failed) {
        print(stderr, path + Text::tr(": cannot read (error %1: %2)").arg(file.error->number).arg(file.error->description));
        return 1;
    }
    const settings::StoredSettings stored = settings::decodeSettings(file.bytes);
    // A short file is still dumped and still exits with 0; the message tells the reader that the
    // tail was not in the file.
    if (file.bytes.size() < settings::kEmptyRecordSize)
        print(stderr, path + Text::tr(": %1 bytes, shorter than the record; the rest reads as zeros and empty texts")
                                 .arg(file.bytes.size()));
    warnIfRefused(path, stored);
    const QByteArray json = QJsonDocument(settings::toJson(stored.settings)).toJson(QJsonDocument::Indented);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    return 0;
}

// Checks everything about the input before saveSettings is called, so a bad JSON file leaves
// OUT.in4 as it was.
int write(const QString &jsonPath, const QString &outPath)
{
    QFile in(jsonPath);
    // isFile turns away folders and special files before the open.
    if (!QFileInfo(jsonPath).isFile() || !in.open(QIODevice::ReadOnly)) {
        print(stderr, jsonPath + Text::tr(": cannot open for reading"));
        return 1;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (in.size() > kMaxJsonBytes) {
        print(stderr, jsonPath + Text::tr(": larger than 16 MB"));
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &parseError);
    // An array at the top level parses without an error, so the object check is needed as well.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        print(stderr, jsonPath + Text::tr(": not a JSON object (%1 at offset %2)")
                                     .arg(parseError.errorString())
                                     .arg(parseError.offset));
        return 1;
    }
    QString error;
    const std::optional<Settings> s = settings::fromJson(doc.object(), error);
    if (!s) {
        print(stderr, jsonPath + QStringLiteral(": ") + error);
        return 1;
    }
    // A value here means failure: saveSettings returns an error or nothing.
    if (const std::optional<AppError> saveError = settings::saveSettings(outPath, *s)) {
        print(stderr, outPath + Text::tr(": cannot write (error %1: %2)").arg(saveError->number).arg(saveError->description));
        return 1;
    }
    // Refusals are found on the stored form, so the settings are encoded and decoded again in
    // memory. By now the file is written; a refused field is reported and the exit code stays 0.
    warnIfRefused(outPath, settings::decodeSettings(settings::encodeSettings(*s)));
    return 0;
}

// Only Written returns 0; the other cases print their reason and fall out of the switch to the
// shared return of 1. The error is read only for Failed.
int sample(const QString &samplesDir, const QString &outPath)
{
    const settings::SampleWrite written = settings::writeSampleSettings(samplesDir, outPath);
    switch (written.status) {
    case settings::SampleWrite::Written: return 0;
    case settings::SampleWrite::NoSamples: print(stderr, samplesDir + Text::tr(": no such folder")); break;
    case settings::SampleWrite::Exists:
        print(stderr, outPath + Text::tr(": exists; a settings file is never overwritten by the sample"));
        break;
    case settings::SampleWrite::Failed:
        print(stderr, outPath + Text::tr(": cannot write (error %1: %2)").arg(written.error->number).arg(written.error->description));
        break;
    }
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object and the translations come before any output, since even the usage
    // text goes through tr.
    QCoreApplication app(argc, argv);
    installToolTranslations(app, QStringLiteral("in4"));
    // Decodes an argument from the locale's encoding. It does not check i, so call it only once
    // argc is known to cover it, as the lines below do.
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    // The argument count must match exactly. "in4 dump" without a file, or with two, matches no
    // command and ends in the usage text and exit code 2, which keeps misuse apart from a failed
    // command's 1.
    if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return dump(arg(2));
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return write(arg(2), arg(3));
    if (argc == 4 && std::strcmp(argv[1], "sample") == 0) return sample(arg(2), arg(3));
    printUsage(stderr);
    return 2;
}
