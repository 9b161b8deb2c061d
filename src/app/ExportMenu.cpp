/*
 * Adds two actions to the board's context menu and carries them out. Printing is done within one
 * call: the route's rows are copied into a grid and a job with a drawing callback goes to a module
 * loaded on demand. The video export returns as soon as a child process is started, and that
 * process's signals then drive the progress dialog. A finished run and a failed start both come to
 * onVideoEnded, which drops the child, the dialog and the settings copy and emits videoFinished.
 */
#include "app/ExportMenu.h"

#include "app/AppContext.h"
#include "board/BoardPresenter.h"
#include "board/Form1.h"
#include "export/FarePrint.h"
#include "export/PrintModule.h"
#include "operation/RouteState.h"
#include "route/FareTable.h"
#include "settings/SettingsFile.h"
#include "sound/ModuleLoader.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>

namespace {

const QString kPrintEntry = QStringLiteral("運賃表を印刷...");
const QString kNoRoute = QStringLiteral("系統が設定されていません。系統を設定してから印刷して下さい。");
const QString kPrintFailed = QStringLiteral("印刷できませんでした。プリンターまたは出力先を確かめて下さい。");
const QString kCannotPrint = QStringLiteral("印刷できません。\n");
const QString kVideoEntry = QStringLiteral("動画として書き出し...");
const QString kNoRouteForVideo = QStringLiteral("系統が設定されていません。系統を設定してから書き出して下さい。");
const QString kVideoProgress = QStringLiteral("動画を書き出しています...");
const QString kVideoFailed = QStringLiteral("動画を書き出せませんでした。");
const QString kNoTool = QStringLiteral("動画を書き出せません。書き出しに使う boardshot が見つかりません：");
const QString kSettingsCopyFailed = QStringLiteral("動画を書き出せません。設定の写しを作れませんでした：");
// boardshot's exit code for a cancelled export.
constexpr int kCancelled = 130;

} // namespace

ExportMenu::ExportMenu(AppContext &ctx) : QObject(&ctx.form1()), ctx_(ctx)
{
    setObjectName(QStringLiteral("ExportMenu"));
    printModule = QString::fromLatin1(printing::kPrintModule);
    auto *print = new QAction(kPrintEntry, this);
    connect(print, &QAction::triggered, this, &ExportMenu::printFareTable);
    ctx.presenter().addMenuAction(print);

    boardshotProgram = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("boardshot"));
    askVideo = askVideoChoice;
    auto *video = new QAction(kVideoEntry, this);
    connect(video, &QAction::triggered, this, &ExportMenu::exportVideo);
    ctx.presenter().addMenuAction(video);
}

ExportMenu::~ExportMenu()
{
    // Ended as a cancel, so that the tool removes what it wrote.
    if (child_) {
        // Disconnected first, as waitForFinished lets the process emit finished, and onVideoEnded
        // would then run on an object that is being destroyed.
        child_->disconnect(this);
        child_->terminate();
        // Waits ten seconds at most; a tool still running then is killed by QProcess's destructor,
        // child_ being a child of this object.
        child_->waitForFinished(10000);
    }
}

void ExportMenu::printFareTable()
{
    const int count = ctx_.route().RecordCount;
    if (count < 1) {
        ctx_.messageBox(kNoRoute, false);
        return;
    }
    std::vector<hy3::Record> records;
    // Rows are numbered from 1 and RecordCount is included: a count of 12 copies rows 1 to 12.
    for (int r = 1; r <= count; ++r) records.push_back(ctx_.table().row(r));
    // Qt Print Support loads here, with the first print.
    QString why;
    // printing::kPrintEntry names the function to look up in the module, not the menu text of the
    // same name above. The cast must match that function's real signature, as nothing checks it.
    const auto print = reinterpret_cast<printing::PrintEntry>(
        sound::modules::load(printModule, printing::kPrintEntry, &why));
    if (!print) {
        ctx_.messageBox(kCannotPrint + why, true);
        return;
    }
    const faresheet::Grid grid = faresheet::gridOf(records);
    printing::Job job;
    job.layout = fareprint::bestLayout(grid, QPageSize::A4);
    job.docName = QStringLiteral("%1系統 運賃表").arg(ctx_.route().RouteNo);
    // Drops the three dots of the menu text, giving 運賃表を印刷 as the title.
    job.dialogTitle = kPrintEntry.chopped(3);
    job.owner = &ctx_.form1();
    job.ask = askPrinter;
    // Captures the local grid by reference, so the callback is valid only until this method
    // returns and the module must not keep it.
    job.draw = [&](QPagedPaintDevice &device) {
        return fareprint::printGrid(device, grid, {ctx_.route().RouteNo, QDate::currentDate()});
    };
    // A result other than Failed, such as a cancel, ends without a message.
    if (print(job) == printing::Result::Failed) ctx_.messageBox(kPrintFailed, true);
}

bool ExportMenu::isExporting() const { return !child_.isNull(); }

void ExportMenu::exportVideo()
{
    // The dialog marks an export under way: choosing the entry again brings it forward instead of
    // starting a second child. The QPointer turns null once the dialog is deleted.
    if (progress_) {
        progress_->raise();
        return;
    }
    if (ctx_.route().RecordCount < 1) {
        ctx_.messageBox(kNoRouteForVideo, false);
        return;
    }
    VideoChoice initial = lastChoice_;
    // The zoom follows the board as it is now, while the other values start from the last choice.
    // With no path yet, route 12 proposes 12系統.mp4 in the home folder.
    initial.zoom = ctx_.presenter().zoom();
    if (initial.path.isEmpty())
        initial.path = QDir::home().filePath(QStringLiteral("%1系統.mp4").arg(ctx_.route().RouteNo));
    const std::optional<VideoChoice> choice = askVideo(&ctx_.form1(), initial);
    if (!choice) return;
    lastChoice_ = *choice;

    // The settings as they are now, also what is not saved yet.
    settingsCopy_ = std::make_unique<QTemporaryDir>();
    // The folder is held by a member because the child needs the file after this method has
    // returned; QTemporaryDir removes the folder when onVideoEnded resets it.
    const QString settingsFile = settingsCopy_->filePath(QStringLiteral("video.in4"));
    if (const auto error = settings::saveSettings(settingsFile, ctx_.settings())) {
        ctx_.messageBox(kSettingsCopyFailed + error->description, true);
        return;
    }
    // Dwell times go as one argument joined by commas: 3000 and 5000 become "3000,5000".
    QStringList dwell;
    for (int ms : choice->dwellMs) dwell << QString::number(ms);
    QStringList args{QStringLiteral("--video"), choice->path, QStringLiteral("--route"), ctx_.route().RouteNo,
                     QStringLiteral("--zoom"), QString::number(choice->zoom), QStringLiteral("--fps"),
                     QString::number(choice->fps), QStringLiteral("--dwell"), dwell.join(u','),
                     QStringLiteral("--settings"), settingsFile, QStringLiteral("--progress-lines")};
    if (choice->lampTest) args << QStringLiteral("--lamp-test");
    if (choice->broadcast) args << QStringLiteral("--broadcast");

    auto *child = new QProcess(this);
    child_ = child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Unseen, and its messages in Japanese, as the user reads them here.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("ja_JP.UTF-8"));
    // LC_ALL outranks LANG, and LANGUAGE can outrank it for translated messages, so both go for
    // the LANG above to count.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LANGUAGE"));
    child->setProcessEnvironment(env);
    // A fare folder left empty is the folder the simulator was started in.
    child->setWorkingDirectory(QDir::currentPath());
    childErrors_.clear();
    childLines_.clear();

    // Minimum and maximum both 0 show a busy bar until the first progress line brings a total.
    auto *progress = new QProgressDialog(kVideoProgress, QStringLiteral("中止"), 0, 0, &ctx_.form1());
    progress_ = progress;
    progress->setObjectName(QStringLiteral("VideoProgress"));
    progress->setWindowTitle(QStringLiteral("動画として書き出し"));
    progress->setWindowModality(Qt::NonModal);
    // Otherwise the dialog would reset and hide itself on reaching its maximum, while the child
    // may still be running; onVideoEnded takes it away.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    connect(progress, &QProgressDialog::canceled, child, [child] { child->terminate(); });
    connect(child, &QProcess::readyReadStandardOutput, this, [this, child, progress] {
        childLines_ += child->readAllStandardOutput();
        qsizetype end;
        // Output arrives in pieces of any length, so an unfinished line stays in childLines_ until
        // its newline comes. "progress 30 600" sets the maximum to 600 and the value to 30; other
        // lines are dropped.
        while ((end = childLines_.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = childLines_.left(end).split(' ');
            childLines_.remove(0, end + 1);
            if (words.size() == 3 && words[0] == "progress") {
                progress->setMaximum(words[2].toInt());
                progress->setValue(words[1].toInt());
            }
        }
    });
    connect(child, &QProcess::readyReadStandardError, this, [this, child] { childErrors_ += child->readAllStandardError(); });
    connect(child, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        onVideoEnded(code, status == QProcess::CrashExit);
    });
    connect(child, &QProcess::errorOccurred, this, [this, child](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so its end is reported from here.
        // After a crash finished does follow, and handling both would end the export twice.
        if (error != QProcess::FailedToStart) return;
        childErrors_ = (kNoTool + QDir::toNativeSeparators(boardshotProgram)).toUtf8();
        onVideoEnded(-1, false);
        child->deleteLater();
    });
    progress->show();
    child->start(boardshotProgram, args);
}

void ExportMenu::onVideoEnded(int exitCode, bool crashed)
{
    if (progress_) progress_->deleteLater();
    // Deleted later, not at once, because this runs inside a signal of the child itself. child_ is
    // cleared before the message, so isExporting() is already false while that is open.
    if (child_) child_->deleteLater();
    child_ = nullptr;
    settingsCopy_.reset();
    const bool written = exitCode == 0 && !crashed;
    // Code 0 without a crash means written. Code 130 emits false without a message; other endings
    // show the reason first.
    if (!written && exitCode != kCancelled) {
        // The tool's own words, without its name before them.
        QString why = QString::fromUtf8(childErrors_).trimmed().replace(QStringLiteral("boardshot: "), QString());
        ctx_.messageBox(why.startsWith(kNoTool) ? why : kVideoFailed + QStringLiteral("\r\n") + why, true);
    }
    emit videoFinished(written);
}
