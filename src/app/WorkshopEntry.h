#pragma once
// The ways into the route workshop (路線データの編集): an entry 路線データの
// 編集... (Ctrl+E) in the board's context menu and the console's, and the
// command line's --edit. One workshop window at a time.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class AppContext;
#include "workshop/RouteWorkshop.h"

class QAction;

class WorkshopEntry : public QObject {
    Q_OBJECT
public:
    // Adds the entry to the windows of ctx (after ctx.start()).
    explicit WorkshopEntry(AppContext &ctx, QObject *parent = nullptr);
    ~WorkshopEntry() override;

    // Opens the workshop on a route number ("12") or a fare file's path;
    // the window, or null when the route cannot be edited (the user was told
    // why). A window already open with unsaved changes stays as it is and is
    // brought to the front.
    workshop::RouteWorkshop *open(const QString &routeOrFile);
    workshop::RouteWorkshop *window() const { return window_; }
    QAction *action() const { return action_; }

    // Asks which route to edit when none is set; empty: cancelled. Tests replace it.
    std::function<QString()> askRoute;
    // Prepares a new window before it opens a route (tests replace its messages).
    std::function<void(workshop::RouteWorkshop &)> prepare;

protected:
    // The console's close, which ends the program: an unsaved edit is asked
    // about first, and keeps the program open when the user cancels.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openFromMenu();

    AppContext &ctx_;
    QAction *action_;
    QPointer<workshop::RouteWorkshop> window_;
};
