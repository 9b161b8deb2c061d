#include "app/VideoExportDialog.h"

#include "gui/BoardScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <cmath>

std::optional<QList<int>> dwellFromText(const QString &text)
{
    QList<int> ms;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,、，\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double seconds = part.toDouble(&ok);
        if (!ok || !(seconds >= 0.1 && seconds <= 3600)) return std::nullopt;
        ms << int(std::lround(seconds * 1000));
    }
    if (ms.isEmpty()) return std::nullopt;
    return ms;
}

std::optional<VideoChoice> askVideoChoice(QWidget *owner, const VideoChoice &initial)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("動画として書き出し"));
    auto *form = new QFormLayout(&dialog);
    auto *path = new QLineEdit(initial.path);
    path->setObjectName(QStringLiteral("VideoFile"));
    path->setMinimumWidth(320);
    auto *browse = new QPushButton(QStringLiteral("参照..."));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(path);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("ファイル："), fileRow);
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&dialog, path] {
        const QString chosen = QFileDialog::getSaveFileName(
            &dialog, QStringLiteral("動画として書き出し"), path->text(),
            QStringLiteral("MP4 動画 (H.264・AAC) (*.mp4);;WebM 動画 (VP9・Opus) (*.webm);;可逆圧縮 (FFV1・FLAC) (*.mkv);;"
                           "GIF アニメーション (*.gif);;APNG アニメーション (*.apng *.png)"),
            nullptr, QFileDialog::DontUseNativeDialog);
        if (!chosen.isEmpty()) path->setText(chosen);
    });
    auto *zoom = new QComboBox;
    zoom->setObjectName(QStringLiteral("VideoZoom"));
    for (int step : boardscale::kZoomSteps) zoom->addItem(QStringLiteral("%1%").arg(step), step);
    zoom->setCurrentIndex(std::max(0, zoom->findData(initial.zoom)));
    form->addRow(QStringLiteral("表示倍率："), zoom);
    auto *fps = new QComboBox;
    fps->setObjectName(QStringLiteral("VideoFps"));
    fps->addItem(QStringLiteral("毎秒 30 フレーム"), 30);
    fps->addItem(QStringLiteral("毎秒 60 フレーム"), 60);
    fps->setCurrentIndex(initial.fps == 60 ? 1 : 0);
    form->addRow(QStringLiteral("フレーム数："), fps);
    QStringList dwellText;
    for (int ms : initial.dwellMs) dwellText << QString::number(ms / 1000.0);
    auto *dwell = new QLineEdit(dwellText.join(QStringLiteral(", ")));
    dwell->setObjectName(QStringLiteral("VideoDwell"));
    dwell->setToolTip(QStringLiteral("停留所ごとに秒数をコンマで区切って並べると、その順に使います。最後の値が残りの停留所に続きます。"));
    form->addRow(QStringLiteral("停留所ごとの表示時間（秒）："), dwell);
    auto *lamp = new QCheckBox(QStringLiteral("ランプテストから始める"));
    lamp->setObjectName(QStringLiteral("VideoLampTest"));
    lamp->setChecked(initial.lampTest);
    form->addRow(QString(), lamp);
    auto *broadcast = new QCheckBox(QStringLiteral("放送を入れる（停留所ごとに放送の「送り」）"));
    broadcast->setObjectName(QStringLiteral("VideoBroadcast"));
    broadcast->setChecked(initial.broadcast);
    form->addRow(QString(), broadcast);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("書き出し"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (path->text().trimmed().isEmpty()) {
            QMessageBox::warning(&dialog, dialog.windowTitle(), QStringLiteral("書き出すファイルを指定して下さい。"));
        } else if (!dwellFromText(dwell->text())) {
            QMessageBox::warning(&dialog, dialog.windowTitle(),
                                 QStringLiteral("表示時間は 0.1 秒から 3600 秒までの数で指定して下さい。"));
        } else {
            dialog.accept();
        }
    });
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    VideoChoice choice;
    choice.path = path->text().trimmed();
    choice.zoom = zoom->currentData().toInt();
    choice.fps = fps->currentData().toInt();
    choice.dwellMs = *dwellFromText(dwell->text());
    choice.lampTest = lamp->isChecked();
    choice.broadcast = broadcast->isChecked();
    return choice;
}
