#pragma once
// The entries of the board's context menu that take the route elsewhere:
// the fare table on paper, the route run as a video. The menu's object
// lives as the board's child.
//
// The video is made by the boardshot tool beside the program, in a process
// of its own: it starts the simulator's windows unseen with a copy of the
// settings and drives them on a clock of its own, so the board on screen
// stays the user's (steps, sounds, speech) all along, and a cancel ends
// that process, which then removes its file.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/VideoExportDialog.h"

class AppContext;
class QPrinter;
class QProcess;
class QProgressDialog;
class QTemporaryDir;
class QWidget;

class ExportMenu : public QObject {
    Q_OBJECT
public:
    // Adds the entries to the board's context menu (from start-up, once the
    // board's presenter is made).
    explicit ExportMenu(AppContext &ctx);
    ~ExportMenu() override; // an export under way is cancelled

    // 「運賃表を印刷...」: the loaded route's fare table through the print
    // dialog (a printer, or a PDF file), by the print module.
    void printFareTable();

    // Asks for the printer; false when cancelled. Empty (as it starts): the
    // print dialog. Tests replace it.
    std::function<bool(QPrinter &printer, QWidget *owner)> askPrinter;
    // The module that prints (tests name one that is not there).
    QString printModule;

    // 「動画として書き出し...」: the loaded route as a video, with a
    // progress dialog that can cancel it; the board stays usable meanwhile.
    void exportVideo();
    bool isExporting() const;
    // Asks what to write; nothing when cancelled. Tests replace it.
    std::function<std::optional<VideoChoice>(QWidget *owner, const VideoChoice &initial)> askVideo;
    // The tool that writes the video (boardshot beside the program).
    QString boardshotProgram;

signals:
    // An export ended: written, or not (cancelled, or failed and said so).
    void videoFinished(bool written);

private:
    void onVideoEnded(int exitCode, bool crashed);

    AppContext &ctx_;
    VideoChoice lastChoice_;
    QPointer<QProcess> child_;
    QPointer<QProgressDialog> progress_;
    std::unique_ptr<QTemporaryDir> settingsCopy_;
    QByteArray childErrors_, childLines_;
};
