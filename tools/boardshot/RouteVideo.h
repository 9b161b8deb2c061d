#pragma once
// A route run as a video: the simulator's windows started without being
// seen, the route set as on the panel, and the board's pictures taken on a
// clock of our own, frame by frame, from the first stop to the last, with
// a step after each stop's dwell. The chimes the route set and the steps
// ask for, and the broadcast's announcements, are mixed offline by the
// sound mixer, in step with the pictures.
#include <QList>
#include <QString>
#include <functional>

struct VideoRequest {
    QString fareFolder;   // where <route>.hy3 lies; empty: the settings' folder
    QString route;        // the route number as keyed on the panel
    QString out;          // the file; its ending picks the kind (.mp4, .webm, .mkv, .gif, .apng)
    QString settingsFile; // the board, chimes and folders as set there; empty: the defaults, silent
    int zoom = 100;       // one of the board's zoom steps
    int fps = 30;         // 30 or 60
    bool lampTest = false; // the three seconds of the route set's lamp test first
    // Each stop's dwell ends with the broadcast's "送り" instead of a data
    // step: the route's next announcement (its chime, then the line spoken)
    // and a step when the line's step flag says so; a line without one
    // shows the stop for another dwell. Past the script's end, data steps.
    bool broadcast = false;
    // How long each stop is shown (ms), in running order; the last value
    // holds for the stops after it. Empty: 10 s each.
    QList<int> dwellMs;
    // Asked after each frame with frames done and in all; false cancels.
    std::function<bool(qint64 done, qint64 total)> progress;
};

struct VideoResult {
    QString error;        // empty on success
    bool cancelled = false;
    qint64 frames = 0;    // written
};

// The request's values checked; the error text, or empty.
QString checkVideoRequest(const VideoRequest &request);

// Writes the video. Needs a QApplication.
VideoResult writeRouteVideo(const VideoRequest &request);
