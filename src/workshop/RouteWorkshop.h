#pragma once
// The window 路線データの編集: one route's stops and fare table, its
// announcements and reading list, with the checks of the fare tools beside
// the stops and a board of its own showing the chosen stop as the running
// simulator would. Nothing here touches the route that is running: the
// simulator sees the edit once it is saved and the route is set again.
#include "settings/Settings.h"
#include "settings/FileReplace.h"
#include "workshop/RouteFiles.h"

#include <QMainWindow>
#include <QMessageBox>
#include <functional>
#include <memory>

class Form1;
class QAbstractItemView;
class QTableView;
namespace Ui { class RouteWorkshop; }
namespace sound { class SpeechVoice; }

namespace workshop {

class RouteDocument;
class StopListModel;
class FareGridModel;
class ScriptModel;
class ReadingsModel;

class RouteWorkshop : public QMainWindow {
    Q_OBJECT
public:
    // settings gives the folders, the board's look and the information
    // digits of the preview; prefsFile keeps the window's size (empty: not kept).
    RouteWorkshop(const Settings &settings, const QString &prefsFile, QWidget *parent = nullptr);
    ~RouteWorkshop() override;

    // Opens a route by its number (its files in the settings' folders) or a
    // fare file by its path; a route without a fare file starts empty. False,
    // after telling the user why, when the fare file cannot be edited.
    bool openRoute(const QString &route);
    bool openFile(const QString &fareFile);
    const RoutePaths &paths() const { return paths_; }

    // Saves; false (and the user told why) when nothing or not all was written.
    bool save();
    bool isModified() const;

    const RouteDocument &document() const { return *doc_; }
    // What the checks found at the last change.
    const Build &lastBuild() const { return build_; }
    // The stop the board shows (0-based), -1 for none.
    int previewStop() const { return previewStop_; }

    // The voice for 試聴 (the broadcast's), or none.
    void setSpeech(sound::SpeechVoice *voice) { speech_ = voice; }

    // Tells the user something (critical: an error). Tests replace it.
    std::function<void(const QString &text, bool critical)> showMessage;
    // Asks what to do with unsaved changes. Tests replace it.
    std::function<QMessageBox::StandardButton()> askUnsaved;
    // Asks for a CSV file to read (save false) or write; empty: cancelled.
    // shiftJis tells (and, writing, is set to) the chosen encoding.
    std::function<QString(bool save, bool &shiftJis)> chooseCsvFile;
    // How saving writes bytes; tests make it fail.
    settings::WriteBytes writeBytes;

signals:
    // The route's files were written.
    void saved(const QString &fareFile);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool load(const RoutePaths &paths);
    void scheduleChecks();
    void runChecks();
    void showPreview(int stop);
    void updateTitle();
    // The table the edit keys work on: the focused one of the four.
    QTableView *activeView() const;
    int currentStop() const;
    std::vector<int> selectedStops() const;

    void copySelection();
    void pasteClipboard();
    void clearSelection();
    void insertStop();
    void removeStops();
    void moveStop(int by);
    void fillStep();
    void makeZone();
    void importCsv();
    void exportCsv();
    void listenLine();
    void writeNextStopLines();

    void restoreSize();
    void keepSize();

    std::unique_ptr<Ui::RouteWorkshop> ui;
    const Settings &settings_;
    Settings previewSettings_; // the preview board's own copy, never written back
    QString prefsFile_;
    RoutePaths paths_;
    RouteDocument *doc_;
    StopListModel *stopModel_;
    FareGridModel *fareModel_;
    FareGridModel *smallModel_;
    ScriptModel *scriptModel_;
    ReadingsModel *readingsModel_;
    Form1 *preview_ = nullptr;
    sound::SpeechVoice *speech_ = nullptr;
    Build build_;
    int previewStop_ = -1;
    bool checksPending_ = false;
};

} // namespace workshop
