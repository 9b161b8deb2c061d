#pragma once
// What the user chooses for a route video: the file, the zoom, the frame
// rate, how long each stop is shown and whether the lamp test comes first.
#include <QList>
#include <QString>
#include <optional>

class QWidget;

struct VideoChoice {
    QString path;
    int zoom = 100;
    int fps = 30;
    QList<int> dwellMs{10000}; // per stop in order, the last for the rest
    bool lampTest = false;
    bool broadcast = false; // each stop ends with the broadcast's 送り
};

// The dialog, filled in from initial; nothing when cancelled.
std::optional<VideoChoice> askVideoChoice(QWidget *owner, const VideoChoice &initial);

// "10" or "10, 8, 12.5" (seconds) as milliseconds; nothing when a value
// is not a time of 0.1 s to an hour.
std::optional<QList<int>> dwellFromText(const QString &text);
