#pragma once
// The exhibit run (自動運行): sets a route and drives it by itself, one stop
// per dwell, with the broadcast's lines while the script has some, a stop
// request now and then if asked, and round again at the terminal. Any key
// or click on the console or the board ends it, and that key or click does
// nothing else: control is the user's again.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "operation/ExhibitPlan.h"

class AppContext;

class ExhibitRun : public QObject {
    Q_OBJECT
public:
    explicit ExhibitRun(AppContext &ctx);
    ~ExhibitRun() override;

    // Sets route (one to five digits) and starts driving it; false, and no
    // run, when the route does not set.
    bool start(const QString &route, const operation::ExhibitPlan &plan);
    void stop();
    bool running() const { return running_; }
    // Rounds begun and stops driven since the start (for the soak and tests).
    int rounds() const { return rounds_; }
    long stops() const { return stops_; }

    // Called half way to each next stop: the approach announcement (まもなく),
    // where the application has one.
    std::function<void()> beforeArrival;

signals:
    void runningChanged(bool running);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool setRoute(const QString &route);
    // The stop's dwell is over: on to the next stop, or round again.
    void depart();
    void midway();
    void scheduleDeparture();

    AppContext &ctx_;
    operation::ExhibitPlan plan_;
    QString mainRoute_, currentRoute_;
    QTimer departure_, halfway_;
    bool running_ = false;
    bool requestThisLeg_ = false;
    int endingKey_ = 0; // the key that ended the run, swallowed to its release
    int rounds_ = 0;
    long stops_ = 0;
};
