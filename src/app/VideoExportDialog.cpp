/*
 * Asks for the settings of a video export in a modal dialog and returns them, or nothing when it
 * is cancelled. The form is filled from the initial choice, and OK closes it only once the file
 * name and the dwell times pass their checks. dwellFromText serves both that check and the final
 * reading, so the two agree on what is valid.
 */
#include "app/VideoExportDialog.h"

#include "gui/BoardScale.h"

#include "ui_VideoExportDialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <cmath>

// Turns seconds into whole milliseconds: "12, 0.5" gives 12000 and 500. One bad entry rejects the
// whole text.
std::optional<QList<int>> dwellFromText(const QString &text)
{
    QList<int> ms;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,、，\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double seconds = part.toDouble(&ok);
        if (!ok || !(seconds >= 0.1 && seconds <= 3600)) return std::nullopt;
        ms << int(std::lround(seconds * 1000));
    }
    // Text that is empty or holds only separators has no entries and is refused.
    if (ms.isEmpty()) return std::nullopt;
    return ms;
}

std::optional<VideoChoice> askVideoChoice(QWidget *owner, const VideoChoice &initial)
{
    QDialog dialog(owner);
    Ui::VideoExportDialog ui;
    ui.setupUi(&dialog);
    // The choices' values are no property a form holds.
    constexpr int kFrameRates[2] = {30, 60};
    ui.VideoFile->setText(initial.path);
    for (int step : boardscale::kZoomSteps) ui.VideoZoom->addItem(QStringLiteral("%1%").arg(step), step);
    // findData gives -1 for a zoom that is not among the steps; the first entry is then selected.
    ui.VideoZoom->setCurrentIndex(std::max(0, ui.VideoZoom->findData(initial.zoom)));
    for (int rate : kFrameRates) ui.VideoFps->addItem(QStringLiteral("毎秒 %1 フレーム").arg(rate), rate);
    ui.VideoFps->setCurrentIndex(std::max(0, ui.VideoFps->findData(initial.fps)));
    QStringList dwellText;
    // Shown in seconds, the unit dwellFromText reads back: 12500 appears as 12.5.
    for (int ms : initial.dwellMs) dwellText << QString::number(ms / 1000.0);
    ui.VideoDwell->setText(dwellText.join(QStringLiteral(", ")));
    ui.VideoLampTest->setChecked(initial.lampTest);
    ui.VideoBroadcast->setChecked(initial.broadcast);
    // Qt's own captions of the standard buttons are English.
    ui.buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("書き出し"));
    ui.buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

    QLineEdit *path = ui.VideoFile;
    QObject::connect(ui.browseButton, &QPushButton::clicked, &dialog, [&dialog, path] {
        const QString chosen = QFileDialog::getSaveFileName(
            &dialog, QStringLiteral("動画として書き出し"), path->text(),
            QStringLiteral("MP4 動画 (H.264・AAC) (*.mp4);;WebM 動画 (VP9・Opus) (*.webm);;可逆圧縮 (FFV1・FLAC) (*.mkv);;"
                           "GIF アニメーション (*.gif);;APNG アニメーション (*.apng *.png)"),
            nullptr, QFileDialog::DontUseNativeDialog);
        // A cancelled file dialog returns an empty name, which must not wipe the path already
        // entered.
        if (!chosen.isEmpty()) path->setText(chosen);
    });
    QObject::connect(ui.buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing by reference works because exec below runs while these locals are still alive.
    QObject::connect(ui.buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (path->text().trimmed().isEmpty()) {
            QMessageBox::warning(&dialog, dialog.windowTitle(), QStringLiteral("書き出すファイルを指定して下さい。"));
        } else if (!dwellFromText(ui.VideoDwell->text())) {
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("表示時間は 0.1 秒から 3600 秒までの数で指定して下さい。"));
        } else {
            dialog.accept();
        }
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    VideoChoice choice;
    choice.path = path->text().trimmed();
    choice.zoom = ui.VideoZoom->currentData().toInt();
    choice.fps = ui.VideoFps->currentData().toInt();
    // Dereferenced without a test because the accepted handler has already parsed this same text
    // successfully.
    choice.dwellMs = *dwellFromText(ui.VideoDwell->text());
    choice.lampTest = ui.VideoLampTest->isChecked();
    choice.broadcast = ui.VideoBroadcast->isChecked();
    return choice;
}
